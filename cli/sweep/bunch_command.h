// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options/runner_plan.h"
#include "cli/output/standard_output.h"
#include "cli/sweep/bunch_picture_target.h"

// The bunch of `plan` (whose Bunch is set): its header, one row per ion in
// the order of their starts and the captured fraction on `output`, then its
// picture through `picture` if one was asked for (else null). Returns the
// exit status; ends the program by a terminating signal that interrupts it.
int RunBunch(const RunnerPlan& plan, StandardOutput& output, BunchPictureTarget* picture);
