// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

#include "program_state.h"
#include "quiet_window.h"
#include "run_trace.h"
#include "runner_plan.h"
#include "termination_signals.h"

// The headless runner's window layer: the sliders and the mode buttons hold
// the positions and the mode of the run, the total time is kept as it is
// shown, and with a trace the trail is kept for a picture. Another thread
// can stop its run through a stop token that its message pump reads, and so
// can a terminating signal that only sets its flag while a sweep computes.
class CliWindow final : public QuietWindow {
 public:
  CliWindow(const SliderPositions& positions, FrequencyMode mode, std::string decimalSeparator,
            RunTrace* trace = nullptr);

  // The text of the total time (Edit5), empty unless the run showed it.
  const std::string& TotalTimeText() const { return TotalTime; }

  // From now on the pump, on the run's own thread, stops the run on `state`
  // as a stop button would once a stop of `stop` is requested, from
  // whatever thread, or a terminating signal has arrived.
  void StopWhen(std::stop_token stop, ProgramState& state) {
    Stop = std::move(stop);
    State = &state;
  }

  void PumpMessages() override {
    if (State && (Stop.stop_requested() || TerminationSignals::Arrived())) State->StopRequested = true;
  }
  void ShowReadout(ReadoutField field, std::string_view text) override;
  void ClearTrajectoryView() override;
  void TrailMoveTo(std::int32_t column, std::int32_t row) override { TrailPen = {column, row}; }
  void TrailLineTo(std::int32_t column, std::int32_t row) override;

 private:
  RunTrace* Trace;
  std::stop_token Stop;
  ProgramState* State = nullptr;
  TrailPoint TrailPen;
  std::string TotalTime;
};
