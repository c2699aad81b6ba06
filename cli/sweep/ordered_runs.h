// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/sweep/sweep_scheduler.h"

// What the runner's commands of many runs (a sweep, a bunch) share around
// their runs: the threads, the progress line, the terminating signals.

// How a command's messages name its runs and itself: "runs" and "sweep".
struct RunsNamed {
  std::string_view Runs;
  std::string_view Command;
};

// Runs the `count` runs of `work`, its Compute and Deliver set, on `jobs`
// threads (0: one per hardware thread), delivering them in their order, with
// the progress line on a terminal, which is taken away before each delivery
// and at the end, and a line on standard error where fewer threads start. A
// terminating signal stops the runs and, once they have stopped, ends the
// program. False where a delivery failed.
bool RunInOrder(std::size_t count, int jobs, SweepWork work, RunsNamed named);
