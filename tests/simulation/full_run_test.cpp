// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs at the start-up settings and at the edges of the sliders,
// against the expected figures of those runs and, call by call, against the
// plain reference run that computes every quantity on every step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "simulation/frequency_modes.h"
#include "tests/simulation/recording_window.h"
#include "tests/simulation/reference_run.h"
#include "window/run_simulation.h"

namespace {

double Number(const std::string& text) {
  std::string point = text;
  for (char& c : point) {
    if (c == ',') c = '.';
  }
  return std::stod(point);
}

// A run and the plain reference run on the same settings, optionally
// bounded by a step limit; both must show exactly the same.
struct ComparedRun {
  explicit ComparedRun(const Settings& settings, std::int64_t stepLimit = 0,
                       std::optional<std::int32_t> startPhase = std::nullopt,
                       std::int32_t synchronousPhase = RunSettings{}.SynchronousPhase, long double startTime = 0)
      : Window(settings, State), Reference(settings, ReferenceState) {
    SelectSpecies(State, settings.Species);
    SelectSpecies(ReferenceState, settings.Species);
    RunSettings run = Window.Limited(stepLimit);
    run.StartPhase = startPhase;
    run.SynchronousPhase = synchronousPhase;
    run.StartTime = startTime;
    Result = RunSimulation(State, Window, run, Window.Observed());
    ReferenceResult = ReferenceRun(ReferenceState, Reference, run, &Reference);
  }

  void ExpectSameAsReference() const {
    EXPECT_EQ(Window.Calls, Reference.Calls);
    EXPECT_EQ(Window.CallDigest, Reference.CallDigest);
    EXPECT_EQ(Result.Steps, ReferenceResult.Steps);
    EXPECT_EQ(Result.Ending, ReferenceResult.Ending);
    ASSERT_EQ(Window.Rows.size(), Reference.Rows.size());
    for (std::size_t i = 0; i < Window.Rows.size(); ++i) {
      const GapExitRow& a = Window.Rows[i];
      const GapExitRow& b = Reference.Rows[i];
      EXPECT_EQ(a.Step, b.Step);
      EXPECT_EQ(a.GapCount + a.Radius + a.Speed + a.BetaValue + a.Frequency + a.Energy,
                b.GapCount + b.Radius + b.Speed + b.BetaValue + b.Frequency + b.Energy)
          << "row " << i;
      const GapExit& x = a.Values;
      const GapExit& y = b.Values;
      EXPECT_TRUE(x.GapTransits == y.GapTransits && x.Radius == y.Radius && x.Speed == y.Speed && x.Beta == y.Beta &&
                  x.FrequencyMHz == y.FrequencyMHz && x.KineticEnergyMeV == y.KineticEnergyMeV &&
                  x.SimTime == y.SimTime && x.VoltageAngle == y.VoltageAngle && x.LeftSide == y.LeftSide &&
                  x.RevolutionFrequencyMHz == y.RevolutionFrequencyMHz &&
                  x.SynchronousKineticEnergyMeV == y.SynchronousKineticEnergyMeV)
          << "row " << i;
    }
    EXPECT_EQ(Window.Text(ReadoutField::Edit5), Reference.Text(ReadoutField::Edit5));
    // The shared state ends bit for bit the same.
    EXPECT_EQ(State.Particle.X, ReferenceState.Particle.X);
    EXPECT_EQ(State.Particle.Y, ReferenceState.Particle.Y);
    EXPECT_EQ(State.Particle.Vx, ReferenceState.Particle.Vx);
    EXPECT_EQ(State.Particle.Vy, ReferenceState.Particle.Vy);
    EXPECT_EQ(State.Particle.PrevX, ReferenceState.Particle.PrevX);
    EXPECT_EQ(State.SimTime, ReferenceState.SimTime);
    EXPECT_EQ(State.GraphTime, ReferenceState.GraphTime);
    EXPECT_EQ(State.Phase, ReferenceState.Phase);
    EXPECT_EQ(State.Omega, ReferenceState.Omega);
    EXPECT_EQ(State.RelMass, ReferenceState.RelMass);
    EXPECT_EQ(State.KineticEnergy, ReferenceState.KineticEnergy);
  }

