// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/plot/sweep_map.h"
#include "cli/plot/sweep_plot.h"
#include "cli/sweep/sweep_picture_target.h"
#include "cli/sweep/sweep_point.h"
#include "pictures/picture_file.h"

// The picture of a sweep drawn with Qt: what it needs of the runs, for a
// sweep of one setting their plot points, for a grid a number, so that a
// grid of any size keeps only one number a run; then drawn in the format of
// the plan's target and written into its file, which is open.
class SweepPictureRuns final : public SweepPictureTarget {
 public:
  SweepPictureRuns(const RunnerPlan& plan, PictureFile& file);

  void Add(const SweepRun& run, const SweepPointResult& result) override;
  int Write() override;

 private:
  const RunnerPlan& Plan;
  PictureFile& File;
  SweptSetting First;
  std::vector<SweepPlotPoint> Points;
  std::optional<SweepMap> Map;
};
