// SPDX-License-Identifier: GPL-3.0-or-later
// What `synchrospiralor-cli --plot` adds to its runs: the check of the file,
// starting the toolkit, drawing the picture and writing the PNG, for full
// runs of protons at the start-up settings (800 kV, 1.50 T, pace 1000) in
// each mode of the machines' table, in the runner's `both` (the constant and
// the synchronous run) and in all of them. Drawing includes the PNG
// encoding, writing is the file alone. Prints medians:
//
//   cli_plot_bench [FOLDER]   (the pictures go to FOLDER, by default /tmp)
//
// Each measurement is a process of its own, forked from this one after the
// runs, because the runner starts the toolkit and loads its fonts once per
// picture: the first picture of a process is the one that counts.

#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPainter>
#include <QSize>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/median.h"
#include "cli/options/runner_plan.h"
#include "cli/output/program_name.h"
#include "cli/plot/plot_toolkit.h"
#include "cli/run/session_runs.h"
#include "pictures/picture_encoding.h"
#include "pictures/picture_file.h"
#include "pictures/run_plot.h"
#include "report/run_trace.h"
#include "report/worksheet_rows.h"
#include "simulation/frequency_modes.h"
#include "simulation/run_session.h"

namespace {

constexpr int Repetitions = 7;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

RunTrace RecordRun(const RunSettings& settings, FrequencyMode mode, double& seconds) {
  RunSettings run = settings;
  run.Mode = mode;
  RunTrace trace;
  trace.Mode = mode;
  // The modulated machine's phase plane draws its bucket, as the runner's does.
  trace.Bucket =
      BucketOf(*settings.Particle, settings.Positions.Voltage, settings.Positions.Voltage, settings.SynchronousPhase);
  WorksheetRows rows(".", nullptr, &trace);
  const Clock::time_point start = Clock::now();
  RunSession session(run, {.DecimalSeparator = ".", .Draws = true});
  for (;;) {
    const RunEvents& events = session.Advance(SessionRuns::SingleRunBudget);
    for (const RecordedGapExit& exit : events.GapExits) rows.OnGapExit(exit.View());
    SessionRuns::KeepTrail(events, trace);
    if (events.At == SessionPoint::End) break;
  }
  seconds = SecondsSince(start);
  return trace;
}

// The stages of one picture, in seconds: check, toolkit start, drawing, writing.
using Stages = std::array<double, 4>;

// In a child process: the picture as the runner makes it after its runs.
[[noreturn]] void MeasureInChild(const RunSettings& settings, const std::string& path,
                                 const std::vector<RunTrace>& runs, int pipe) {
  Stages stages{};
  std::vector<FrequencyMode> modes;
  for (const RunTrace& run : runs) modes.push_back(run.Mode);
  Clock::time_point start = Clock::now();
  PictureFile file(path, ProgramName);
  const bool writable = !file.Open();
  stages[0] = SecondsSince(start);
  start = Clock::now();
  const std::unique_ptr<QGuiApplication> toolkit =
      StartToolkitForPlot([](const std::string& reason) { std::fprintf(stderr, "toolkit: %s\n", reason.c_str()); });
  stages[1] = SecondsSince(start);
  start = Clock::now();
  const std::optional<QByteArray> png = EncodePicture(
      PictureFormat::Png, QSize(PlotLayout::Width, PlotLayout::Height), RunPlotTitle(settings, modes),
      QStringLiteral("cli_plot_bench"), [&](QPainter& painter) { DrawRunPlot(painter, settings, modes, runs); });
  stages[2] = SecondsSince(start);
  start = Clock::now();
  const bool saved = writable && png && !file.Write(*png);
  stages[3] = SecondsSince(start);
  const bool written = saved && write(pipe, stages.data(), sizeof stages) == static_cast<ssize_t>(sizeof stages);
  _exit(written ? 0 : 1);
}

bool Measure(const RunSettings& settings, const std::string& path, const std::vector<RunTrace>& runs,
             std::vector<Stages>& measured) {
  int pipes[2];
  if (pipe(pipes) != 0) return false;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(pipes[0]);
    MeasureInChild(settings, path, runs, pipes[1]);
  }
  close(pipes[1]);
  Stages stages{};
  const bool read = ::read(pipes[0], stages.data(), sizeof stages) == static_cast<ssize_t>(sizeof stages);
  close(pipes[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  measured.push_back(stages);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  RunSettings settings;
  struct Scenario {
    std::string Name;
    std::vector<RunTrace> Runs;
  };
  std::vector<Scenario> scenarios;
  Scenario every{"all", {}};
  std::printf("runs (once each, for reference):");
  for (const FrequencyModeEntry& mode : FrequencyModes::All) {
    double seconds = 0;
    const RunTrace& trace = every.Runs.emplace_back(RecordRun(settings, mode.Mode, seconds));
    scenarios.push_back({std::string(mode.RunnerName), {trace}});
    std::printf(" %s %.2f s", std::string(mode.RunnerName).c_str(), seconds);
  }
  std::printf("\n");
  auto runOf = [&every](FrequencyMode mode) {
    return *std::find_if(every.Runs.begin(), every.Runs.end(),
                         [mode](const RunTrace& run) { return run.Mode == mode; });
  };
  scenarios.push_back({"both", {runOf(FrequencyMode::Constant), runOf(FrequencyMode::Synchronous)}});
  scenarios.push_back(std::move(every));
  std::printf("median of %d processes, ms:\n", Repetitions);
  std::printf("%-12s %8s %8s %8s %8s %8s %12s\n", "mode", "check", "start", "draw", "write", "total", "trail points");

  for (const Scenario& scenario : scenarios) {
    const std::string path = folder + "/cli_plot_bench_" + scenario.Name + ".png";
    std::vector<Stages> measured;
    for (int i = 0; i < Repetitions; ++i) {
      if (!Measure(settings, path, scenario.Runs, measured)) {
        std::fprintf(stderr, "cli_plot_bench: the picture %s could not be made\n", path.c_str());
        return 1;
      }
    }
    std::size_t points = 0;
    for (const RunTrace& run : scenario.Runs) {
      for (const std::vector<TrailPoint>& line : run.Trail) points += line.size();
    }
    std::vector<double> stage[4], totals;
    for (const Stages& s : measured) {
      for (std::size_t j = 0; j < s.size(); ++j) stage[j].push_back(s[j] * 1e3);
      totals.push_back((s[0] + s[1] + s[2] + s[3]) * 1e3);
    }
    std::printf("%-12s %8.1f %8.1f %8.1f %8.1f %8.1f %12zu\n", scenario.Name.c_str(), Median(stage[0]),
                Median(stage[1]), Median(stage[2]), Median(stage[3]), Median(totals), points);
  }
  return 0;
}