  ProgramState State, ReferenceState;
  RecordingWindow Window, Reference;
  RunResult Result, ReferenceResult;
};

// Further expected figures for some of the settings.
void ProtonsSynchronousLastExit(const RecordingWindow& w) {
  const GapExitRow& last = w.Rows.back();
  EXPECT_EQ(last.BetaValue, "0,2335");
  EXPECT_EQ(last.Radius, "0,501");
  EXPECT_EQ(last.Frequency, "22,24");
  EXPECT_EQ(last.Energy, "26,67");
  // Each full transit adds just under q * U0 = 0.8 MeV.
  for (std::size_t i = 2; i < w.Rows.size(); ++i) {
    const double gain = Number(w.Rows[i].Energy) - Number(w.Rows[i - 1].Energy);
    EXPECT_GT(gain, 0.7) << "row " << i;
    EXPECT_LT(gain, 0.8 + 0.01) << "row " << i;  // two decimals of rounding
  }
}

// Constant mode falls out of step: up to about 21 MeV (v/c about 0.208,
// radius about 0.444 m) near the 36th exit, braked to about 0.3 MeV, up to
// about 6.7 MeV, down again, and out at about 10.2 MeV.
void ProtonsConstantFallOutOfStep(const RecordingWindow& w) {
  ASSERT_GT(w.Rows.size(), 100u);
  std::vector<double> energy;
  for (const GapExitRow& row : w.Rows) energy.push_back(Number(row.Energy));
  auto extreme = [&](std::size_t from, std::size_t to, bool highest) {
    std::size_t best = from;
    for (std::size_t i = from; i < to; ++i) {
      if (highest ? energy[i] > energy[best] : energy[i] < energy[best]) best = i;
    }
    return best;
  };
  const std::size_t firstPeak = extreme(0, energy.size(), true);
  EXPECT_NEAR(energy[firstPeak], 21.0, 0.3);
  EXPECT_NEAR(static_cast<double>(firstPeak + 1), 36, 2);
  EXPECT_NEAR(Number(w.Rows[firstPeak].BetaValue), 0.208, 0.001);
  EXPECT_NEAR(Number(w.Rows[firstPeak].Radius), 0.444, 0.002);
  const std::size_t firstLow = extreme(firstPeak, energy.size() * 2 / 3, false);
  EXPECT_NEAR(energy[firstLow], 0.3, 0.1);
  const std::size_t secondPeak = extreme(firstLow, energy.size() * 5 / 6, true);
  EXPECT_NEAR(energy[secondPeak], 6.7, 0.1);
  const std::size_t secondLow = extreme(secondPeak, energy.size(), false);
  EXPECT_LT(energy[secondLow], 1.0);
  EXPECT_NEAR(energy.back(), 10.2, 0.05);
}

// The isochronous machine keeps the ion in step at the rest mass's
// frequency: the phase falls from about 27 to about 6 degrees, the frequency
// shows 22,87 throughout and the ion's own revolution frequency stays within
// 0.03 MHz of it (its orbit is a little off centre); the ion leaves with
// about 28.3 MeV.
void ProtonsIsochronousKeepStep(const RecordingWindow& w) {
  constexpr long double DegreesPerRadian = 57.295779513082320876798154814105170L;
  auto phase = [&](const GapExit& exit) {
    return std::remainder(exit.VoltageAngle * DegreesPerRadian + (exit.LeftSide ? 180 : 0), 360.0L);
  };
  EXPECT_NEAR(static_cast<double>(phase(w.Rows.front().Values)), 27.1, 0.1);
  EXPECT_NEAR(static_cast<double>(phase(w.Rows.back().Values)), 6.0, 0.1);
  for (const GapExitRow& row : w.Rows) {
    EXPECT_EQ(row.Frequency, "22,87");
    EXPECT_NEAR(static_cast<double>(row.Values.RevolutionFrequencyMHz), 22.868, 0.03) << row.GapCount;
    EXPECT_LT(std::fabs(phase(row.Values)), 30) << row.GapCount;
  }
  EXPECT_EQ(w.Rows.back().Energy, "28,27");
}

struct StartupCase {
  const char* Name;
  ParticleSpecies Species;
  FrequencyMode Mode;
  std::int64_t FewestSteps, MostSteps;  // the expected "about" figure, as a range
  const char* LastGapCount;
  const char* TotalTime;
  void (*MoreFigures)(const RecordingWindow&);
};

// Expected step counts: protons about 1.86 million steps in synchronous mode
// and about 8 million in constant mode, deuterons and alpha particles 1.82 to
// 1.83 million in both.
// In the isochronous machine protons need about 1.92 million steps, 35,5
// transits and 0,77 microseconds; deuterons and alpha particles leave after
// 16,5 transits.
constexpr FrequencyMode Constant = FrequencyMode::Constant;
constexpr FrequencyMode Synchronous = FrequencyMode::Synchronous;
constexpr FrequencyMode Isochronous = FrequencyMode::Isochronous;
constexpr FrequencyMode Modulated = FrequencyMode::Modulated;
const StartupCase StartupCases[] = {
    {"ProtonsSynchronous", Species::Proton, Synchronous, 1850000, 1870000, "33,5", "0,74", ProtonsSynchronousLastExit},
    {"ProtonsConstant", Species::Proton, Constant, 7900000, 8100000, "143,5", "3,19", ProtonsConstantFallOutOfStep},
    {"DeuteronsSynchronous", Species::Deuteron, Synchronous, 1820000, 1830000, "16,5", nullptr, nullptr},
    {"DeuteronsConstant", Species::Deuteron, Constant, 1820000, 1830000, "16,5", nullptr, nullptr},
    {"AlphasSynchronous", Species::Alpha, Synchronous, 1815000, 1830000, "16,5", nullptr, nullptr},
    {"AlphasConstant", Species::Alpha, Constant, 1815000, 1830000, "16,5", nullptr, nullptr},
    {"ProtonsIsochronous", Species::Proton, Isochronous, 1910000, 1930000, "35,5", "0,77", ProtonsIsochronousKeepStep},
    {"DeuteronsIsochronous", Species::Deuteron, Isochronous, 1815000, 1835000, "16,5", nullptr, nullptr},
    {"AlphasIsochronous", Species::Alpha, Isochronous, 1815000, 1835000, "16,5", nullptr, nullptr},
};

void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.Name; }

