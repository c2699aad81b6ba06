// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "cli/options/runner_plan.h"
#include "pictures/picture_file.h"
#include "report/run_trace.h"

// Draws the picture of the single run's runs of `plan` from their `traces`
// (one for each mode, in the plan's order) and writes it into `file`, which
// is open; returns the exit status, 1 after one line on standard error.
int WriteRunPicture(const RunnerPlan& plan, PictureFile& file, const std::vector<RunTrace>& traces);
