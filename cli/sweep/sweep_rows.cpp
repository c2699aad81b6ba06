// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/sweep/sweep_columns.h"
#include "report/table_text.h"
#include "simulation/frequency_modes.h"
#include "simulation/physical_constants.h"
#include "simulation/readout_format.h"
#include "simulation/scaled_text.h"
#include "simulation/settings_table.h"

namespace {

constexpr std::size_t ColumnCount = SweepColumns::Count;

// As the rows of one run, and wide enough for the longest mode.
constexpr std::array<std::size_t, ColumnCount> Widths = [] {
  std::array<std::size_t, ColumnCount> widths = ColumnWidths(SweepColumns::Names);
  for (const FrequencyModeEntry& mode : FrequencyModes::All) widths[0] = std::max(widths[0], mode.RunnerName.size());
  return widths;
}();

std::string_view OutcomeName(RunEnding ending) {
  switch (ending) {
    case RunEnding::LeftChamber:
      return "edge";
    case RunEnding::FloatingPointFault:
      return "fault";
    // A run stopped by an interruption gets no row; both stops end it alike.
    case RunEnding::StepLimitReached:
    case RunEnding::StopRequested:
      break;
  }
  return "limit";
}

// The settings `sweep` sweeps that not every row has, in the order of their
// columns.
std::vector<const SweptSettingEntry*> AddedSettings(const SweepPlan& sweep) {
  std::vector<const SweptSettingEntry*> added;
  for (const SweepRange& range : sweep.Ranges) {
    if (!EntryOf(range.Setting()).InEveryRow) added.push_back(&EntryOf(range.Setting()));
  }
  return added;
}

// The widths of `sweep`'s columns: those of every row's, then each added
// setting's.
std::vector<std::size_t> WidthsOf(const SweepPlan& sweep) {
  std::vector<std::size_t> widths(Widths.begin(), Widths.end());
  for (const SweptSettingEntry* setting : AddedSettings(sweep)) widths.push_back(ColumnWidth(setting->Column));
  return widths;
}

}  // namespace

std::vector<std::string_view> SweepColumnsOf(const SweepPlan& sweep) {
  std::vector<std::string_view> columns(std::begin(SweepColumns::Names), std::end(SweepColumns::Names));
  for (const SweptSettingEntry* setting : AddedSettings(sweep)) columns.push_back(setting->Column);
  return columns;
}

std::string SweepHeader(const SweepPlan& sweep, bool csv) {
  return TableLine(SweepColumnsOf(sweep), WidthsOf(sweep), csv);
}

std::string SweepRow(const SweepPlan& sweep, const RunSettings& settings, const SweepPointResult& result,
                     const std::string& separator, bool csv) {
  const std::string voltage = ScaledText(settings.Positions.Voltage, Sliders::Voltage.Decimals);
  const std::string field = ScaledText(settings.Positions.Field, Sliders::Field.Decimals, separator);
  const std::string steps = std::to_string(result.Steps);
  // The start phase given, or the design's -0.2 rad in degrees.
  const std::string phase = settings.StartPhase
                                ? ScaledText(*settings.StartPhase, Sliders::StartPhase.Decimals, separator)
                                : std::string(FormatFixed(Physics::DesignStartPhase * 180 / Physics::Pi,
                                                          Sliders::StartPhase.Decimals, separator)
                                                  .View());
  std::vector<std::string_view> cells{FrequencyModes::Of(settings.Mode).RunnerName,
                                      settings.Particle->RunnerName,
                                      voltage,
                                      field,
                                      OutcomeName(result.Ending),
                                      steps,
                                      result.GapTransits,
                                      result.KineticEnergy,
                                      result.PeakEnergy,
                                      result.PeakGapTransits,
                                      result.TotalTime,
                                      phase};
  const std::vector<const SweptSettingEntry*> added = AddedSettings(sweep);
  std::vector<std::string> addedCells;
  for (const SweptSettingEntry* setting : added) {
    addedCells.push_back(ScaledText(*setting->Of(settings), setting->Scale->Decimals, separator));
  }
  cells.insert(cells.end(), addedCells.begin(), addedCells.end());
  return TableLine(cells, WidthsOf(sweep), csv);
}
