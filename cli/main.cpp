// SPDX-License-Identifier: GPL-3.0-or-later
// synchrospiralor-cli: one run of the simulation core without the window,
// printing the readouts of every gap exit as a table or as CSV, and on
// request a picture of the run; or a sweep of runs over a range of settings.

#include <QPainter>
#include <QSize>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "cli_window.h"
#include "locale_separator.h"
#include "plot_file.h"
#include "program_state.h"
#include "run_plot.h"
#include "run_simulation.h"
#include "runner_reports.h"
#include "standard_output.h"
#include "sweep_command.h"
#include "table_text.h"
#include "termination_signals.h"
#include "worksheet_rows.h"

namespace {

constexpr std::string_view ProgramName = "synchrospiralor-cli";

constexpr std::string_view ColumnNames[] = {"step",         "gap_transits",   "radius_m",           "speed_1e8_m_s",
                                            "v_over_c",     "frequency_mhz",  "kinetic_energy_mev", "time_us",
                                            "rf_phase_deg", "energy_gain_mev"};
constexpr std::size_t ColumnCount = std::size(ColumnNames);

// Right-aligned under headers at least ten wide.
constexpr std::array<std::size_t, ColumnCount> ColumnWidths = [] {
  std::array<std::size_t, ColumnCount> widths{};
  for (std::size_t i = 0; i < ColumnCount; ++i) widths[i] = std::max<std::size_t>(ColumnNames[i].size(), 10);
  return widths;
}();

std::string Row(const std::string_view (&cells)[ColumnCount], bool csv) { return TableLine(cells, ColumnWidths, csv); }

// The mode button of each run, in the order of the runs.
std::vector<bool> RunModes(FrequencyMode mode) {
  switch (mode) {
    case FrequencyMode::Constant:
      return {false};
    case FrequencyMode::Synchronous:
      return {true};
    case FrequencyMode::Both:
      break;
  }
  return {false, true};
}

}  // namespace

int main(int argc, char** argv) {
  TerminationSignals::Install();
  const ParsedOptions parsed = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.Error) {
    PrintError(*parsed.Error);
    return 2;
  }
  StandardOutput output;
  if (!output.Failure().empty()) return WriteFailed(output);
  const CliOptions& options = parsed.Options;
  if (options.Help) return output.Write(CliUsage()) ? 0 : WriteFailed(output);
  if (options.Version) {
    const std::string version = std::string(ProgramName) + " " + SYNCHROSPIRALOR_VERSION + "\n";
    return output.Write(version) ? 0 : WriteFailed(output);
  }
  std::optional<PlotFile> plot;
  if (options.PlotPath) {
    if (const std::optional<std::string> problem = plot.emplace(*options.PlotPath).Open()) {
      PrintError(PlotError(*options.PlotPath, *problem));
      return 1;
    }
  }
  if (options.Sweep) return RunSweep(options, output, plot);

  const std::string separator = options.Csv ? std::string(".") : LocaleDecimalSeparator();
  std::vector<RunTrace> traces;
  for (const bool synchronous : RunModes(options.Mode)) {
    if (!output.Write(Row(ColumnNames, options.Csv))) return WriteFailed(output);
    ProgramState state;
    SelectSpecies(state, options.Species);
    // A row that cannot be written ends the run as a stop would: its
    // remaining rows would go nowhere.
    auto writeGapExit = [&](const GapExitReadouts& row) {
      const std::string step = std::to_string(row.Step);
      const std::string_view cells[ColumnCount] = {
          step,          row.GapTransits,   row.Radius,           row.Speed,   row.VOverC,
          row.Frequency, row.KineticEnergy, row.TimeMicroseconds, row.RfPhase, row.EnergyGain};
      if (!output.Write(Row(cells, options.Csv))) state.StopRequested = true;
    };
    RunTrace* trace = options.PlotPath ? &traces.emplace_back() : nullptr;
    CliWindow window(options, synchronous, separator, trace);
    WorksheetRows rows(separator, writeGapExit, trace);
    const RunResult result = RunSimulation(state, window, {&rows, options.MaxSteps});

    if (!output.Failure().empty()) return WriteFailed(output);
    if (result.Ending == RunEnding::FloatingPointFault) {
      PrintError(result.FaultMessage);
      return 1;
    }
    const std::string end = "# end: steps=" + std::to_string(result.Steps) +
                            (result.Ending == RunEnding::LeftChamber ? ", total_time_us=" + window.TotalTimeText()
                                                                     : std::string(", stopped")) +
                            "\n";
    if (!output.Write(end)) return WriteFailed(output);
  }

  // A table that could not be written has returned above, before the
  // picture: the picture of a run whose figures were lost is not written,
  // and a file of that name stays as it was.
  if (plot) {
    const std::optional<QByteArray> picture =
        DrawPlot(*options.PlotPath, QSize(PlotLayout::Width, PlotLayout::Height), RunPlotTitle(options),
                 [&](QPainter& painter) { DrawRunPlot(painter, options, traces); });
    return picture ? WritePlot(*plot, *options.PlotPath, *picture) : 1;
  }
  return 0;
}
