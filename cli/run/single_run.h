// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options/runner_plan.h"
#include "cli/output/standard_output.h"
#include "pictures/picture_file.h"

// The runs of `plan` (one setting, a run for each of its modes, one after
// the other): each run's header, the rows of its gap exits and its end line
// on `output`, then the picture of them all into `plot`, if one was asked
// for and opened. Returns the exit status.
int RunSingle(const RunnerPlan& plan, StandardOutput& output, PictureFile* plot);
