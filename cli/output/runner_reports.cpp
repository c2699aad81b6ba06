// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/runner_reports.h"

#include <cstdio>
#include <optional>

#include "cli/output/program_name.h"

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

int WritePlot(PictureFile& file, const QByteArray& picture) {
  if (const std::optional<std::string> problem = file.Write(picture)) {
    PrintError(PlotError(file.Path(), *problem));
    return 1;
  }
  return 0;
}
