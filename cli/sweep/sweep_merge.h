// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options/runner_plan.h"
#include "cli/output/standard_output.h"
#include "pictures/picture_file.h"

// The merge of a sweep's shards (plan.MergeFiles, the CSV that the shards of
// the sweep of `plan` wrote): each file must begin with the sweep's header
// and hold its rows in the sweep's order, and every point of the plan must
// stand in exactly one row, with the plan's settings written as the sweep
// writes them. Then the rows go to `output` in the order of the whole sweep,
// byte for byte what the sweep in one process writes, and its picture into
// `plot` if one was asked for. Otherwise each problem is one line on
// standard error, naming the files and the first points concerned (a
// missing or cut-off shard, a point twice, a row of another sweep), and
// nothing is written. Returns the exit status.
int RunMerge(const RunnerPlan& plan, StandardOutput& output, PictureFile* plot);
