// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "cli/options/runner_plan.h"
#include "simulation/frequency_modes.h"
#include "simulation/quiet_window.h"

// What the runner's window layers share: the sliders and the mode buttons
// hold the positions and the mode of the run, the readouts take the run's
// decimal separator, and the total time is kept as it is shown.
class RunnerWindow : public QuietWindow {
 public:
  RunnerWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator) {
    Positions = positions;
    Mode = mode;
    SeparatorText = std::move(decimalSeparator);
  }

  // The text of the total time (Edit5), empty unless the run showed it.
  const std::string& TotalTimeText() const { return TotalTime; }

  void ShowReadout(ReadoutField field, std::string_view text) override {
    if (field == ReadoutField::Edit5) TotalTime.assign(text);
  }

 private:
  std::string TotalTime;
};
