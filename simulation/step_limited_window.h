#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "program_state.h"
#include "window_operations.h"

// A window layer that ends a run after a given number of steps, as a stop
// would, and otherwise forwards every operation to the layer it wraps.
//
// Every loop iteration shows or hides Panel10 exactly once, after its gap-exit
// readouts and before its step, so the calls to SetControlVisible(Panel10)
// count the iterations. When the N-th iteration makes that call, the wrapper
// sets `StopRequested`; the loop reads the flag only at its test, so this is
// the same as a handler setting it in that iteration's message pump: the
// iteration finishes (step, delay, drawing if due) and the run ends with N
// steps done.
class StepLimitedWindow final : public WindowOperations {
 public:
  StepLimitedWindow(WindowOperations& inner, ProgramState& state, std::int64_t stepLimit)
      : Inner(inner), State(state), StepLimit(stepLimit) {}

  // Iterations begun so far; inside an iteration, after its gap-exit
  // readouts, this is that iteration's StepCount + 1.
  std::int64_t Iterations() const { return IterationCount; }
  // Whether this wrapper has asked for the stop.
  bool StoppedByLimit() const { return LimitReached; }

  void PumpMessages() override { Inner.PumpMessages(); }
  void ShowReadout(ReadoutField field, std::string_view text) override { Inner.ShowReadout(field, text); }
  void SetControlVisible(ControlName control, bool visible) override {
    if (control == ControlName::Panel10 && ++IterationCount == StepLimit) {
      State.StopRequested = true;
      LimitReached = true;
    }
    Inner.SetControlVisible(control, visible);
  }
  std::int32_t SliderPosition(SliderName slider) const override { return Inner.SliderPosition(slider); }
  bool SynchronousModeChecked() const override { return Inner.SynchronousModeChecked(); }
  std::string DecimalSeparator() const override { return Inner.DecimalSeparator(); }
  void ShowBackgroundPicture(bool visible) override { Inner.ShowBackgroundPicture(visible); }
  void ClearTrajectoryView() override { Inner.ClearTrajectoryView(); }
  void TrailMoveTo(std::int32_t column, std::int32_t row) override { Inner.TrailMoveTo(column, row); }
  void TrailLineTo(std::int32_t column, std::int32_t row) override { Inner.TrailLineTo(column, row); }
  void ShowTrail() override { Inner.ShowTrail(); }
  void DrawMarker(std::int32_t column, std::int32_t row) override { Inner.DrawMarker(column, row); }
  void ClearGraph() override { Inner.ClearGraph(); }
  void MarkGapColumn(std::int32_t column) override { Inner.MarkGapColumn(column); }
  void PlotVoltage(std::int32_t column, std::int32_t row) override { Inner.PlotVoltage(column, row); }
  void ReportFloatingPointFault(std::string_view message) override { Inner.ReportFloatingPointFault(message); }

 private:
  WindowOperations& Inner;
  ProgramState& State;
  std::int64_t StepLimit;
  std::int64_t IterationCount = 0;
  bool LimitReached = false;
};
