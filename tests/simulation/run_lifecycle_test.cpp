// SPDX-License-Identifier: GPL-3.0-or-later
// The run's lifecycle and its failure handling: what handlers running
// inside the message pump do to a run, and floating-point faults.

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>

#include "simulation/readout_format.h"
#include "tests/simulation/recording_window.h"
#include "window/run_simulation.h"

namespace {

constexpr int WatchedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// A fixture with the start-up settings (protons, 800 kV, 1.50 T, constant).
class RunLifecycle : public testing::Test {
 protected:
  RunLifecycle() : Window(Defaults, State) { SelectSpecies(State, Defaults.Species); }

  RunResult Run(std::int64_t stepLimit) {
    return RunSimulation(State, Window, Window.Limited(stepLimit), Window.Observed());
  }

  Settings Defaults;
  ProgramState State;
  RecordingWindow Window;
};

TEST_F(RunLifecycle, FirstStepGoesRightAndTheFirstExitIsOnTheRight) {
  EXPECT_EQ(Run(1).Steps, 1);
  EXPECT_GT(State.Particle.X, 0);
  EXPECT_GT(State.Particle.Vx, 0);
  EXPECT_LT(State.Particle.Vy, 0);
  EXPECT_FALSE(Window.Panel10Shown);  // U = cos(-0.2) * U0 > 0
  EXPECT_FALSE(Window.Panel11Shown);
  // The first (and only) drawing and plotting of the run come at step 0.
  EXPECT_EQ(Window.TrailLines, 1);
  EXPECT_EQ(Window.Plots, 1);

  ProgramState again;
  SelectSpecies(again, Defaults.Species);
  RecordingWindow w(Defaults, again);
  long double exitX = 0;
  w.OnReadout = [&](ReadoutField field) {
    if (field == ReadoutField::Edit4) exitX = again.Particle.X;
  };
  RunSimulation(again, w, w.Limited(20000), w.Observed());
  ASSERT_EQ(w.Rows.size(), 1u);
  EXPECT_EQ(w.Rows[0].GapCount, "0,5");
  EXPECT_GE(exitX, 0.02L);
  EXPECT_FALSE(w.Rows[0].Values.LeftSide);
}

// Handlers move the ion onto and across the gap edges; the exit test of the
// loop counts an ion on the edge as having left the gap.
TEST_F(RunLifecycle, GapExitAtTheEdges) {
  const struct {
    long double PrevX, X;
    bool Exit;
  } cases[] = {
      {0, 0.02L, true},        {0, -0.02L, true},      {0.0199L, 0.02L, true}, {0.02L, 0.03L, false},
      {-0.02L, -0.03L, false}, {0, 0.0199999L, false}, {0.03L, 0.01L, false},
  };
  for (const auto& c : cases) {
    ProgramState state;
    SelectSpecies(state, Defaults.Species);
    RecordingWindow w(Defaults, state);
    w.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (pump.Top && pump.Step == 5) {
        state.Particle.PrevX = c.PrevX;
        state.Particle.X = c.X;
      }
    };
    RunSimulation(state, w, w.Limited(6), w.Observed());
    ASSERT_EQ(w.Rows.size(), c.Exit ? 1u : 0u) << static_cast<double>(c.PrevX) << " -> " << static_cast<double>(c.X);
    if (c.Exit) {
      EXPECT_EQ(w.Rows[0].Step, 5);
      EXPECT_EQ(w.Rows[0].Values.LeftSide, c.X < 0);
    }
  }
}

// "Pause" during a run: the loop goes on computing until the next step whose
// StepCount is a multiple of 200 and spins there in its message pump.
TEST(Pause, TakesEffectAtTheNextMultipleOf200Steps) {
  const struct {
    std::int64_t PausedAt, SpinsAt;
  } cases[] = {{250, 400}, {399, 400}, {400, 400}, {401, 600}, {0, 0}, {1, 200}};
  for (const auto& c : cases) {
    Settings settings;
    ProgramState state;
    SelectSpecies(state, settings.Species);
    RecordingWindow w(settings, state);
    std::int64_t spinStep = -1, spins = 0, pumpsInSpinIteration = 0, linesBeforeRelease = -1;
    w.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (pump.Top && pump.Step == c.PausedAt) state.Paused = true;
      if (!pump.Top && state.Paused) {
        if (spinStep < 0) {
          spinStep = pump.Step;
          linesBeforeRelease = w.TrailLines;
        }
        if (++spins == 5) state.Paused = false;
      }
      if (pump.Step == c.SpinsAt) ++pumpsInSpinIteration;
    };
    const RunResult result = RunSimulation(state, w, ShownSettings(w, 1000));
    EXPECT_EQ(spinStep, c.SpinsAt) << "paused at " << c.PausedAt;
    EXPECT_EQ(spins, 5);
    // The top pump, five passes while paused (the fifth clears it), one more.
    EXPECT_EQ(pumpsInSpinIteration, 7) << "paused at " << c.PausedAt;
    // Nothing of that step is drawn until the pause ends.
    EXPECT_EQ(linesBeforeRelease, c.SpinsAt / 200);
    EXPECT_EQ(result.Steps, 1000);
  }
}

