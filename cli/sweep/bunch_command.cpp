// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/bunch_command.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/output/runner_reports.h"
#include "cli/sweep/bunch_ion.h"
#include "cli/sweep/ordered_runs.h"
#include "cli/sweep/sweep_scheduler.h"
#include "report/table_text.h"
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

}  // namespace

int RunBunch(const RunnerPlan& plan, StandardOutput& output, BunchPictureTarget* picture) {
  const BunchPlan& bunch = *plan.Bunch;
  const std::string separator = plan.Csv ? std::string(".") : LocaleDecimalSeparator();
  const auto ions = static_cast<std::size_t>(bunch.Ions);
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
    if (!output.Write(TableLine(cells, Widths, plan.Csv))) return false;
    if (picture) picture->Add(start, ion);
    return true;
  };
  if (!RunInOrder(ions, bunch.Jobs, std::move(work), {"ions", "bunch"})) return WriteFailed(output);
  const std::string fraction(
      FormatFixed(static_cast<long double>(captured) / static_cast<long double>(ions), 3, ".").View());
  if (!output.Write("# captured: " + std::to_string(captured) + " of " + std::to_string(ions) +
                    " ions reached the edge, fraction " + fraction + "\n")) {
    return WriteFailed(output);
  }

  return picture ? picture->Write() : 0;
}
