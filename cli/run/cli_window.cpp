// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/cli_window.h"

#include <utility>
#include <vector>

#include "simulation/frequency_modes.h"

CliWindow::CliWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator,
                     RunTrace* trace)
    : RunnerWindow(positions, mode, std::move(decimalSeparator)), Trace(trace) {
  if (Trace) Trace->Mode = mode;
}

void CliWindow::ClearTrajectoryView() {
  if (Trace) Trace->Trail.clear();
}

void CliWindow::TrailLineTo(std::int32_t column, std::int32_t row) {
  if (Trace) {
    // A line from where the last one ended continues it; any other starts a new one.
    std::vector<std::vector<TrailPoint>>& lines = Trace->Trail;
    if (lines.empty() || lines.back().back() != TrailPen) lines.push_back({TrailPen});
    lines.back().push_back({column, row});
  }
  TrailPen = {column, row};
}
