// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "cli/run/runner_window.h"
#include "pictures/run_trace.h"
#include "simulation/frequency_modes.h"

// The window layer of the runner's single runs: with a trace the trail is
// kept for a picture. A final class, so that the run calls it directly.
class CliWindow final : public RunnerWindow {
 public:
  CliWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator,
            RunTrace* trace = nullptr);

  void ClearTrajectoryView() override;
  void TrailMoveTo(std::int32_t column, std::int32_t row) override { TrailPen = {column, row}; }
  void TrailLineTo(std::int32_t column, std::int32_t row) override;

 private:
  RunTrace* Trace;
  TrailPoint TrailPen;
};
