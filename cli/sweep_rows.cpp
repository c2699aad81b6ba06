// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "table_text.h"

namespace {

// The order must match the cells that SweepRow builds; ColumnWidths and TableLine pair them up by
// index.
constexpr std::string_view ColumnNames[] = {
    "mode",         "particle",           "voltage_kv",      "field_t",           "outcome",      "steps",
    "gap_transits", "kinetic_energy_mev", "peak_energy_mev", "peak_gap_transits", "total_time_us"};
constexpr std::size_t ColumnCount = std::size(ColumnNames);

constexpr std::string_view ConstantName = "constant";
constexpr std::string_view SynchronousName = "synchronous";

// Right-aligned under headers at least ten wide, as the rows of one run,
// and wide enough for the longest mode.
constexpr std::array<std::size_t, ColumnCount> ColumnWidths = [] {
  std::array<std::size_t, ColumnCount> widths{};
  // Each column is as wide as its name but at least 10: "steps" gets 10, "kinetic_energy_mev" 18.
  for (std::size_t i = 0; i < ColumnCount; ++i) widths[i] = std::max<std::size_t>(ColumnNames[i].size(), 10);
  // "synchronous" is longer than "mode", so the first column gets 11.
  widths[0] = std::max(widths[0], std::max(ConstantName.size(), SynchronousName.size()));
  return widths;
}();

std::string_view SpeciesName(const ParticleSpecies& species) {
  // The species is recognised by its rest mass alone; any mass other than a deuteron's or an
  // alpha's is named proton.
  if (species.RestMass == Species::Deuteron.RestMass) return "deuteron";
  if (species.RestMass == Species::Alpha.RestMass) return "alpha";
  return "proton";
}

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
  // Also reached for a step limit, so a stopped run and one that hit the step limit both read
  // "limit".
  return "limit";
}

// Tesla * 100 as tesla with two decimals, exactly.
std::string FieldText(std::int32_t hundredths, const std::string& separator) {
  // 250 gives "2", separator, "50"; 5 gives fraction "5", padded to "05", hence "0.05" with '.'.
  const std::string fraction = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + separator + (fraction.size() < 2 ? "0" : "") + fraction;
}

}  // namespace

// Uses the same widths as every row, so aligned output lines up under the header.
std::string SweepHeader(bool csv) { return TableLine(ColumnNames, ColumnWidths, csv); }

std::string SweepRow(const ParticleSpecies& species, const SweepPoint& point, const SweepPointResult& result,
                     const std::string& separator, bool csv) {
  // These strings are kept as locals because the cells below are only string_views into them and
  // must outlive the TableLine call.
  const std::string voltage = std::to_string(point.VoltageKilovolts);
  const std::string field = FieldText(point.FieldHundredths, separator);
  const std::string steps = std::to_string(result.Steps);
  const std::string_view cells[ColumnCount] = {point.Synchronous ? SynchronousName : ConstantName,
                                               SpeciesName(species),
                                               voltage,
                                               field,
                                               OutcomeName(result.Ending),
                                               steps,
                                               result.GapTransits,
                                               result.KineticEnergy,
                                               result.PeakEnergy,
                                               result.PeakGapTransits,
                                               result.TotalTime};
  return TableLine(cells, ColumnWidths, csv);
}
