// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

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

}  // namespace

std::string SweepHeader(bool csv) { return TableLine(SweepColumns::Names, Widths, csv); }

std::string SweepRow(const RunSettings& settings, const SweepPointResult& result, const std::string& separator,
                     bool csv) {
  const std::string voltage = ScaledText(settings.Positions.Voltage, Sliders::Voltage.Decimals);
  const std::string field = ScaledText(settings.Positions.Field, Sliders::Field.Decimals, separator);
  const std::string steps = std::to_string(result.Steps);
  // The start phase given, or the design's -0.2 rad in degrees.
  const std::string phase = settings.StartPhase
                                ? ScaledText(*settings.StartPhase, Sliders::StartPhase.Decimals, separator)
                                : std::string(FormatFixed(Physics::DesignStartPhase * 180 / Physics::Pi,
                                                          Sliders::StartPhase.Decimals, separator)
                                                  .View());
  const std::string_view cells[ColumnCount] = {FrequencyModes::Of(settings.Mode).RunnerName,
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
  return TableLine(cells, Widths, csv);
}
