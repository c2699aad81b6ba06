// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/plot/sweep_map.h"
#include "cli/plot/sweep_plot.h"
#include "cli/sweep/sweep_point.h"

// What the picture of a sweep needs of its runs, gathered as their rows go
// out, whether a sweep runs them or a merge reads them: for a sweep of one
// setting its plot point, for a grid a number, so that a grid of any size
// keeps only one number a run.
class SweepPictureRuns {
 public:
  explicit SweepPictureRuns(const SweepPlan& plan);

  // `run` showed `result`.
  void Add(const SweepRun& run, const SweepPointResult& result);

  // The picture in the format of the plan's target, after one line on
  // standard error if it cannot be drawn.
  std::optional<QByteArray> Draw(const RunnerPlan& plan) const;

 private:
  SweptSetting First;
  std::vector<SweepPlotPoint> Points;
  std::optional<SweepMap> Map;
};