class StartupSettings : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupSettings, ReachTheEdgeWithTheExpectedFigures) {
  const StartupCase& c = GetParam();
  Settings settings;
  settings.Species = c.Species;
  settings.Mode = c.Mode;
  const ComparedRun run(settings);
  const RecordingWindow& w = run.Window;

  EXPECT_EQ(run.Result.Ending, RunEnding::LeftChamber);
  EXPECT_GE(run.Result.Steps, c.FewestSteps);
  EXPECT_LE(run.Result.Steps, c.MostSteps);
  ASSERT_FALSE(w.Rows.empty());
  EXPECT_EQ(w.Rows.back().GapCount, c.LastGapCount);
  // The first exit counts half a transit, every later one a whole.
  for (std::size_t i = 0; i < w.Rows.size(); ++i) {
    EXPECT_EQ(Number(w.Rows[i].GapCount), static_cast<double>(i) + 0.5) << "row " << i;
  }
  // The ion has left the chamber; Edit5 is written once, at the end.
  const ParticleState& p = run.State.Particle;
  EXPECT_GT(p.X * p.X + p.Y * p.Y, 0.25L);
  EXPECT_EQ(w.WriteCount(ReadoutField::Edit5), 1);
  EXPECT_EQ(w.Writes.back().Field, ReadoutField::Edit5);
  if (c.TotalTime != nullptr) {
    EXPECT_EQ(w.Text(ReadoutField::Edit5), c.TotalTime);
  }
  EXPECT_NEAR(Number(w.Text(ReadoutField::Edit5)), static_cast<double>(run.State.SimTime * 1e6L), 0.005);
  EXPECT_EQ(w.BackgroundShown, std::vector<bool>{true});
  // The first wrap of the graph: at step 1,042,200, the last
  // points before it in column 1001, the first after it in column 0.
  ASSERT_FALSE(w.GraphClearSteps.empty());
  EXPECT_EQ(w.GraphClearSteps[0], 1042200);
  EXPECT_EQ(w.PlotColumnBeforeClear[0], 1001);
  EXPECT_EQ(w.PlotColumnAfterClear[0], 0);
  EXPECT_GE(w.LowestPlotRow, 85 - 28);  // 800 kV: 28 pixels either side
  EXPECT_LE(w.HighestPlotRow, 85 + 28);

