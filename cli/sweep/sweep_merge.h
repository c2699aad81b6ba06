// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options/runner_plan.h"
#include "cli/output/standard_output.h"
#include "cli/sweep/sweep_picture_target.h"

// The merge of a sweep's shards (plan.MergeFiles, the CSV that the shards of
// the sweep of `plan` wrote), each read once and closed before the next:
// each file must begin with the plan line of this sweep (another version,
// particle, mode, setting, start phase as given or step limit is another
// sweep's) and the sweep's header, and hold its rows in the sweep's order,
// only points of its shard, every cell in the runner's format; every point
// of the plan must stand in exactly one row, with the plan's settings
// written as the sweep writes them. Then the rows go to `output` in the
// order of the whole sweep, byte for byte what the sweep in one process
// writes, and its picture through `picture` if one was asked for (else
// null). Otherwise each problem is one line on standard error, naming the
// files and the first points concerned (a missing or cut-off shard, a point
// twice, a row of another sweep, a bad cell by its line and column), and
// nothing is written. Returns the exit status.
int RunMerge(const RunnerPlan& plan, StandardOutput& output, SweepPictureTarget* picture);
