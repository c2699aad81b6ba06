// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_point.h"

#include <string_view>
#include <utility>

#include "cli_window.h"
#include "program_state.h"
#include "run_simulation.h"

namespace {

// The speed slider at its right end: no delay beyond the core's own.
constexpr std::int32_t FullPace = 1000;
// The energy readout's decimals.
constexpr double EnergyUnitsPerMeV = 100;

// The value of a readout with a fixed number of decimals, in units of its
// last digit: "26.67" and "26,67" are 2667.
std::int64_t ShownUnits(std::string_view text) {
  std::int64_t units = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') units = units * 10 + (c - '0');
  }
  return text.starts_with('-') ? -units : units;
}

// Keeps the last gap exit and the first one that showed the highest energy.
class SweepPointObserver final : public RunObserver {
 public:
  explicit SweepPointObserver(SweepPointResult& result) : Result(result) {}

  void OnGapExit(const GapExit& exit) override {
    Result.GapTransits.assign(exit.GapTransitsText);
    Result.KineticEnergy.assign(exit.KineticEnergyText);
    const std::int64_t energy = ShownUnits(exit.KineticEnergyText);
    Result.LastEnergyMeV = static_cast<double>(energy) / EnergyUnitsPerMeV;
    if (!Result.PeakEnergyMeV || energy > PeakUnits) {
      PeakUnits = energy;
      Result.PeakEnergy.assign(exit.KineticEnergyText);
      Result.PeakGapTransits.assign(exit.GapTransitsText);
      Result.PeakEnergyMeV = Result.LastEnergyMeV;
    }
  }

 private:
  SweepPointResult& Result;
  std::int64_t PeakUnits = 0;
};

}  // namespace

SweepPointResult RunSweepPoint(const CliOptions& options, const SweepPoint& point, const std::string& separator,
                               std::stop_token stop) {
  CliOptions settings = options;
  settings.VoltageKilovolts = point.VoltageKilovolts;
  settings.FieldHundredths = point.FieldHundredths;
  settings.Pace = FullPace;
  ProgramState state;
  SelectSpecies(state, settings.Species);
  CliWindow window(settings, point.Synchronous, separator);
  window.StopWhen(std::move(stop), state);
  SweepPointResult result;
  SweepPointObserver observer(result);
  const RunResult run = RunSimulation(state, window, {&observer, settings.MaxSteps});
  result.Ending = run.Ending;
  result.Steps = run.Steps;
  if (run.Ending == RunEnding::LeftChamber) result.TotalTime = window.TotalTimeText();
  return result;
}
