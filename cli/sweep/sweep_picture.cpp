// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_picture.h"

#include <QPainter>
#include <QSize>

#include "cli/plot/plot_drawing.h"

SweepPictureRuns::SweepPictureRuns(const SweepPlan& plan) : First(plan.Ranges.front().Setting()) {
  if (plan.Ranges.size() > 1) Map.emplace(plan);
}

void SweepPictureRuns::Add(const SweepRun& run, const SweepPointResult& result) {
  if (Map) {
    Map->Add(run.Place, result.Ending == RunEnding::LeftChamber, result.LastEnergyMeV.value_or(0));
  } else {
    Points.push_back(PlotPointOf(First, run.Settings, result));
  }
}

std::optional<QByteArray> SweepPictureRuns::Draw(const RunnerPlan& plan) const {
  return DrawPlot(
      *plan.Plot, QSize(SweepPlotLayout::Width, SweepPlotLayout::Height), plan.Language,
      [&] { return SweepPlotTitle(plan); },
      [&](QPainter& painter) {
        if (Map) {
          DrawSweepMap(painter, plan, *Map);
        } else {
          DrawSweepPlot(painter, plan, Points);
        }
      });
}
