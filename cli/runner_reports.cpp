// SPDX-License-Identifier: GPL-3.0-or-later
#include "runner_reports.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "plot_toolkit.h"

namespace {

constexpr std::string_view ProgramName = "synchrospiralor-cli";

}  // namespace

void PrintError(std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(ProgramName.size()), ProgramName.data(),
               static_cast<int>(message.size()), message.data());
}

std::string PlotError(const std::string& path, const std::string& reason) {
  return "cannot write the plot '" + path + "': " + reason;
}

int WriteFailed(const StandardOutput& output) {
  PrintError("write error: " + output.Failure());
  return 1;
}

std::optional<QByteArray> DrawPlot(const std::string& path, QSize size, const QString& title,
                                   const std::function<void(QPainter&)>& draw) {
  const std::unique_ptr<QGuiApplication> toolkit = StartToolkitForPlot(
      [](const std::string& reason) { PrintError("cannot draw the plot: the toolkit did not start: " + reason); });
  // The options were checked for a known extension.
  const PlotFormat format = PlotFormatOf(path).value_or(PlotFormat::Png);
  std::optional<QByteArray> picture = EncodePlot(format, size, title, draw);
  if (!picture) PrintError(PlotError(path, "the picture could not be encoded"));
  return picture;
}

int WritePlot(PlotFile& file, const std::string& path, const QByteArray& picture) {
  if (const std::optional<std::string> problem = file.Write(picture)) {
    PrintError(PlotError(path, *problem));
    return 1;
  }
  return 0;
}
