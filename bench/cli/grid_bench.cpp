// SPDX-License-Identifier: GPL-3.0-or-later
// What a grid of two swept settings achieves, measured on the runner as a
// user starts it:
//
//   cli_grid_bench [REPETITIONS]   (default 5)
//
// Cost: a grid whose second setting has one point runs exactly the runs of
// the sweep of the first setting alone; both with --jobs 1 on processor 0,
// side by side in every repetition, each first in every other, and the
// median of their ratios.
//
// Speed-up: a grid of 400 runs with --jobs 1 against one job per hardware
// thread, and, for a machine of two processors, with --jobs 1 on processor
// 0 against --jobs 2 on processors 0 and 1; medians of the side-by-side
// ratios.
//
// Memory: the peak resident size (ru_maxrss) of a grid of 100 points and of
// the whole grid of both sliders, 602,301 points, each in every mode of the
// machines' table and each run stopped after one step; with and without the
// map.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/cli/runner_process.h"
#include "bench/median.h"
#include "simulation/frequency_modes.h"

namespace {

// Protons in synchronous mode at 40 voltages, each run up to 300,000 steps.
const std::vector<std::string> LineSweep{
    "--sweep", "voltage=1025:2000:25", "--mode", "synchronous", "--max-steps", "300000", "--csv"};
const std::vector<std::string> LineAsGrid{"--sweep", "voltage=1025:2000:25", "--sweep",     "field=1.5:1.5:0.01",
                                          "--mode",  "synchronous",          "--max-steps", "300000",
                                          "--csv"};

// 200 voltages at two fields, each run up to 100,000 steps: 400 runs of
// about a thirtieth of a second.
const std::vector<std::string> SpeedGrid{"--sweep", "voltage=1005:2000:5", "--sweep",     "field=1.45:1.5:0.05",
                                         "--mode",  "synchronous",         "--max-steps", "100000",
                                         "--csv"};
constexpr double SpeedGridRuns = 400;

// The points of the small grid (10 voltages by 10 fields) and of the whole
// grid of both sliders, each run in every mode.
constexpr std::size_t SmallGridPoints = 10 * 10;
constexpr std::size_t WholeGridPoints = 2001 * 301;

bool Failed(const Finished& finished) {
  if (finished.Succeeded) return false;
  std::fprintf(stderr, "\ncli_grid_bench: a sweep failed\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const unsigned allJobs = std::max(1u, std::thread::hardware_concurrency());

  std::vector<double> lineSeconds, gridSeconds, costRatios;
  for (int i = 0; i < repetitions; ++i) {
    // Each first in every other repetition, so that a drift of the
    // machine's speed weighs on both alike.
    Finished line, grid;
    if (i % 2 == 0) {
      line = RunRunner(WithJobs(LineSweep, 1), {0});
      grid = RunRunner(WithJobs(LineAsGrid, 1), {0});
    } else {
      grid = RunRunner(WithJobs(LineAsGrid, 1), {0});
      line = RunRunner(WithJobs(LineSweep, 1), {0});
    }
    if (Failed(line) || Failed(grid)) return 1;
    lineSeconds.push_back(line.Seconds);
    gridSeconds.push_back(grid.Seconds);
    costRatios.push_back(grid.Seconds / line.Seconds);
    std::printf("repetition %d: 40 runs as a sweep %.3f s, as a grid %.3f s, ratio %.3f\n", i + 1, line.Seconds,
                grid.Seconds, costRatios.back());
    std::fflush(stdout);
  }
  std::printf("cost, medians of %d: sweep %.3f s, grid %.3f s, grid / sweep %.3f\n\n", repetitions, Median(lineSeconds),
              Median(gridSeconds), Median(costRatios));

  std::vector<double> one, all, allRatios, onePinned, twoPinned, twoRatios;
  for (int i = 0; i < repetitions; ++i) {
    const Finished single = RunRunner(WithJobs(SpeedGrid, 1));
    const Finished many = RunRunner(WithJobs(SpeedGrid, allJobs));
    const Finished singleOnZero = RunRunner(WithJobs(SpeedGrid, 1), {0});
    const Finished twoOnTwo = RunRunner(WithJobs(SpeedGrid, 2), {0, 1});
    if (Failed(single) || Failed(many) || Failed(singleOnZero) || Failed(twoOnTwo)) return 1;
    one.push_back(SpeedGridRuns / single.Seconds);
    all.push_back(SpeedGridRuns / many.Seconds);
    allRatios.push_back(single.Seconds / many.Seconds);
    onePinned.push_back(SpeedGridRuns / singleOnZero.Seconds);
    twoPinned.push_back(SpeedGridRuns / twoOnTwo.Seconds);
    twoRatios.push_back(singleOnZero.Seconds / twoOnTwo.Seconds);
    std::printf(
        "repetition %d: %.2f runs/s with 1 job, %.2f with %u (%.3f); on processor 0 %.2f, "
        "2 jobs on 0 and 1 %.2f (%.3f)\n",
        i + 1, one.back(), all.back(), allJobs, allRatios.back(), onePinned.back(), twoPinned.back(), twoRatios.back());
    std::fflush(stdout);
  }
  std::printf("speed of a 400-run grid, medians of %d:\n", repetitions);
  std::printf("  1 job %.2f runs/s, %u jobs %.2f runs/s: speed-up %.3f\n", Median(one), allJobs, Median(all),
              Median(allRatios));
  std::printf("  on processor 0, 1 job %.2f runs/s; on processors 0 and 1, 2 jobs %.2f runs/s: speed-up %.3f\n\n",
              Median(onePinned), Median(twoPinned), Median(twoRatios));

  const std::vector<std::string> small{
      "--sweep", "voltage=0:9:1", "--sweep", "field=0:0.09:0.01", "--mode", "all", "--max-steps", "1", "--csv"};
  const std::vector<std::string> whole{"--sweep", "voltage=0:2000:1", "--sweep", "field=0:3:0.01", "--mode",
                                       "all",     "--max-steps",      "1",       "--csv"};
  std::printf("peak resident size, medians of %d (kB):\n", repetitions);
  const std::size_t modes = std::size(FrequencyModes::All);
  std::printf("%-12s %10s %16s %10s\n", "", (std::to_string(SmallGridPoints * modes) + " runs").c_str(),
              (std::to_string(WholeGridPoints * modes) + " runs").c_str(), "growth");
  const std::string picture = "/tmp/cli_grid_bench.png";
  for (const bool plot : {false, true}) {
    std::vector<double> peaks[2];
    for (int i = 0; i < repetitions; ++i) {
      for (int size = 0; size < 2; ++size) {
        std::vector<std::string> arguments = size == 0 ? small : whole;
        if (plot) arguments.insert(arguments.end(), {"--plot", picture});
        const Finished finished = RunRunner(arguments);
        if (Failed(finished)) return 1;
        peaks[size].push_back(static_cast<double>(finished.PeakKilobytes));
      }
    }
    std::printf("%-12s %10.0f %16.0f %10.0f\n", plot ? "with --plot" : "rows only", Median(peaks[0]), Median(peaks[1]),
                Median(peaks[1]) - Median(peaks[0]));
  }
  std::remove(picture.c_str());
  return 0;
}