  // The observer heard of each gap exit what the window showed, when it showed it.
  std::vector<std::vector<std::string>> shown;
  for (const ReadoutWrite& write : w.Writes) {
    if (write.Field == ReadoutField::Edit8) shown.emplace_back();
    if (!shown.empty() && write.Field != ReadoutField::Edit5) shown.back().push_back(write.Text);
    if (write.Field == ReadoutField::Edit4) {
      EXPECT_EQ(write.Step, w.Rows[shown.size() - 1].Step);
    }
  }
  ASSERT_EQ(shown.size(), w.Rows.size());
  for (std::size_t i = 0; i < w.Rows.size(); ++i) {
    const GapExitRow& row = w.Rows[i];
    EXPECT_EQ(shown[i],
              (std::vector<std::string>{row.Radius, row.Speed, row.BetaValue, row.Frequency, row.Energy, row.GapCount}))
        << "row " << i;
    EXPECT_EQ(row.Values.GapTransits, static_cast<double>(i) + 0.5);
  }

  if (c.MoreFigures != nullptr) c.MoreFigures(w);
  run.ExpectSameAsReference();

  // The end figures, printed for the record.
  const GapExitRow& last = w.Rows.back();
  std::printf(
      "%s: %lld steps, last exit at step %lld: Edit4 %s, Edit8 %s, Edit1 %s, Edit7 %s, Edit6 %s, Edit9 %s; "
      "Edit5 %s\n",
      c.Name, static_cast<long long>(run.Result.Steps), static_cast<long long>(last.Step), last.GapCount.c_str(),
      last.Radius.c_str(), last.Speed.c_str(), last.BetaValue.c_str(), last.Frequency.c_str(), last.Energy.c_str(),
      w.Text(ReadoutField::Edit5).c_str());
}

INSTANTIATE_TEST_SUITE_P(Figures, StartupSettings, testing::ValuesIn(StartupCases),
                         [](const testing::TestParamInfo<StartupCase>& info) { return info.param.Name; });

