// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options/runner_plan.h"
#include "cli/output/standard_output.h"
#include "cli/sweep/sweep_picture_target.h"

// The sweep of `plan` (whose Sweep is set): its header and rows on `output`,
// then its picture through `picture` if one was asked for (else null).
// Returns the exit status; ends the program by a terminating signal that
// interrupts it.
int RunSweep(const RunnerPlan& plan, StandardOutput& output, SweepPictureTarget* picture);