// "Löschen" while paused clears Paused and sets StopRequested: the released
// loop draws once more and ends.
TEST(Pause, ClearingWhilePausedReleasesTheLoopWhichDrawsOnceAndEnds) {
  Settings settings;
  ProgramState state;
  SelectSpecies(state, settings.Species);
  RecordingWindow w(settings, state);
  std::int64_t spins = 0, linesAtRelease = -1;
  w.OnPump = [&](const RecordingWindow::Pump& pump) {
    if (pump.Top && pump.Step == 250) state.Paused = true;
    if (!pump.Top && state.Paused && ++spins == 3) {
      state.StopRequested = true;
      state.Paused = false;
      linesAtRelease = w.TrailLines;
    }
  };
  const RunResult result = RunSimulation(state, w);
  EXPECT_EQ(result.Steps, 401);
  EXPECT_EQ(result.Ending, RunEnding::StopRequested);
  EXPECT_EQ(w.TrailLines, linesAtRelease + 1);
  EXPECT_FALSE(w.Written(ReadoutField::Edit5));
}

// A stop lets the iteration in which it was requested finish: its readouts,
// its step, its delay and its drawing if due.
TEST_F(RunLifecycle, StopLetsTheCurrentIterationFinish) {
  // The step of the first gap exit, from a bounded run.
  Run(20000);
  ASSERT_EQ(Window.Rows.size(), 1u);
  const std::int64_t firstExit = Window.Rows[0].Step;

  for (std::int64_t stopAt : {std::int64_t{200}, std::int64_t{201}, firstExit}) {
    ProgramState state;
    SelectSpecies(state, Defaults.Species);
    RecordingWindow w(Defaults, state);
    long double xAtStop = 0;
    std::int64_t linesAtStop = 0;
    w.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (pump.Top && pump.Step == stopAt) {
        state.StopRequested = true;
        xAtStop = state.Particle.X;
        linesAtStop = w.TrailLines;
      }
    };
    const RunResult result = RunSimulation(state, w, w.Limited(), w.Observed());
    EXPECT_EQ(result.Steps, stopAt + 1);
    EXPECT_EQ(result.Ending, RunEnding::StopRequested);
    EXPECT_NE(state.Particle.X, xAtStop);  // the step was taken
    EXPECT_EQ(state.Particle.PrevX, xAtStop);
    EXPECT_EQ(w.TrailLines, linesAtStop + (stopAt % 200 == 0 ? 1 : 0));
    EXPECT_EQ(w.Rows.size(), stopAt == firstExit ? 1u : 0u);
    EXPECT_FALSE(w.Written(ReadoutField::Edit5));
  }
}

