// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run on a window layer: the window's own, whose every operation is a
// virtual call (RunSimulation), and the tests', whose layers may be final
// classes and so are called directly (RunLoop). The run is a session on the
// shared state; the window layer is its sink, and between two steps it runs
// the pending handlers (PumpMessages), which may change any shared value or
// start another run on the same state, and, at a drawing step, waits while
// the run is paused. A layer whose ShowsViews is false is told nothing of
// the views and the polarity signs, and nothing is computed for them. The
// handlers reach a running session through a stack of the open sessions,
// which tells each of them a change of the settings (RunSession::Change).

#include <cstdint>
#include <string_view>

#include "simulation/program_state.h"
#include "simulation/run_report.h"
#include "simulation/run_session.h"
#include "simulation/run_settings.h"
#include "window/run_session_stack.h"
#include "window/window_operations.h"

// What a run on a window layer is attached to beside its settings.
struct RunHooks {
  // Told every gap exit.
  RunObserver* Observer = nullptr;
  // Where the run's session lies while it runs, for the handlers to change.
  RunSessionStack* Sessions = nullptr;
  // Whether the run paces itself with the pace slider's busy work.
  bool Paced = true;
};

// The settings a window layer's controls give a run: the three sliders and
// the checked mode, bounded by `stepLimit` steps when it is positive; the
// start phase the design's. The particle is the one the shared state holds.
inline RunSettings ShownSettings(const WindowOperations& window, std::int64_t stepLimit = 0) {
  RunSettings settings;
  settings.Positions = {window.SliderPosition(SliderName::ScrollBar1), window.SliderPosition(SliderName::ScrollBar2),
                        window.SliderPosition(SliderName::ScrollBar3)};
  settings.Mode = window.CheckedFrequencyMode();
  settings.MaxSteps = stepLimit;
  return settings;
}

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

// One run on `window` and `state` with `settings`: starts the ion at rest at
// the source and steps until it leaves the chamber, `state.StopRequested` is
// seen at the loop test or the step limit is reached. Handlers run from
// inside `window.PumpMessages()`, before every step and twice at every
// drawing step, and may change the run's settings or start another run on
// the same `state`. A paused run sleeps in the window's event loop until a
// handler clears `state.Paused`. Where the layer's pump would run no handler
// before some of the coming steps (`StepsUntilNextPump`), those steps follow
// the pump at once, in one advance of the session: advancing step by step
// would cost the window's run more than the steps themselves.
template <class Window>
RunResult RunLoop(ProgramState& state, Window& window, const RunSettings& settings, const RunHooks& hooks = {}) {
  RunFrontEnd frontEnd{.DecimalSeparator = window.DecimalSeparator(),
                       .Draws = Window::ShowsViews,
                       .Paced = hooks.Paced,
                       .StopsAtDrawingSteps = true};
  RunSession session(state, settings, std::move(frontEnd));
  const RunSessionStack::Entry open(hooks.Sessions, session);
  WindowSink<Window> sink(window, hooks.Observer);
  // Before a step, its handlers and then that one step; at a drawing step,
  // the wait and its drawing, up to the next step.
  SessionPoint at = session.AdvanceInto(0, sink);
  while (at != SessionPoint::End) {
    window.PumpMessages();
    if (at == SessionPoint::Step) {
      at = session.AdvanceInto(window.StepsUntilNextPump(), sink);
    } else {
      while (state.Paused) window.WaitForMessages();
      window.PumpMessages();
      at = session.AdvanceInto(0, sink);
    }
  }
  return session.Result();
}

inline RunResult RunSimulation(ProgramState& state, WindowOperations& window, const RunSettings& settings,
                               const RunHooks& hooks = {}) {
  return RunLoop(state, window, settings, hooks);
}

// A run on what the window layer's controls show.
inline RunResult RunSimulation(ProgramState& state, WindowOperations& window) {
  return RunLoop(state, window, ShownSettings(window));
}
