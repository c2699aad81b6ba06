// synchrospiralor-cli: one run of the simulation core without the window,
// printing the readouts of every gap exit as a table or as CSV, and on
// request a picture of the run.

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "cli_window.h"
#include "locale_separator.h"
#include "program_state.h"
#include "run_plot.h"
#include "run_simulation.h"
#include "step_limited_window.h"

namespace {

constexpr std::string_view ProgramName = "synchrospiralor-cli";

constexpr std::string_view ColumnNames[] = {"step",         "gap_transits",   "radius_m",           "speed_1e8_m_s",
                                            "v_over_c",     "frequency_mhz",  "kinetic_energy_mev", "time_us",
                                            "rf_phase_deg", "energy_gain_mev"};
constexpr std::size_t ColumnCount = std::size(ColumnNames);

// Width on the terminal: UTF-8 code points (the separator may be one of several bytes).
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

void WriteRow(const std::string_view (&cells)[ColumnCount], bool csv) {
  std::string line;
  for (std::size_t i = 0; i < ColumnCount; ++i) {
    if (csv) {
      if (i > 0) line += ',';
    } else {
      // Right-aligned under headers at least ten wide, two spaces apart.
      const std::size_t width = std::max<std::size_t>(ColumnNames[i].size(), 10);
      if (i > 0) line += "  ";
      line.append(width - std::min(width, DisplayWidth(cells[i])), ' ');
    }
    line += cells[i];
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

void PrintError(std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(ProgramName.size()), ProgramName.data(),
               static_cast<int>(message.size()), message.data());
}

std::string PlotError(const std::string& path, const std::string& reason) {
  return "cannot write the plot '" + path + "': " + reason;
}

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
  const ParsedOptions parsed = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.Error) {
    PrintError(*parsed.Error);
    return 2;
  }
  const CliOptions& options = parsed.Options;
  if (options.Help) {
    std::fputs(CliUsage().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("%.*s %s\n", static_cast<int>(ProgramName.size()), ProgramName.data(), SYNCHROSPIRALOR_VERSION);
    return 0;
  }
  if (options.PlotPath) {
    if (const std::optional<std::string> problem = PlotFileProblem(*options.PlotPath)) {
      PrintError(PlotError(*options.PlotPath, *problem));
      return 1;
    }
  }

  const std::string separator = options.Csv ? std::string(".") : LocaleDecimalSeparator();
  auto writeGapExit = [&](const GapExitReadouts& row) {
    const std::string step = std::to_string(row.Step);
    const std::string_view cells[ColumnCount] = {step,        row.GapTransits, row.Radius,        row.Speed,
                                                 row.VOverC,  row.Frequency,   row.KineticEnergy, row.TimeMicroseconds,
                                                 row.RfPhase, row.EnergyGain};
    WriteRow(cells, options.Csv);
  };
  std::vector<RunTrace> traces;
  for (const bool synchronous : RunModes(options.Mode)) {
    WriteRow(ColumnNames, options.Csv);
    ProgramState state;
    SelectSpecies(state, options.Species);
    RunTrace* trace = options.PlotPath ? &traces.emplace_back() : nullptr;
    CliWindow window(options, synchronous, state, separator, writeGapExit, trace);
    if (options.MaxSteps > 0) {
      StepLimitedWindow limited(window, state, options.MaxSteps);
      RunSimulation(state, limited);
    } else {
      RunSimulation(state, window);
    }

    if (!window.Fault().empty()) {
      std::fflush(stdout);
      PrintError(window.Fault());
      return 1;
    }
    if (window.TotalTimeShown()) {
      std::printf("# end: steps=%lld, total_time_us=%s\n", static_cast<long long>(window.Steps()),
                  window.Text(ReadoutField::Edit5).c_str());
    } else {
      std::printf("# end: steps=%lld, stopped\n", static_cast<long long>(window.Steps()));
    }
  }

  if (options.PlotPath) {
    std::fflush(stdout);
    const std::unique_ptr<QGuiApplication> toolkit = StartToolkitForPlot();
    if (const std::optional<std::string> problem = SavePng(DrawRunPlot(options, traces), *options.PlotPath)) {
      PrintError(PlotError(*options.PlotPath, *problem));
      return 1;
    }
  }
  return 0;
}
