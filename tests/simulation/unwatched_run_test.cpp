// SPDX-License-Identifier: GPL-3.0-or-later
// A run that nobody watches, on a window layer that shows no views and
// unpaced, as a sweep runs it: it shows and reports exactly what the watched
// run shows, ends where it ends, leaves the shared state bit for bit as it
// does and meets a floating-point fault at the same step, with the same
// message.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "simulation/frequency_modes.h"
#include "tests/simulation/recording_window.h"
#include "window/quiet_window.h"
#include "window/run_simulation.h"

namespace {

// Shows no views; keeps its readouts, faults and gap exits, and runs a hook
// as the pending handlers of each of its pumps.
class UnwatchedWindow final : public QuietWindow, public RunObserver {
 public:
  static constexpr bool ShowsViews = false;

  UnwatchedWindow(const Settings& settings, const ProgramState& clock) : Clock(clock) {
    Positions = {settings.Speed, settings.VoltageKilovolts, settings.FieldHundredths};
    Mode = settings.Mode;
  }

  void PumpMessages() override {
    if (OnPump) OnPump(StepsDone(Clock));
  }
  void ShowReadout(ReadoutField field, std::string_view text) override { Readouts[field] = std::string(text); }
  void ReportFloatingPointFault(std::string_view message) override { Faults.emplace_back(message); }
  void OnGapExit(const GapExit& exit) override {
    Rows.push_back(std::string(exit.GapTransitsText) + " " + std::string(exit.RadiusText) + " " +
                   std::string(exit.SpeedText) + " " + std::string(exit.BetaText) + " " +
                   std::string(exit.FrequencyText) + " " + std::string(exit.KineticEnergyText));
    Values.push_back(exit);
  }

  std::function<void(std::int64_t steps)> OnPump;
  std::map<ReadoutField, std::string> Readouts;
  std::vector<std::string> Faults, Rows;
  std::vector<GapExit> Values;

