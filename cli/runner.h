// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/run/single_run.h"
#include "cli/sweep/bunch_picture_target.h"
#include "cli/sweep/sweep_picture_target.h"
#include "pictures/picture_file.h"

// How the runner makes the pictures that --plot asks for, into their file,
// which is open. The program gives the ones drawn with Qt; everything else
// the runner does, its tables and CSV above all, needs none of its drawing.
struct RunnerPictures {
  std::function<RunPictureWriter(const RunnerPlan& plan, PictureFile& file)> ForRun;
  std::function<std::unique_ptr<SweepPictureTarget>(const RunnerPlan& plan, PictureFile& file)> ForSweep;
  std::function<std::unique_ptr<BunchPictureTarget>(const RunnerPlan& plan, PictureFile& file)> ForBunch;
};

// The runner on the command line `arguments` (without the program's name):
// the plan they make, carried out, with `pictures` for --plot. Returns the
// exit status.
int RunRunner(const std::vector<std::string>& arguments, const RunnerPictures& pictures);