// "START" during a run: the inner run re-initialises the shared state; the
// outer run then finishes its iteration on what the inner run left (one more
// step, drawn from its own last trail point on a drawing step) and ends; it
// writes Edit5 again from the shared SimTime if no stop was requested.
TEST(NestedRun, OuterRunTakesOneMoreStepOnTheSharedStateAndEnds) {
  Settings outerSettings;
  Settings innerSettings;
  innerSettings.VoltageKilovolts = 2000;
  innerSettings.FieldHundredths = 50;
  for (bool innerStopped : {false, true}) {
    ProgramState state;
    SelectSpecies(state, outerSettings.Species);
    RecordingWindow outer(outerSettings, state);
    RecordingWindow inner(innerSettings, state);
    inner.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (innerStopped && pump.Top && pump.Step == 3000) state.StopRequested = true;
    };
    std::optional<std::pair<std::int32_t, std::int32_t>> outerTrailPoint;
    ParticleState afterInner;
    long double simTimeAfterInner = 0;
    std::int64_t outerCallsAfterInner = 0;
    RunResult innerResult;
    bool nested = false;
    outer.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (pump.Top && pump.Step == 400 && !nested) {
        nested = true;
        outerTrailPoint = outer.LastTrailLine;
        innerResult = RunSimulation(state, inner);
        afterInner = state.Particle;
        simTimeAfterInner = state.SimTime;
        outerCallsAfterInner = outer.Calls;
      }
    };
    const RunResult outerResult = RunSimulation(state, outer);

    SCOPED_TRACE(innerStopped ? "inner run stopped" : "inner run left the chamber");
    EXPECT_EQ(inner.Written(ReadoutField::Edit5), !innerStopped);
    EXPECT_EQ(innerResult.Ending, innerStopped ? RunEnding::StopRequested : RunEnding::LeftChamber);
    EXPECT_EQ(innerResult.Steps, innerStopped ? 3001 : StepsDone(state) - 1);
    // One more iteration of the outer run: its step began where the inner run ended.
    EXPECT_EQ(outerResult.Steps, 401);
    EXPECT_EQ(outerResult.Ending, innerStopped ? RunEnding::StopRequested : RunEnding::LeftChamber);
    EXPECT_EQ(state.Particle.PrevX, afterInner.X);
    EXPECT_NE(state.Particle.X, afterInner.X);
    EXPECT_EQ(state.SimTime, simTimeAfterInner + state.TimeStep);
    // StepCount 400 is a drawing step of the outer run: its trail segment
    // starts at its own last trail point, not the inner run's.
    ASSERT_TRUE(outerTrailPoint.has_value());
    EXPECT_EQ(outer.LastTrailMove, outerTrailPoint);
    EXPECT_GT(outer.Calls, outerCallsAfterInner);
    if (innerStopped) {
      EXPECT_FALSE(outer.Written(ReadoutField::Edit5));
    } else {
      EXPECT_EQ(outer.WriteCount(ReadoutField::Edit5), 1);
      EXPECT_EQ(outer.Text(ReadoutField::Edit5), FormatFixed(state.SimTime * 1e6L, 2, ",").View());
    }
  }
}

// Faults of the run's own arithmetic, caused honestly: a handler makes the
// particle's rest mass (and charge) zero, as no particle button could.
TEST(FloatingPointFaults, RunEndsAndReportsItsOwnFault) {
  const struct {
    const char* Name;
    bool Synchronous;
    long double RestMass, Charge;
    std::int64_t At;
    const char* Message;
  } cases[] = {
      // q / 0 is a division by zero; the infinite angle then makes cos invalid.
      {"constant, no mass", false, 0, Species::Proton.Charge, 100, "Gleitkommadivision durch Null"},
      {"synchronous, no mass", true, 0, Species::Proton.Charge, 100, "Gleitkommadivision durch Null"},
      {"constant, no mass, no charge", false, 0, 0, 100, "Ungültige Gleitkommaoperation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Settings settings;
    settings.Mode = ModeOf(c.Synchronous);
    ProgramState state;
    SelectSpecies(state, settings.Species);
    RecordingWindow w(settings, state);
    std::int64_t pumpsAtFault = -1;
    w.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (pump.Top && pump.Step == c.At) {
        state.RestMass = c.RestMass;
        state.Charge = c.Charge;
        pumpsAtFault = w.PumpCount;
      }
    };
    const RunResult result = RunSimulation(state, w);
    ASSERT_EQ(w.Faults.size(), 1u);
    EXPECT_EQ(w.Faults[0], c.Message);
    EXPECT_EQ(result.Ending, RunEnding::FloatingPointFault);
    EXPECT_EQ(result.FaultMessage, c.Message);
    // The run ended in that iteration: it took no step and pumped no more.
    EXPECT_EQ(result.Steps, c.At);
    EXPECT_EQ(w.PumpCount, pumpsAtFault);
    EXPECT_FALSE(w.Written(ReadoutField::Edit5));
    EXPECT_EQ(std::fetestexcept(WatchedFlags), 0);
  }
}

// Without charge the only faulting formula is the orbit radius of the next
// gap exit; none of that exit's readouts is shown.
TEST(FloatingPointFaults, FaultAtAGapExitShowsNoneOfItsReadouts) {
  Settings settings;
  ProgramState state;
  SelectSpecies(state, settings.Species);
  RecordingWindow w(settings, state);
  w.OnPump = [&](const RecordingWindow::Pump& pump) {
    if (pump.Top && pump.Step == 5000) state.Charge = 0;
  };
  const RunResult result = RunSimulation(state, w, w.Limited(), w.Observed());
  ASSERT_EQ(w.Faults.size(), 1u);
  EXPECT_EQ(w.Faults[0], "Gleitkommadivision durch Null");
  EXPECT_FALSE(w.Written(ReadoutField::Edit8));
  EXPECT_TRUE(w.Rows.empty());
  EXPECT_EQ(result.Ending, RunEnding::FloatingPointFault);
  EXPECT_GT(result.Steps, 5000);

  // The program goes on: a new run on the same state works.
  SelectSpecies(state, settings.Species);
  RecordingWindow next(settings, state);
  RunSimulation(state, next, next.Limited(20000), next.Observed());
  EXPECT_TRUE(next.Faults.empty());
  EXPECT_EQ(next.Rows.size(), 1u);
}