 private:
  const ProgramState& Clock;
};

// The same value, bit for bit: also NaN, which a fault may leave.
bool Same(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Something a handler does at the top of an iteration, to both runs.
struct Handler {
  std::int64_t At = -1;
  std::function<void(ProgramState&)> Act;
};

// Returns the watched run's result.
RunResult ExpectUnwatchedRunAsWatched(const Settings& settings, std::int64_t stepLimit, const Handler& handler = {}) {
  ProgramState watchedState, unwatchedState;
  SelectSpecies(watchedState, settings.Species);
  SelectSpecies(unwatchedState, settings.Species);
  RecordingWindow watched(settings, watchedState);
  UnwatchedWindow unwatched(settings, unwatchedState);
  if (handler.Act) {
    watched.OnPump = [&](const RecordingWindow::Pump& pump) {
      if (pump.Top && pump.Step == handler.At) handler.Act(watchedState);
    };
    unwatched.OnPump = [&, done = false](std::int64_t steps) mutable {
      if (!done && steps == handler.At) handler.Act(unwatchedState);
      done = done || steps == handler.At;
    };
  }
  const RunResult a = RunSimulation(watchedState, watched, watched.Limited(stepLimit), watched.Observed());
  const RunResult b =
      RunLoop(unwatchedState, unwatched, ShownSettings(unwatched, stepLimit), {.Observer = &unwatched, .Paced = false});

  EXPECT_EQ(a.Steps, b.Steps);
  EXPECT_EQ(a.Ending, b.Ending);
  EXPECT_EQ(a.FaultMessage, b.FaultMessage);
  EXPECT_EQ(watched.Faults, unwatched.Faults);
  EXPECT_EQ(watched.Readouts, unwatched.Readouts);
  EXPECT_EQ(watched.Rows.size(), unwatched.Rows.size());
  if (watched.Rows.size() != unwatched.Rows.size()) return a;
  for (std::size_t i = 0; i < watched.Rows.size(); ++i) {
    const GapExitRow& row = watched.Rows[i];
    EXPECT_EQ(row.GapCount + " " + row.Radius + " " + row.Speed + " " + row.BetaValue + " " + row.Frequency + " " +
                  row.Energy,
              unwatched.Rows[i]);
    const GapExit& x = row.Values;
    const GapExit& y = unwatched.Values[i];
    EXPECT_TRUE(x.Step == y.Step && x.SimTime == y.SimTime && x.VoltageAngle == y.VoltageAngle &&
                x.KineticEnergyMeV == y.KineticEnergyMeV && x.RevolutionFrequencyMHz == y.RevolutionFrequencyMHz)
        << "row " << i;
  }
  const ParticleState& p = watchedState.Particle;
  const ParticleState& q = unwatchedState.Particle;
  EXPECT_TRUE(Same(p.X, q.X) && Same(p.Y, q.Y) && Same(p.Vx, q.Vx) && Same(p.Vy, q.Vy) && Same(p.PrevX, q.PrevX));
  EXPECT_TRUE(Same(watchedState.SimTime, unwatchedState.SimTime) &&
              Same(watchedState.GraphTime, unwatchedState.GraphTime) &&
              Same(watchedState.Phase, unwatchedState.Phase) && Same(watchedState.Omega, unwatchedState.Omega) &&
              Same(watchedState.RelMass, unwatchedState.RelMass));
  return a;
}

TEST(UnwatchedRun, ShowsWhatTheWatchedRunShows) {
  for (const FrequencyModeEntry& entry : FrequencyModes::All) {
    const FrequencyMode mode = entry.Mode;
    SCOPED_TRACE(std::string(FrequencyModes::Of(mode).RunnerName));
    Settings settings;
    settings.Mode = mode;
    // To the edge in the designed modes at 2000 kV; the start-up settings
    // to a step limit; no field; no voltage.
    settings.VoltageKilovolts = 2000;
    ExpectUnwatchedRunAsWatched(settings, 0);
    settings.VoltageKilovolts = 800;
    ExpectUnwatchedRunAsWatched(settings, 600000);
    settings.FieldHundredths = 0;
    ExpectUnwatchedRunAsWatched(settings, 0);
    settings.FieldHundredths = 150;
    settings.VoltageKilovolts = 0;
    ExpectUnwatchedRunAsWatched(settings, 30000);
  }
  std::mt19937 random(22);
  const ParticleSpecies species[] = {Species::Proton, Species::Deuteron, Species::Alpha};
  for (int i = 0; i < 6; ++i) {
    Settings settings;
    settings.Species = species[random() % 3];
    settings.VoltageKilovolts = static_cast<std::int32_t>(random() % 2001);
    settings.FieldHundredths = static_cast<std::int32_t>(random() % 301);
    settings.Mode = FrequencyModes::All[random() % FrequencyModes::All.size()].Mode;
    SCOPED_TRACE(testing::Message() << settings.VoltageKilovolts << " kV, " << settings.FieldHundredths << " / 100 T");
    ExpectUnwatchedRunAsWatched(settings, 300000);
  }
}

// The faults of the run's own arithmetic end it at the same step with the
// same message: without mass at the top of an iteration (division by zero;
// invalid without charge too), and without charge at the next gap exit.
TEST(UnwatchedRun, MeetsTheFaultsOfTheWatchedRun) {
  const struct {
    const char* Name;
    FrequencyMode Mode;
    std::int64_t At;
    long double RestMass, Charge;
  } cases[] = {
      {"constant, no mass", FrequencyMode::Constant, 100, 0, Species::Proton.Charge},
      {"synchronous, no mass, on a drawing step", FrequencyMode::Synchronous, 400, 0, Species::Proton.Charge},
      {"isochronous, no mass", FrequencyMode::Isochronous, 1001, 0, Species::Proton.Charge},
      {"constant, no mass, no charge", FrequencyMode::Constant, 100, 0, 0},
      {"isochronous, no charge", FrequencyMode::Isochronous, 5000, Species::Proton.RestMass, 0},
      {"modulated, no mass", FrequencyMode::Modulated, 1001, 0, Species::Proton.Charge},
      {"modulated, no charge", FrequencyMode::Modulated, 5000, Species::Proton.RestMass, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Settings settings;
    settings.Mode = c.Mode;
    const RunResult result = ExpectUnwatchedRunAsWatched(settings, 200000, {c.At, [&c](ProgramState& state) {
                                                                              state.RestMass = c.RestMass;
                                                                              state.Charge = c.Charge;
                                                                            }});
    EXPECT_EQ(result.Ending, RunEnding::FloatingPointFault);
  }
}

}  // namespace
