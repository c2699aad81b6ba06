// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quiet_window.h"
#include "run_trace.h"
#include "runner_plan.h"

// The window layer of the runner's single runs: the sliders and the mode
// buttons hold the positions and the mode of the run, the total time is kept
// as it is shown, and with a trace the trail is kept for a picture. A final
// class, so that the run calls it directly.
class CliWindow final : public QuietWindow {
 public:
  CliWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator,
            RunTrace* trace = nullptr);

  // The text of the total time (Edit5), empty unless the run showed it.
  const std::string& TotalTimeText() const { return TotalTime; }

  void ShowReadout(ReadoutField field, std::string_view text) override;
  void ClearTrajectoryView() override;
  void TrailMoveTo(std::int32_t column, std::int32_t row) override { TrailPen = {column, row}; }
  void TrailLineTo(std::int32_t column, std::int32_t row) override;

 private:
  RunTrace* Trace;
  TrailPoint TrailPen;
  std::string TotalTime;
};