// Flags raised by the toolkit's code — before the run, in the message pump or
// in any other window operation — are not the run's faults.
class FlagRaisingWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  void SetControlVisible(ControlName control, bool visible) override {
    RecordingWindow::SetControlVisible(control, visible);
    RaiseAll();
  }
  void ShowReadout(ReadoutField field, std::string_view text) override {
    RecordingWindow::ShowReadout(field, text);
    RaiseAll();
  }
  void MarkGapColumn(std::int32_t column) override {
    RecordingWindow::MarkGapColumn(column);
    RaiseAll();
  }
  void PlotVoltage(std::int32_t column, std::int32_t row) override {
    RecordingWindow::PlotVoltage(column, row);
    RaiseAll();
  }
  void TrailLineTo(std::int32_t column, std::int32_t row) override {
    RecordingWindow::TrailLineTo(column, row);
    RaiseAll();
  }
  void ClearGraph() override {
    RecordingWindow::ClearGraph();
    RaiseAll();
  }

  // Real arithmetic of both units, as toolkit code would raise them.
  static void RaiseAll() {
    volatile long double zero = 0, big = std::numeric_limits<long double>::max();
    volatile double zeroDouble = 0;
    volatile long double invalid = zero / zero;
    volatile long double divided = 1 / zero;
    volatile long double overflowed = big * big;
    volatile double invalidDouble = zeroDouble / zeroDouble;
    (void)invalid;
    (void)divided;
    (void)overflowed;
    (void)invalidDouble;
  }
};

TEST(FloatingPointFaults, FlagsRaisedByTheToolkitDoNotCount) {
  Settings settings;
  settings.Mode = ModeOf(true);
  ProgramState plainState, raisingState;
  SelectSpecies(plainState, settings.Species);
  SelectSpecies(raisingState, settings.Species);
  RecordingWindow plain(settings, plainState);
  FlagRaisingWindow raising(settings, raisingState);
  raising.OnPump = [](const RecordingWindow::Pump&) { FlagRaisingWindow::RaiseAll(); };

  FlagRaisingWindow::RaiseAll();
  const RunResult result = RunSimulation(raisingState, raising, raising.Limited(100000), raising.Observed());
  RunSimulation(plainState, plain, plain.Limited(100000), plain.Observed());

  EXPECT_TRUE(raising.Faults.empty());
  EXPECT_EQ(result.Steps, 100000);
  EXPECT_EQ(result.Ending, RunEnding::StepLimitReached);
  EXPECT_FALSE(raising.Rows.empty());
  EXPECT_EQ(raising.CallDigest, plain.CallDigest);
  std::feclearexcept(WatchedFlags);
}

// The limit ends the run as a stop would: the last iteration finishes and
// the total time is not shown, even when that step takes the ion out.
TEST(StepLimit, EndsTheRunAsAStopWouldAfterTheGivenSteps) {
  Settings settings;
  settings.Mode = ModeOf(true);
  ProgramState full;
  SelectSpecies(full, settings.Species);
  RecordingWindow fullWindow(settings, full);
  const RunResult fullRun = RunSimulation(full, fullWindow, ShownSettings(fullWindow, 2000000));
  ASSERT_EQ(fullRun.Ending, RunEnding::LeftChamber);

  for (std::int64_t limit :
       {std::int64_t{1}, std::int64_t{199}, std::int64_t{200}, std::int64_t{201}, std::int64_t{12345}, fullRun.Steps}) {
    ProgramState state;
    SelectSpecies(state, settings.Species);
    RecordingWindow w(settings, state);
    const RunResult result = RunSimulation(state, w, ShownSettings(w, limit));
    EXPECT_EQ(result.Steps, limit);
    EXPECT_EQ(result.Ending, RunEnding::StepLimitReached);
    EXPECT_FALSE(state.StopRequested);
    EXPECT_FALSE(w.Written(ReadoutField::Edit5));
    // Drawing steps 0, 200, 400, ... below the limit.
    EXPECT_EQ(w.TrailLines, (limit - 1) / 200 + 1);
  }
}

}  // namespace
