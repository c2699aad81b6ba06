// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_point.h"

#include <cmath>
#include <utility>

#include "cli/run/session_runs.h"
#include "report/peak_gap_exit.h"
#include "report/termination_signals.h"
#include "simulation/readout_decimals.h"
#include "simulation/run_session.h"

namespace {

// Keeps the last gap exit and the run's peak.
class SweepPointObserver final {
 public:
  explicit SweepPointObserver(SweepPointResult& result) : Result(result) {}

  void OnGapExit(const GapExit& exit) {
    Result.GapTransits.assign(exit.GapTransitsText);
    Result.KineticEnergy.assign(exit.KineticEnergyText);
    Result.LastEnergyMeV = static_cast<double>(PeakGapExit::ShownEnergy(exit)) / UnitsPerMeV;
    if (Peak.Takes(exit)) {
      Result.PeakEnergy.assign(exit.KineticEnergyText);
      Result.PeakGapTransits.assign(exit.GapTransitsText);
      Result.PeakEnergyMeV = Result.LastEnergyMeV;
    }
  }

 private:
  static inline const double UnitsPerMeV = std::pow(10.0, ReadoutDecimals::KineticEnergy);
  SweepPointResult& Result;
  PeakGapExit Peak;
};

}  // namespace

SweepPointResult RunSweepPoint(const RunSettings& settings, const std::string& separator, std::stop_token stop) {
  // Nobody watches the run: no pacing, no drawing.
  RunSession session(settings, {.DecimalSeparator = separator, .Paced = false});
  SweepPointResult result;
  SweepPointObserver observer(result);
  for (;;) {
    const RunEvents& events = session.Advance(SessionRuns::SweepPointBudget);
    for (const RecordedGapExit& exit : events.GapExits) observer.OnGapExit(exit.View());
    if (events.WasWritten(Readout::TotalTime)) {
      result.TotalTime.assign(events.ReadoutTexts[static_cast<std::size_t>(Readout::TotalTime)].View());
    }
    if (events.At == SessionPoint::End) break;
    // A stop asked for from whatever thread, or a terminating signal, ends
    // the run as a stop button would.
    if (stop.stop_requested() || TerminationSignals::Arrived()) session.Stop();
  }
  const RunResult ended = session.Result();
  result.Ending = ended.Ending;
  result.Steps = ended.Steps;
  if (ended.Ending != RunEnding::LeftChamber) result.TotalTime.clear();
  return result;
}
