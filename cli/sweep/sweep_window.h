// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stop_token>
#include <string>
#include <utility>

#include "cli/run/runner_window.h"
#include "pictures/termination_signals.h"
#include "simulation/frequency_modes.h"
#include "simulation/program_state.h"

// The window layer of a sweep's run, which nobody watches: it shows no views
// (the run then neither draws them nor computes for them), and its message
// pump, on the run's own thread, stops the run as a stop button would once a
// stop of `stop` is requested from whatever thread, or a terminating signal
// has arrived. A final class, so that the run calls it directly and the empty
// operations cost nothing.
class SweepWindow final : public RunnerWindow {
 public:
  static constexpr bool ShowsViews = false;

  SweepWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator, std::stop_token stop,
              ProgramState& state)
      : RunnerWindow(positions, mode, std::move(decimalSeparator)), Stop(std::move(stop)), State(state) {}

  void PumpMessages() override {
    if (Stop.stop_requested() || TerminationSignals::Arrived()) State.StopRequested = true;
  }

 private:
  std::stop_token Stop;
  ProgramState& State;
};
