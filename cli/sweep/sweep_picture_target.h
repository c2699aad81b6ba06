// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "cli/options/runner_plan.h"
#include "cli/sweep/sweep_point.h"

// Where the runs of a sweep go for its picture as their rows go out, whether
// a sweep runs them or a merge reads them, and what then draws and writes
// it. The runner's pictures give one, so that the sweep's rows need nothing
// that draws.
class SweepPictureTarget {
 public:
  virtual ~SweepPictureTarget() = default;

  // `run` showed `result`.
  virtual void Add(const SweepRun& run, const SweepPointResult& result) = 0;

  // Draws the picture and writes it into its file; returns the exit status,
  // 1 after one line on standard error.
  virtual int Write() = 0;
};
