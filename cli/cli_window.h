// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli_options.h"
#include "program_state.h"
#include "quiet_window.h"
#include "run_trace.h"

// The headless runner's window layer: the sliders and the mode button hold
// the options' positions, the total time is kept as it is shown, and with a
// trace the trail is kept for a picture. Another thread can stop its run
// through a flag that its message pump reads.
class CliWindow final : public QuietWindow {
 public:
  CliWindow(const CliOptions& options, bool synchronous, std::string decimalSeparator, RunTrace* trace = nullptr);

  // The text of the total time (Edit5), empty unless the run showed it.
  const std::string& TotalTimeText() const { return TotalTime; }

  // From now on the pump, on the run's own thread, stops the run on `state`
  // as a stop button would once `stop` is set, from whatever thread.
  void StopWhen(const std::atomic<bool>& stop, ProgramState& state) {
    Stop = &stop;
    State = &state;
  }

  void PumpMessages() override {
    if (Stop && Stop->load(std::memory_order_relaxed)) State->StopRequested = true;
  }
  void ShowReadout(ReadoutField field, std::string_view text) override;
  void ClearTrajectoryView() override;
  void TrailMoveTo(std::int32_t column, std::int32_t row) override { TrailPen = {column, row}; }
  void TrailLineTo(std::int32_t column, std::int32_t row) override;

 private:
  RunTrace* Trace;
  const std::atomic<bool>* Stop = nullptr;
  ProgramState* State = nullptr;
  TrailPoint TrailPen;
  std::string TotalTime;
};
