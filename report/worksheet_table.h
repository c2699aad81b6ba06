// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/worksheet_rows.h"
#include "simulation/frequency_modes.h"

// The table of a run's gap exits as the runner writes it, and as the
// window's analysis shows, copies and saves it: a header line, a line per
// gap exit, and an end line. As CSV with ',' between the cells, or aligned
// in columns for a terminal; the cells keep the separator they were made
// with (CSV is made with '.').
namespace WorksheetTable {

inline constexpr std::string_view ColumnNames[] = {"step",
                                                   "gap_transits",
                                                   "radius_m",
                                                   "speed_1e8_m_s",
                                                   "v_over_c",
                                                   "frequency_mhz",
                                                   "kinetic_energy_mev",
                                                   "time_us",
                                                   "rf_phase_deg",
                                                   "energy_gain_mev",
                                                   "revolution_frequency_mhz"};
inline constexpr std::size_t ColumnCount = std::size(ColumnNames);

// The columns that the modulated machine's table adds after those: its
// synchronous ion's kinetic energy and the ion's energy less it.
inline constexpr std::string_view SweepColumnNames[] = {"synchronous_energy_mev", "energy_deviation_mev"};
inline constexpr std::size_t SweepColumnCount = std::size(SweepColumnNames);
// Whether a machine's table has those columns: the one whose frequency
// follows a synchronous ion of its own.
inline constexpr bool HasSweepColumns(FrequencyMode mode) { return mode == FrequencyMode::Modulated; }

// The cells of a gap exit's row, in the columns' order.
std::array<std::string, ColumnCount> Cells(const GapExitReadouts& row);
std::array<std::string, SweepColumnCount> SweepCells(const GapExitReadouts& row);

// The header line and a row's line, each ending in a newline.
std::string HeaderLine(bool csv);
std::string RowLine(const std::array<std::string, ColumnCount>& cells, bool csv);
// The same of the modulated machine, with its two columns more.
std::string SweepHeaderLine(bool csv);
std::string SweepRowLine(const std::array<std::string, ColumnCount>& cells,
                         const std::array<std::string, SweepColumnCount>& sweepCells, bool csv);

// The last line: the steps of the run, and its total time as shown if it
// reached the edge, else that it was stopped.
std::string EndLine(std::int64_t steps, const std::string* totalTime);

}  // namespace WorksheetTable
