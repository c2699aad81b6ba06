// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

#include "program_state.h"
#include "quiet_window.h"
#include "runner_plan.h"
#include "termination_signals.h"

// The window layer of a sweep's run, which nobody watches: it shows no views
// (the run then neither draws them nor computes for them), keeps the total
// time as it is shown, and its message pump, on the run's own thread, stops
// the run as a stop button would once a stop of `stop` is requested from
// whatever thread, or a terminating signal has arrived. A final class, so
// that the run calls it directly and the empty operations cost nothing.
class SweepWindow final : public QuietWindow {
 public:
  static constexpr bool ShowsViews = false;

  SweepWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator, std::stop_token stop,
              ProgramState& state)
      : Stop(std::move(stop)), State(state) {
    Positions = {positions.Pace, positions.Voltage, positions.Field};
    Mode = mode;
    SeparatorText = std::move(decimalSeparator);
  }

  // The text of the total time (Edit5), empty unless the run showed it.
  const std::string& TotalTimeText() const { return TotalTime; }

  void PumpMessages() override {
    if (Stop.stop_requested() || TerminationSignals::Arrived()) State.StopRequested = true;
  }
  void ShowReadout(ReadoutField field, std::string_view text) override {
    if (field == ReadoutField::Edit5) TotalTime.assign(text);
  }

 private:
  std::stop_token Stop;
  ProgramState& State;
  std::string TotalTime;
};
