// SPDX-License-Identifier: GPL-3.0-or-later
// Why the classic machine has a limit: at a constant frequency the ion's
// phase at the gap slips every half turn, and the energy it gains before it
// slips out of step depends on the phase it starts at. At 200 kV and 1.5 T
// a proton never reaches the chamber's edge, so the first peak of its
// energy is where it slipped out; the textbook bound of that peak is
// sqrt(4 q U0 E0 / pi), reached at the best start phase.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "simulation/physical_constants.h"
#include "simulation/program_state.h"
#include "simulation/settings_table.h"
#include "window/quiet_window.h"
#include "window/run_simulation.h"

namespace {

// Keeps the highest energy shown at a gap exit and stops the run once the
// energy has fallen well below it: the first cycle's peak.
class FirstPeak final : public RunObserver {
 public:
  explicit FirstPeak(ProgramState& state) : State(state) {}

  void OnGapExit(const GapExit& exit) override {
    constexpr double Fallen = 0.5;  // MeV below the peak: past it for good
    if (exit.KineticEnergyMeV > Peak) {
      Peak = exit.KineticEnergyMeV;
    } else if (exit.KineticEnergyMeV < Peak - Fallen) {
      State.StopRequested = true;
    }
  }

  double Peak = 0;

 private:
  ProgramState& State;
};

// The first peak of a constant-frequency proton run at 200 kV and 1.5 T
// started at `hundredths` of a degree.
double FirstPeakAt(std::int32_t hundredths) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  QuietWindow window;
  window.Positions = {Sliders::Pace.Maximum, 200, 150};
  window.Mode = FrequencyMode::Constant;
  FirstPeak peak(state);
  constexpr std::int64_t StepLimit = 20000000;
  RunSettings settings = ShownSettings(window, StepLimit);
  settings.StartPhase = hundredths;
  const RunResult result = RunLoop(state, window, settings, {.Observer = &peak, .Paced = false});
  EXPECT_EQ(result.Ending, RunEnding::StopRequested) << "no peak within the step limit";
  return peak.Peak;
}

}  // namespace

TEST(StartPhase, TheClassicMachinesPeakStaysBelowItsBoundAndRepeatsEveryHalfTurn) {
  // The start phases of a sweep from -180 degrees in steps of 30, each run
  // on a thread of its own.
  std::map<std::int32_t, double> peaks;
  {
    std::vector<std::jthread> runs;
    std::vector<std::pair<std::int32_t, double>> found(12);
    for (std::size_t i = 0; i < found.size(); ++i) {
      found[i].first = -18000 + static_cast<std::int32_t>(i) * 3000;
      runs.emplace_back([&found, i] { found[i].second = FirstPeakAt(found[i].first); });
    }
    runs.clear();
    peaks.insert(found.begin(), found.end());
  }
  const double restEnergyMeV = static_cast<double>(Species::Proton.RestMass * Physics::SpeedOfLight *
                                                   Physics::SpeedOfLight / Physics::MeVDivisor);
  const double ceiling = std::sqrt(4 * 0.2 * restEnergyMeV / static_cast<double>(Physics::Pi));
  EXPECT_NEAR(ceiling, 15.46, 0.005);

  std::int32_t best = 0;
  for (const auto& [hundredths, peak] : peaks) {
    SCOPED_TRACE(testing::Message() << hundredths / 100.0 << "°: " << peak << " MeV");
    EXPECT_LT(peak, ceiling);
    // Half a turn later the voltage is the same but reversed: the ion at
    // rest leaves the source to the other side, on the mirror of the orbit.
    if (hundredths < 0) {
      EXPECT_EQ(peak, peaks.at(hundredths + 18000));
    }
    if (peak > peaks[best]) best = hundredths;
  }
  // The best start lies where the voltage is zero as the ion leaves the
  // source, a quarter turn before its crest; not the whole of the bound,
  // for the ion crosses a gap 4 cm wide and starts 4 cm off the centre.
  EXPECT_TRUE(best == -9000 || best == 9000) << best / 100.0;
  EXPECT_GT(peaks[best], 0.8 * ceiling);
  EXPECT_LT(peaks[best], 0.9 * ceiling);
}
