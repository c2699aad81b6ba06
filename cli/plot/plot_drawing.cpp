// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot/plot_drawing.h"

#include <QGuiApplication>
#include <memory>
#include <string>

#include "cli/output/program_name.h"
#include "cli/output/runner_reports.h"
#include "cli/plot/plot_toolkit.h"
#include "pictures/picture_encoding.h"
#include "translations/program_language.h"

std::optional<QByteArray> DrawPlot(const PlotTarget& target, QSize size, std::string_view language,
                                   const std::function<QString()>& title, const std::function<void(QPainter&)>& draw) {
  const std::unique_ptr<QGuiApplication> toolkit = StartToolkitForPlot(
      [](const std::string& reason) { PrintError("cannot draw the plot: the toolkit did not start: " + reason); });
  UseProgramLanguage(language);
  std::optional<QByteArray> picture = EncodePicture(target.Format, size, title(), QString::fromUtf8(ProgramName), draw);
  if (!picture) PrintError(PlotError(target.Path, "the picture could not be encoded"));
  return picture;
}
