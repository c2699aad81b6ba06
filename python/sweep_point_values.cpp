// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/sweep_point_values.h"

#include <limits>
#include <utility>

#include "python/session_advance.h"
#include "report/peak_gap_exit.h"
#include "simulation/run_session.h"

namespace {

constexpr long double None = std::numeric_limits<long double>::quiet_NaN();

// Keeps the last gap exit and the run's peak, picked as the runner's sweep
// row picks it, and the total time shown at the edge: the sink of the
// point's session.
class PeakObserver final {
 public:
  static constexpr bool Draws = false;

  explicit PeakObserver(SweepPointValues& values) : Values(values) {}

  void ShowReadout(Readout readout, long double value, std::string_view) {
    if (readout == Readout::TotalTime) Values.TotalTimeMicroseconds = value;
  }
  void ReportFloatingPointFault(std::string_view) {}
  void OnGapExit(const GapExit& exit) {
    Values.GapTransits = exit.GapTransits;
    Values.KineticEnergyMeV = exit.KineticEnergyMeV;
    if (Peak.Takes(exit)) {
      Values.PeakEnergyMeV = exit.KineticEnergyMeV;
      Values.PeakGapTransits = exit.GapTransits;
    }
  }

 private:
  SweepPointValues& Values;
  PeakGapExit Peak;
};

}  // namespace

SweepPointValues RunSweepPointValues(const RunSettings& settings, std::stop_token stop) {
  RunSession session(settings, SessionAdvance::FrontEnd());
  SweepPointValues values{.GapTransits = None,
                          .KineticEnergyMeV = None,
                          .PeakEnergyMeV = None,
                          .PeakGapTransits = None,
                          .TotalTimeMicroseconds = None};
  PeakObserver observer(values);
  const RunResult ended = SessionAdvance::UntilEnd(session, observer, stop);
  values.Ending = ended.Ending;
  values.Steps = ended.Steps;
  if (ended.Ending != RunEnding::LeftChamber) values.TotalTimeMicroseconds = None;
  return values;
}
