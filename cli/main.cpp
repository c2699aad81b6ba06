// SPDX-License-Identifier: GPL-3.0-or-later
// synchrospiralor-cli: one run of the simulation core without the window,
// printing the readouts of every gap exit as a table or as CSV, and on
// request a picture of the run; or a sweep of runs over a range of settings
// or the grid of two; or the merge of a sweep's shards, or the plan line
// they begin with.
// The command line is read into a plan, which the run or the sweep carries
// out; the pictures are drawn with Qt, which only they need.

#include <memory>
#include <string>
#include <vector>

#include "cli/run/run_picture.h"
#include "cli/runner.h"
#include "cli/sweep/bunch_picture.h"
#include "cli/sweep/sweep_picture.h"
#include "report/termination_signals.h"

int main(int argc, char** argv) {
  TerminationSignals::Install();
  const RunnerPictures drawn{
      .ForRun = [](const RunnerPlan& plan, PictureFile& file) -> RunPictureWriter {
        return [&plan, &file](const std::vector<RunTrace>& traces) { return WriteRunPicture(plan, file, traces); };
      },
      .ForSweep = [](const RunnerPlan& plan, PictureFile& file) -> std::unique_ptr<SweepPictureTarget> {
        return std::make_unique<SweepPictureRuns>(plan, file);
      },
      .ForBunch = [](const RunnerPlan& plan, PictureFile& file) -> std::unique_ptr<BunchPictureTarget> {
        return std::make_unique<BunchPictureIons>(plan, file);
      },
  };
  return RunRunner(std::vector<std::string>(argv + 1, argv + argc), drawn);
}
