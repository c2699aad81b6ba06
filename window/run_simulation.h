// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run on a window layer: the window's own, whose every operation is a
// virtual call (RunSimulation), and the tests', whose layers may be final
// classes and so are called directly (RunLoop). The run is a session on the
// shared state; the window layer is its sink, and between two steps it runs
// the pending handlers (PumpMessages), which may change any shared value or
// start another run on the same state, and, at a drawing step, waits while
// the run is paused. A layer whose ShowsViews is false is told nothing of
// the views and the polarity signs, and nothing is computed for them.

#include <cstdint>
#include <string_view>

#include "simulation/physical_constants.h"
#include "simulation/program_state.h"
#include "simulation/run_report.h"
#include "simulation/run_session.h"
#include "simulation/run_settings.h"
#include "window/window_operations.h"

// What a run on a window layer is told beyond the window's controls.
struct RunOptions {
  RunObserver* Observer = nullptr;
  // When positive, the run ends after this many steps as a stop request
  // would: that iteration finishes and the total time is not shown.
  std::int64_t StepLimit = 0;
  // Whether the run paces itself with the pace slider's busy work.
  bool Paced = true;
  // The phase of the gap voltage when the run starts, rad: the design's
  // -0.2, which the window's runs keep.
  long double StartPhase = Physics::DesignStartPhase;
  // The modulated machine's synchronous phase, in hundredths of a degree,
  // and the time of its sweep when the ion starts, s.
  std::int32_t SynchronousPhase = Sliders::SynchronousPhase.StartPosition;
  long double StartTime = 0;
};

// The session's events on a window layer's operations.
template <class Window>
class WindowSink {
 public:
  static constexpr bool Draws = Window::ShowsViews;

  WindowSink(Window& window, RunObserver* observer) : Layer(window), Observer(observer) {}

  void ShowReadout(Readout readout, long double, std::string_view text) {
    Layer.ShowReadout(ReadoutFieldOf(readout), text);
  }
  void OnGapExit(const GapExit& exit) {
    if (Observer) Observer->OnGapExit(exit);
  }
  void ShowBackgroundPicture(bool visible) { Layer.ShowBackgroundPicture(visible); }
  void ClearTrajectoryView() { Layer.ClearTrajectoryView(); }
  void TrailMoveTo(std::int32_t column, std::int32_t row) { Layer.TrailMoveTo(column, row); }
  void TrailLineTo(std::int32_t column, std::int32_t row) { Layer.TrailLineTo(column, row); }
  void ShowTrail() { Layer.ShowTrail(); }
  void DrawMarker(std::int32_t column, std::int32_t row) { Layer.DrawMarker(column, row); }
  void ClearGraph() { Layer.ClearGraph(); }
  void MarkGapColumn(std::int32_t column) { Layer.MarkGapColumn(column); }
  void PlotVoltage(std::int32_t column, std::int32_t row) { Layer.PlotVoltage(column, row); }
  // The inverted dee signs show while U <= 0.
  void ShowPolarity(bool positive) {
    Layer.SetControlVisible(ControlName::Panel10, !positive);
    Layer.SetControlVisible(ControlName::Panel11, !positive);
  }
  void ReportFloatingPointFault(std::string_view message) { Layer.ReportFloatingPointFault(message); }

 private:
  Window& Layer;
  RunObserver* Observer;
};

// One run on `window` and `state`: reads the sliders and the checked mode,
// starts the ion at rest at the source and steps until it leaves the
// chamber, `state.StopRequested` is seen at the loop test or the step limit
// is reached. Handlers run from inside `window.PumpMessages()`, before every
// step and twice at every drawing step, and may start another run on the
// same `state`; the mode is read from the window after every step's pump.
// Where the layer's pump would run no handler before some of the coming
// steps (`StepsUntilNextPump`), those steps follow the pump at once, in one
// advance of the session: advancing step by step would cost the window's
// run more than the steps themselves.
template <class Window>
RunResult RunLoop(ProgramState& state, Window& window, const RunOptions& options) {
  RunFrontEnd frontEnd{.DecimalSeparator = window.DecimalSeparator(),
                       .Draws = Window::ShowsViews,
                       .Paced = options.Paced,
                       .StopsAtDrawingSteps = true};
  RunSettings settings;
  settings.Positions = {window.SliderPosition(SliderName::ScrollBar1), window.SliderPosition(SliderName::ScrollBar2),
                        window.SliderPosition(SliderName::ScrollBar3)};
  settings.Mode = window.CheckedFrequencyMode();
  settings.MaxSteps = options.StepLimit;
  settings.SynchronousPhase = options.SynchronousPhase;
  settings.StartTime = options.StartTime;
  RunSession session(state, settings, std::move(frontEnd), options.StartPhase);
  WindowSink<Window> sink(window, options.Observer);
  // Before a step, its handlers and then that one step; at a drawing step,
  // the wait and its drawing, up to the next step.
  SessionPoint at = session.AdvanceInto(0, sink);
  while (at != SessionPoint::End) {
    window.PumpMessages();
    if (at == SessionPoint::Step) {
      state.Parameters.Mode = window.CheckedFrequencyMode();
      at = session.AdvanceInto(window.StepsUntilNextPump(), sink);
    } else {
      while (state.Paused) window.WaitForMessages();
      window.PumpMessages();
      at = session.AdvanceInto(0, sink);
    }
  }
  return session.Result();
}

inline RunResult RunSimulation(ProgramState& state, WindowOperations& window, const RunOptions& options = {}) {
  return RunLoop(state, window, options);
}
