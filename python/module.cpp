// SPDX-License-Identifier: GPL-3.0-or-later
// synchrospiralor._core: the simulation core's runs and sweeps for Python.
// The settings come as the runner's options and are read by its own table,
// so that a setting means, and is refused with, what it means to the
// runner; the values go back as numpy arrays at full precision, in long
// double or, on request, in double. The runs go on threads of their own
// while the calling thread, without the interpreter's lock, waits and
// looks for an interruption and reports progress.

#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/options/sweep_plan.h"
#include "cli/sweep/sweep_columns.h"
#include "python/gap_exit_columns.h"
#include "python/parallel_runs.h"
#include "python/session_advance.h"
#include "python/settings_reading.h"
#include "python/sweep_point_values.h"
#include "report/worksheet_table.h"
#include "simulation/frequency_modes.h"
#include "simulation/physical_constants.h"
#include "simulation/program_state.h"
#include "simulation/run_session.h"
#include "simulation/settings_table.h"

namespace py = pybind11;

namespace {

// How a run ended, as the module names it.
std::string_view EndingName(RunEnding ending) {
  switch (ending) {
    case RunEnding::LeftChamber:
      return "edge";
    case RunEnding::StepLimitReached:
      return "limit";
    case RunEnding::StopRequested:
      return "stopped";
    case RunEnding::FloatingPointFault:
      break;
  }
  return "fault";
}

// A sweep's outcome, as its rows name it: a stop other than the step
// limit's interrupts the sweep, which then gives no rows.
std::string_view OutcomeName(RunEnding ending) {
  return ending == RunEnding::StopRequested ? EndingName(RunEnding::StepLimitReached) : EndingName(ending);
}

// The values as an array of the type asked for.
py::array RealArray(std::span<const long double> values, bool extended) {
  if (extended) return py::array_t<long double>(static_cast<py::ssize_t>(values.size()), values.data());
  py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
  std::transform(values.begin(), values.end(), array.mutable_data(),
                 [](long double v) { return static_cast<double>(v); });
  return array;
}

py::object Real(long double value, bool extended) {
  if (extended) return py::array_t<long double>(1, &value)[py::int_(0)];
  return py::float_(static_cast<double>(value));
}

// Runs `count` runs on `jobs` threads without the interpreter's lock, which
// the calling thread takes only to look for an interruption and to call
// `progress` (done, count) at first and whenever more are done. An interruption or an
// exception of `progress` stops the runs and is raised once they have
// stopped.
void RunReleased(std::size_t count, int jobs, const std::function<void(std::size_t, std::stop_token)>& run,
                 const std::optional<py::function>& progress) {
  std::exception_ptr failure;
  // None reported yet: the first tick reports even no run done.
  std::optional<std::size_t> reported;
  {
    const py::gil_scoped_release released;
    RunInParallel(count, jobs, run, [&](std::size_t done) {
      const py::gil_scoped_acquire acquired;
      try {
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        if (progress && done != reported) {
          reported = done;
          (*progress)(done, count);
        }
        return true;
      } catch (...) {
        failure = std::current_exception();
        return false;
      }
    });
  }
  if (failure) std::rethrow_exception(failure);
}

int JobsOf(const SweepPlan& sweep) {
  if (sweep.Jobs > 0) return sweep.Jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

long double StartPhaseDegrees(const std::optional<std::int32_t>& hundredths) {
  return hundredths ? static_cast<long double>(*hundredths) / 100 : Physics::DesignStartPhase * 180 / Physics::Pi;
}

// The settings a run was made with, as the tables show them.
py::dict SettingsOf(const RunSettings& settings, bool extended) {
  py::dict shown;
  shown["particle"] = std::string(settings.Particle->RunnerName);
  shown["voltage_kv"] = settings.Positions.Voltage;
  shown["field_t"] = Real(Sliders::MagneticField(settings.Positions.Field), extended);
  shown["mode"] = std::string(FrequencyModes::Of(settings.Mode).RunnerName);
  shown["start_phase_deg"] = Real(StartPhaseDegrees(settings.StartPhase), extended);
  shown["max_steps"] = settings.MaxSteps > 0 ? py::object(py::int_(settings.MaxSteps)) : py::object(py::none());
  return shown;
}

// One run: its gap exits in the runner's columns and how it ended.
py::dict Run(const std::vector<std::string>& arguments, bool extended) {
  const RunnerPlan plan = ReadRunArguments(arguments);
  RunSettings settings = plan.Settings;
  settings.Mode = plan.Modes.front();
  GapExitColumns columns;
  RunResult result;
  long double totalTime = 0;
  RunReleased(
      1, 1,
      [&](std::size_t, std::stop_token stop) {
        RunSession session(settings, SessionAdvance::FrontEnd());
        GapExitRecorder recorder(columns);
        result = SessionAdvance::UntilEnd(session, recorder, stop);
        totalTime = recorder.TotalTimeMicroseconds();
      },
      std::nullopt);

  py::dict values;
  values[py::str(std::string(WorksheetTable::ColumnNames[0]))] =
      py::array_t<std::int64_t>(static_cast<py::ssize_t>(columns.Steps.size()), columns.Steps.data());
  for (std::size_t i = 0; i < GapExitColumns::ValueCount; ++i) {
    values[py::str(std::string(GapExitColumns::ValueName(i)))] = RealArray(columns.Values[i], extended);
  }
  py::dict attributes = SettingsOf(settings, extended);
  attributes["ending"] = std::string(EndingName(result.Ending));
  attributes["steps"] = result.Steps;
  attributes["total_time_us"] =
      result.Ending == RunEnding::LeftChamber ? Real(totalTime, extended) : py::object(py::none());
  attributes["fault"] = result.Ending == RunEnding::FloatingPointFault
                            ? py::object(py::str(std::string(result.FaultMessage)))
                            : py::object(py::none());
  py::dict run;
  run["columns"] = values;
  run["attrs"] = attributes;
  return run;
}

// A sweep or grid: one row per run, in the runner's order and columns. The
// words of the mode and outcome columns come as codes into the lists of
// their words.
py::dict Sweep(const std::vector<std::string>& arguments, bool extended, std::optional<py::function> progress) {
  const RunnerPlan plan = ReadSweepArguments(arguments);
  const SweepPlan& sweep = *plan.Sweep;
  const std::size_t count = sweep.RunCount();
  std::vector<SweepPointValues> rows(count);
  RunReleased(
      count, JobsOf(sweep),
      [&](std::size_t run, std::stop_token stop) {
        rows[run] = RunSweepPointValues(sweep.Run(run).Settings, std::move(stop));
      },
      progress);

  std::vector<std::int8_t> modes(count), outcomes(count);
  std::vector<std::int32_t> voltages(count);
  std::vector<std::int64_t> steps(count);
  constexpr std::size_t RealColumns = 7;
  std::array<std::vector<long double>, RealColumns> reals;
  for (std::vector<long double>& column : reals) column.resize(count);
  const std::vector<std::string_view> outcomeWords{OutcomeName(RunEnding::LeftChamber),
                                                   OutcomeName(RunEnding::StepLimitReached),
                                                   OutcomeName(RunEnding::FloatingPointFault)};
  for (std::size_t run = 0; run < count; ++run) {
    const RunSettings point = sweep.Run(run).Settings;
    const SweepPointValues& row = rows[run];
    modes[run] = static_cast<std::int8_t>(point.Mode);
    outcomes[run] = static_cast<std::int8_t>(
        std::find(outcomeWords.begin(), outcomeWords.end(), OutcomeName(row.Ending)) - outcomeWords.begin());
    voltages[run] = point.Positions.Voltage;
    steps[run] = row.Steps;
    reals[0][run] = Sliders::MagneticField(point.Positions.Field);
    reals[1][run] = row.GapTransits;
    reals[2][run] = row.KineticEnergyMeV;
    reals[3][run] = row.PeakEnergyMeV;
    reals[4][run] = row.PeakGapTransits;
    reals[5][run] = row.TotalTimeMicroseconds;
    reals[6][run] = StartPhaseDegrees(point.StartPhase);
  }
  auto name = [](std::size_t column) { return py::str(std::string(SweepColumns::Names[column])); };
  auto integers = [](const auto& column) {
    using Value = typename std::decay_t<decltype(column)>::value_type;
    return py::array_t<Value>(static_cast<py::ssize_t>(column.size()), column.data());
  };
  py::dict values;
  values[name(0)] = integers(modes);
  values[name(1)] = py::str(std::string(plan.Settings.Particle->RunnerName));
  values[name(2)] = integers(voltages);
  values[name(3)] = RealArray(reals[0], extended);
  values[name(4)] = integers(outcomes);
  values[name(5)] = integers(steps);
  for (std::size_t i = 1; i < RealColumns; ++i) values[name(5 + i)] = RealArray(reals[i], extended);

  std::vector<std::string> modeWords, outcomeList(outcomeWords.begin(), outcomeWords.end());
  for (const FrequencyModeEntry& mode : FrequencyModes::All) modeWords.emplace_back(mode.RunnerName);
  py::dict sweepResult;
  sweepResult["columns"] = values;
  sweepResult["mode_words"] = modeWords;
  sweepResult["outcome_words"] = outcomeList;
  sweepResult["rows"] = count;
  return sweepResult;
}

py::dict Particles() {
  py::dict particles;
  for (const ParticleSpecies* species : Species::All) {
    ProgramState state;
    SelectSpecies(state, *species);
    py::dict row;
    row["rest_mass_kg"] = Real(species->RestMass, true);
    row["charge_c"] = Real(species->Charge, true);
    row["charge_e"] = Real(species->Charge / Physics::ElementaryCharge, true);
    // The rest energy as the run keeps it, a double, in the unit of its
    // kinetic energy readout.
    row["rest_energy_mev"] = Real(state.RestEnergy / Physics::MeVDivisor, true);
    row["label"] = std::string(species->PictureName);
    particles[py::str(std::string(species->RunnerName))] = row;
  }
  return particles;
}

}  // namespace

PYBIND11_MODULE(_core, module) {
  module.doc() = "The simulation core of SynchroSpiralor; use the package synchrospiralor.";
  py::register_exception<SettingRefused>(module, "SettingRefused", PyExc_ValueError);
  module.def("run", &Run, py::arg("arguments"), py::arg("extended"));
  module.def("sweep", &Sweep, py::arg("arguments"), py::arg("extended"), py::arg("progress"));

  std::vector<std::string> runColumns(std::begin(WorksheetTable::ColumnNames), std::end(WorksheetTable::ColumnNames));
  module.attr("RUN_COLUMNS") = runColumns;
  std::vector<std::string> sweepColumns(std::begin(SweepColumns::Names), std::end(SweepColumns::Names));
  module.attr("SWEEP_COLUMNS") = sweepColumns;
  std::vector<std::string> modes;
  py::dict modeLabels, modeColours;
  for (const FrequencyModeEntry& mode : FrequencyModes::All) {
    const std::string word(mode.RunnerName);
    modes.push_back(word);
    // As the runner's German pictures name and draw each machine.
    modeLabels[py::str(word)] = std::string(mode.PictureName);
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(mode.Ink.Rgb & 0xffffffu));
    modeColours[py::str(word)] = std::string(colour);
  }
  module.attr("MODES") = modes;
  module.attr("MODE_LABELS") = modeLabels;
  module.attr("MODE_COLOURS") = modeColours;
  module.attr("PARTICLES") = Particles();
  // The window's settings at start-up, the defaults of the calls.
  module.attr("START_VOLTAGE_KV") = Sliders::Voltage.StartPosition;
  module.attr("START_FIELD_T") = static_cast<double>(Sliders::MagneticField(Sliders::Field.StartPosition));
  module.attr("START_PARTICLE") = std::string(Species::All.front()->RunnerName);
  module.attr("SYNCHRONOUS_MODE") = std::string(FrequencyModes::Of(FrequencyMode::Synchronous).RunnerName);
}
