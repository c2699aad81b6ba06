// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/options/runner_plan.h"

// The first line of a shard's output: what defines the runs of its sweep,
// so that a merge can tell the shards of another sweep from its own. As
// words NAME=VALUE after "# plan":
//
//   # plan version=1.1 particle=proton modes=constant,synchronous
//     voltage=1000:2000:500 field=1.50 phase=default max-steps=300000
//     shard=2/4
//
// (on one line): the runner's version, the particle, the modes in the order
// of the rows, each setting as its value or its range FROM:LAST:STEP (LAST
// the range's last point), the start phase as given ("default" where none
// is, the window's -0.2 rad), the step limit of each run and the shard. A
// setting of one machine alone stands only where that machine runs: the
// synchronous phase, synchronous-phase=30.00, after the start phase.

// The plan line of `plan`'s shard, with its line's end.
std::string SweepPlanLine(const RunnerPlan& plan);

// What a merge reads of a shard's first line, `line` without its end.
struct ShardPlan {
  // The shard it names, if it is the plan line of `plan`'s sweep.
  std::optional<SweepShard> Shard;
  // Otherwise why not: the first word that differs, both ways, or that it
  // is no plan line. Text of the line in it is shown escaped.
  std::string Difference;
};
ShardPlan ReadShardPlan(std::string_view line, const RunnerPlan& plan);
