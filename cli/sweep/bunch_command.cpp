// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/bunch_command.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/output/runner_reports.h"
#include "cli/sweep/bunch_ion.h"
#include "cli/sweep/sweep_progress.h"
#include "cli/sweep/sweep_scheduler.h"
#include "report/table_text.h"
#include "report/termination_signals.h"
#include "simulation/readout_format.h"
#include "translations/locale_separator.h"

namespace {

constexpr std::string_view ColumnNames[] = {"start_time_us",      "ending",       "end_time_us",
                                            "kinetic_energy_mev", "gap_transits", "steps"};
constexpr std::size_t ColumnCount = std::size(ColumnNames);
constexpr std::array<std::size_t, ColumnCount> Widths = ColumnWidths(ColumnNames);
// The times to a tenth of a nanosecond.
constexpr int TimeDecimals = 4;

std::string_view EndingName(IonEnding ending) {
  switch (ending) {
    case IonEnding::Edge:
      return "edge";
    case IonEnding::Lost:
      return "lost";
    case IonEnding::Fault:
      return "fault";
    case IonEnding::Limit:
      break;
  }
  return "limit";
}

std::string Microseconds(long double seconds, const std::string& separator) {
  return std::string(FormatFixed(seconds * 1e6L, TimeDecimals, separator).View());
}

int JobsOf(const BunchPlan& bunch) {
  if (bunch.Jobs > 0) return bunch.Jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int RunBunch(const RunnerPlan& plan, StandardOutput& output, BunchPictureTarget* picture) {
  const BunchPlan& bunch = *plan.Bunch;
  const std::string separator = plan.Csv ? std::string(".") : LocaleDecimalSeparator();
  const auto ions = static_cast<std::size_t>(bunch.Ions);
  SweepProgress progress(ions);
  if (!output.Write(TableLine(ColumnNames, Widths, plan.Csv))) return WriteFailed(output);

  // Each ion's run writes its own place, which its delivery reads once the
  // scheduler has handed it over; the scheduler's own result is not needed.
  std::vector<BunchIonResult> results(ions);
  std::size_t captured = 0;
  SweepWork work;
  work.Compute = [&](std::size_t index, std::stop_token stop) {
    results[index] =
        RunBunchIon(plan.Settings, bunch.StartTime(static_cast<std::int32_t>(index)), separator, std::move(stop));
    return SweepPointResult{};
  };
  work.Deliver = [&](std::size_t index, const SweepPointResult&) {
    const BunchIonResult& ion = results[index];
    const long double start = bunch.StartTime(static_cast<std::int32_t>(index));
    if (ion.Ending == IonEnding::Edge) ++captured;
    const std::string startText = Microseconds(start, separator);
    const std::string endText = Microseconds(ion.EndTime, separator);
    const std::string steps = std::to_string(ion.Steps);
    const std::string_view cells[ColumnCount] = {startText,         EndingName(ion.Ending), endText,
                                                 ion.KineticEnergy, ion.GapTransits,        steps};
    progress.MakeRoomForOutput();
    if (!output.Write(TableLine(cells, Widths, plan.Csv))) return false;
    if (picture) picture->Add(start, ion);
    return true;
  };
  work.Tick = [&](std::size_t done) { progress.Update(done); };
  work.Interrupted = [] { return TerminationSignals::Arrived(); };
  work.FewerThreads = [&](std::size_t started, std::size_t wanted, const std::string& reason) {
    PrintError(started == 0
                   ? "no thread for the ions could start (" + reason + "); the bunch runs them one after the other"
                   : "only " + std::to_string(started) + " of " + std::to_string(wanted) +
                         " threads for the ions could start (" + reason + "); the bunch runs on those");
  };
  SweepEnding ending;
  {
    const TerminationSignals::Deferred deferred;
    ending = RunSweepInOrder(ions, JobsOf(bunch), work);
  }
  progress.Erase();
  if (ending == SweepEnding::DeliveryFailed) return WriteFailed(output);
  if (ending == SweepEnding::Interrupted || TerminationSignals::Arrived()) TerminationSignals::EndProgram();
  const std::string fraction(
      FormatFixed(static_cast<long double>(captured) / static_cast<long double>(ions), 3, ".").View());
  if (!output.Write("# captured: " + std::to_string(captured) + " of " + std::to_string(ions) +
                    " ions reached the edge, fraction " + fraction + "\n")) {
    return WriteFailed(output);
  }

  return picture ? picture->Write() : 0;
}
