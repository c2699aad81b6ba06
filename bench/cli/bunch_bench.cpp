// SPDX-License-Identifier: GPL-3.0-or-later
// What `synchrospiralor-cli --bunch` achieves on many threads, measured on
// the runner as a user starts it:
//
//   cli_bunch_bench [IONS] [REPETITIONS] [JOBS]   (default 100, 3, 8)
//
// A bunch of IONS protons in the modulated machine at 20 kV, started over
// 0 to 2 us, with --jobs 1 and with --jobs JOBS in each repetition, one after
// the other, so that both see the same load of the machine: the wall times,
// their medians and the median of the repetitions' speed-ups, with the load
// averages over one minute (as uptime gives them) before and after each
// bunch. The ions captured, some two fifths and the first ones, run to the
// edge, some 7.2e7 steps each; those lost run until they have slipped out
// of step and fallen twice the bucket's half-height behind, 1.3e7 to 6e7
// steps, fewer the later they start, so the last ions even out the jobs'
// ends.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/cli/runner_process.h"
#include "bench/median.h"

namespace {

double LoadAverage() {
  double load = 0;
  return getloadavg(&load, 1) == 1 ? load : -1;
}

// One bunch on `jobs` threads; its wall time, or a negative one if it failed.
double TimedBunch(int ions, unsigned jobs) {
  const double before = LoadAverage();
  const Finished finished = RunRunner(WithJobs(
      {"--mode", "modulated", "--voltage", "20", "--bunch", std::to_string(ions), "--start-times", "0:2", "--csv"},
      jobs));
  std::printf("  --jobs %u: %.2f s, load %.2f before and %.2f after\n", jobs, finished.Seconds, before, LoadAverage());
  std::fflush(stdout);
  return finished.Succeeded ? finished.Seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int ions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const auto jobs = static_cast<unsigned>(argc > 3 ? std::max(2, std::atoi(argv[3])) : 8);

  std::vector<double> one, many, speedUps;
  for (int i = 0; i < repetitions; ++i) {
    std::printf("repetition %d, %d ions:\n", i + 1, ions);
    const double single = TimedBunch(ions, 1);
    const double parallel = TimedBunch(ions, jobs);
    if (single < 0 || parallel < 0) {
      std::fprintf(stderr, "cli_bunch_bench: a bunch failed\n");
      return 1;
    }
    one.push_back(single);
    many.push_back(parallel);
    speedUps.push_back(single / parallel);
    std::printf("  speed-up %.3f\n", speedUps.back());
  }
  std::printf("\nmedians of %d: --jobs 1 %.2f s, --jobs %u %.2f s, speed-up %.3f\n", repetitions, Median(one), jobs,
              Median(many), Median(speedUps));
  return 0;
}
