// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/output/standard_output.h"
#include "report/run_trace.h"

// What makes the picture of a single run's runs from their traces, one for
// each mode in the plan's order, and writes it; returns the exit status. The
// runner's pictures give it, so that the tables need nothing that draws.
using RunPictureWriter = std::function<int(const std::vector<RunTrace>& traces)>;

// The runs of `plan` (one setting, a run for each of its modes, one after
// the other): each run's header, the rows of its gap exits and its end line
// on `output`, then the picture of them all through `picture`, if one was
// asked for (else `picture` is empty and the runs keep no trace). Returns the
// exit status.
int RunSingle(const RunnerPlan& plan, StandardOutput& output, const RunPictureWriter& picture);
