// SPDX-License-Identifier: GPL-3.0-or-later
// What `synchrospiralor-cli --sweep` achieves, measured on the runner as a
// user starts it:
//
//   cli_sweep_bench [REPETITIONS]   (default 5)
//
// Speed: runs per second of one sweep with --jobs 1 and with one job per
// hardware thread, each repetition running them one after the other, so
// that all see the same load of the machine; medians, and the median of the
// repetitions' speed-ups. The processors of a shared virtual machine need
// not be equally fast, so --jobs 1 also runs once on each processor alone,
// and the speed-up is also given against the mean of those.
//
// Memory: the peak resident size (ru_maxrss) of a runner whose sweep has 10
// runs and of one with the most runs a sweep can have, 4002 (2001 voltages
// in both modes), each run stopped after one step; with and without the
// picture.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/cli/runner_process.h"
#include "bench/median.h"

namespace {

// Protons in synchronous mode at 40 voltages, each run 300,000 steps or up
// to the edge: a run takes about a tenth of a second, and the runs share
// evenly between 1, 2, 4 or 8 jobs.
const std::vector<std::string> SpeedSweep{
    "--sweep", "voltage=1025:2000:25", "--mode", "synchronous", "--max-steps", "300000", "--csv"};
constexpr double SpeedSweepRuns = 40;

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const unsigned allJobs = std::max(1u, std::thread::hardware_concurrency());

  std::vector<double> oneJob, all, speedUps, speedUpsOverCpus;
  std::vector<std::vector<double>> onCpu(allJobs);
  for (int i = 0; i < repetitions; ++i) {
    const Finished one = RunRunner(WithJobs(SpeedSweep, 1));
    const Finished many = RunRunner(WithJobs(SpeedSweep, allJobs));
    double cpuMean = 0;
    bool succeeded = one.Succeeded && many.Succeeded;
    std::printf("repetition %d: %.2f runs/s with 1 job, %.2f with %u; 1 job on processor", i + 1,
                SpeedSweepRuns / one.Seconds, SpeedSweepRuns / many.Seconds, allJobs);
    for (unsigned cpu = 0; cpu < allJobs; ++cpu) {
      const Finished pinned = RunRunner(WithJobs(SpeedSweep, 1), {static_cast<int>(cpu)});
      succeeded = succeeded && pinned.Succeeded;
      onCpu[cpu].push_back(SpeedSweepRuns / pinned.Seconds);
      cpuMean += onCpu[cpu].back() / allJobs;
      std::printf(" %u: %.2f", cpu, onCpu[cpu].back());
    }
    if (!succeeded) {
      std::fprintf(stderr, "\ncli_sweep_bench: a sweep failed\n");
      return 1;
    }
    oneJob.push_back(SpeedSweepRuns / one.Seconds);
    all.push_back(SpeedSweepRuns / many.Seconds);
    speedUps.push_back(one.Seconds / many.Seconds);
    speedUpsOverCpus.push_back(all.back() / cpuMean);
    std::printf("; speed-up %.3f, over the processors' mean %.3f\n", speedUps.back(), speedUpsOverCpus.back());
    std::fflush(stdout);
  }
  std::printf("\nspeed, medians of %d:\n", repetitions);
  std::printf("  1 job: %.2f runs/s", Median(oneJob));
  for (unsigned cpu = 0; cpu < allJobs; ++cpu) std::printf(", on processor %u alone %.2f", cpu, Median(onCpu[cpu]));
  std::printf("\n  %u jobs: %.2f runs/s\n", allJobs, Median(all));
  std::printf("  speed-up %.3f, over the processors' mean %.3f\n", Median(speedUps), Median(speedUpsOverCpus));

  const std::vector<std::string> small{"--sweep", "voltage=0:9:1", "--max-steps", "1", "--csv"};
  const std::vector<std::string> large{"--sweep", "voltage=0:2000:1", "--mode", "both", "--max-steps", "1", "--csv"};
  std::printf("\npeak resident size, medians of %d (kB):\n", repetitions);
  std::printf("%-12s %10s %12s %10s\n", "", "10 runs", "4002 runs", "growth");
  const std::string picture = "/tmp/cli_sweep_bench.png";
  for (const bool plot : {false, true}) {
    std::vector<double> peaks[2];
    for (int i = 0; i < repetitions; ++i) {
      for (int size = 0; size < 2; ++size) {
        std::vector<std::string> arguments = size == 0 ? small : large;
        if (plot) arguments.insert(arguments.end(), {"--plot", picture});
        const Finished finished = RunRunner(arguments);
        if (!finished.Succeeded) {
          std::fprintf(stderr, "cli_sweep_bench: a sweep failed\n");
          return 1;
        }
        peaks[size].push_back(static_cast<double>(finished.PeakKilobytes));
      }
    }
    std::printf("%-12s %10.0f %12.0f %10.0f\n", plot ? "with --plot" : "rows only", Median(peaks[0]), Median(peaks[1]),
                Median(peaks[1]) - Median(peaks[0]));
  }
  std::remove(picture.c_str());
  return 0;
}