TEST(EdgeSettings, WithoutFieldTheIonDriftsStraightOut) {
  for (const FrequencyModeEntry& entry : FrequencyModes::All) {
    const FrequencyMode mode = entry.Mode;
    Settings settings;
    settings.FieldHundredths = 0;
    settings.Mode = mode;
    const ComparedRun run(settings);
    const RecordingWindow& w = run.Window;
    EXPECT_EQ(w.BackgroundShown, std::vector<bool>{false});
    ASSERT_EQ(w.Rows.size(), 1u);
    EXPECT_EQ(w.Rows[0].GapCount, "0,5");
    // "About 90,478 m at 800 kV": the huge radius of the 1e-6 T guard.
    EXPECT_NEAR(Number(w.Rows[0].Radius), 90478, 1);
    EXPECT_EQ(w.Rows[0].Frequency, "0,00");
    EXPECT_EQ(w.Writes.front().Text, "0,00");  // Edit6 at the start
    EXPECT_EQ(run.State.Particle.Y, Physics::SourceY);
    EXPECT_GT(run.State.Particle.X, 0.49L);
    EXPECT_TRUE(w.Written(ReadoutField::Edit5));
    // The voltage is the constant U0 * cos(-0.2): 800 kV * 0.980 * 3.5e-5 = 27.4.
    EXPECT_EQ(w.LowestPlotRow, 85 - 27);
    EXPECT_EQ(w.HighestPlotRow, 85 - 27);
    run.ExpectSameAsReference();
    std::printf("B = 0 (%s): %lld steps, Edit8 %s, Edit1 %s, Edit9 %s, Edit5 %s\n",
                std::string(FrequencyModes::Of(mode).RunnerName).c_str(), static_cast<long long>(run.Result.Steps),
                w.Rows[0].Radius.c_str(), w.Rows[0].Speed.c_str(), w.Rows[0].Energy.c_str(),
                w.Text(ReadoutField::Edit5).c_str());
  }
}

TEST(EdgeSettings, WithoutVoltageTheRunGoesOnAndShowsOnlyTheFrequency) {
  for (const FrequencyModeEntry& entry : FrequencyModes::All) {
    const FrequencyMode mode = entry.Mode;
    Settings settings;
    settings.VoltageKilovolts = 0;
    settings.Mode = mode;
    const ComparedRun run(settings, 300000);
    const RecordingWindow& w = run.Window;
    EXPECT_EQ(run.Result.Steps, 300000);
    EXPECT_EQ(run.Result.Ending, RunEnding::StepLimitReached);
    ASSERT_EQ(w.Writes.size(), 1u);
    EXPECT_EQ(w.Writes[0].Field, ReadoutField::Edit6);
    EXPECT_EQ(w.Writes[0].Text, "22,87");
    EXPECT_EQ(run.State.Particle.X, 0);
    EXPECT_EQ(run.State.Particle.Y, Physics::SourceY);
    EXPECT_EQ(run.State.Particle.Vx, 0);
    EXPECT_EQ(run.State.Particle.Vy, 0);
    // The curve lies on the zero line and every column but 0 gets a gap line.
    EXPECT_EQ(w.LowestPlotRow, 85);
    EXPECT_EQ(w.HighestPlotRow, 85);
    EXPECT_EQ(w.GapMarks, std::llrint(run.State.GraphTime * 30 * 8e7L));
    EXPECT_TRUE(w.Panel10Shown);  // U = 0 is not positive
    run.ExpectSameAsReference();
  }
}

TEST(EdgeSettings, SliderExtremesGiveExactParameters) {
  Settings settings;
  settings.VoltageKilovolts = 2000;
  settings.FieldHundredths = 300;
  settings.Speed = 0;
  ProgramState state;
  SelectSpecies(state, settings.Species);
  RecordingWindow w(settings, state);
  RunSimulation(state, w, ShownSettings(w, 1));
  EXPECT_EQ(state.Parameters.VoltageAmplitude, 2000000);
  EXPECT_EQ(state.Parameters.MagneticField, 3);
  EXPECT_EQ(state.Parameters.DelayCount, 1000);
}

