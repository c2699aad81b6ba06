// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/plot/bunch_plot.h"
#include "cli/sweep/bunch_picture_target.h"
#include "pictures/picture_file.h"

// The picture of a bunch drawn with Qt: each ion as the picture shows it,
// then drawn in the format of the plan's target and written into its file,
// which is open.
class BunchPictureIons final : public BunchPictureTarget {
 public:
  BunchPictureIons(const RunnerPlan& plan, PictureFile& file) : Plan(plan), File(file) {}

  void Add(long double startTime, const BunchIonResult& ion) override;
  int Write() override;

 private:
  const RunnerPlan& Plan;
  PictureFile& File;
  std::vector<BunchPlotIon> Ions;
};