// Settings across the sliders' ranges, bounded, call by call like the
// reference run: the shortcuts of the loop change nothing anywhere.
// The start phase of the runner's --phase, in every machine: the run adds
// it to the voltage's own phase as the reference run does, from the edge
// of the range to just below its other edge; at 2000 kV the runs are short.
TEST(StartPhase, EveryMachineShowsWhatTheReferenceRunShowsAtThatPhase) {
  for (const FrequencyModeEntry& entry : FrequencyModes::All) {
    const FrequencyMode mode = entry.Mode;
    for (const std::int32_t hundredths : {-18000, -9000, -3750, 0, 4525, 17999}) {
      Settings settings;
      settings.VoltageKilovolts = 2000;
      settings.Mode = mode;
      SCOPED_TRACE(testing::Message() << FrequencyModes::Of(mode).RunnerName << " at " << hundredths / 100.0 << "°");
      const ComparedRun run(settings, 600000, hundredths);
      run.ExpectSameAsReference();
      ASSERT_FALSE(run.Window.Rows.empty());
    }
  }
}

TEST(EdgeSettings, RandomSettingsShowWhatTheReferenceRunShows) {
  std::mt19937 random(2024);
  const ParticleSpecies species[] = {Species::Proton, Species::Deuteron, Species::Alpha};
  for (int i = 0; i < 12; ++i) {
    Settings settings;
    settings.Species = species[random() % 3];
    settings.VoltageKilovolts = static_cast<std::int32_t>(random() % 2001);
    settings.FieldHundredths = static_cast<std::int32_t>(random() % 301);
    settings.Mode = ModeOf(random() % 2 == 0);
    settings.Speed = 1000;
    SCOPED_TRACE(testing::Message() << settings.VoltageKilovolts << " kV, " << settings.FieldHundredths << " / 100 T, "
                                    << (settings.Mode == FrequencyMode::Synchronous ? "synchronous" : "constant"));
    const ComparedRun run(settings, 400000);
    run.ExpectSameAsReference();
  }
  // The isochronous machine across the ranges too, out to the chamber's edge
  // where the field rises most: protons at 3 T as far as they go.
  std::mt19937 isochronousRandom(1957);
  for (int i = 0; i < 8; ++i) {
    Settings settings;
    settings.Species = species[isochronousRandom() % 3];
    settings.VoltageKilovolts = static_cast<std::int32_t>(isochronousRandom() % 2001);
    settings.FieldHundredths = static_cast<std::int32_t>(isochronousRandom() % 301);
    settings.Mode = Isochronous;
    SCOPED_TRACE(testing::Message() << "isochronous, " << settings.VoltageKilovolts << " kV, "
                                    << settings.FieldHundredths << " / 100 T");
    const ComparedRun run(settings, 400000);
    run.ExpectSameAsReference();
  }
  // The modulated machine across the ranges, with synchronous phases and
  // start times of a bunch's ions: its sweep, fixed at the start, read as
  // the reference run reads it.
  std::mt19937 modulatedRandom(1946);
  for (int i = 0; i < 8; ++i) {
    Settings settings;
    settings.Species = species[modulatedRandom() % 3];
    settings.VoltageKilovolts = static_cast<std::int32_t>(modulatedRandom() % 2001);
    settings.FieldHundredths = static_cast<std::int32_t>(modulatedRandom() % 301);
    settings.Mode = Modulated;
    const auto synchronousPhase = static_cast<std::int32_t>(1 + modulatedRandom() % 8999);
    const long double startTime = static_cast<long double>(modulatedRandom() % 3000) * 1e-9L;
    SCOPED_TRACE(testing::Message() << "modulated, " << settings.VoltageKilovolts << " kV, " << settings.FieldHundredths
                                    << " / 100 T, phi_s " << synchronousPhase / 100.0 << "°, start "
                                    << static_cast<double>(startTime * 1e6L) << " us");
    const ComparedRun run(settings, 400000, std::nullopt, synchronousPhase, startTime);
    run.ExpectSameAsReference();
  }
  Settings strongest;
  strongest.VoltageKilovolts = 2000;
  strongest.FieldHundredths = 300;
  strongest.Mode = Isochronous;
  const ComparedRun run(strongest);
  EXPECT_EQ(run.Result.Ending, RunEnding::LeftChamber);
  run.ExpectSameAsReference();
}

}  // namespace
