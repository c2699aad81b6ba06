// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_picture.h"

#include <QByteArray>
#include <QPainter>
#include <QSize>

#include "cli/output/runner_reports.h"
#include "cli/plot/plot_drawing.h"
#include "pictures/plot_style.h"

namespace {

// The run of `point`, which sweeps `setting`, as the sweep's picture shows
// what its `result` shows.
SweepPlotPoint PlotPointOf(SweptSetting setting, const SweepPoint& point, const SweepPointResult& result) {
  return {point.Mode, PlotStyle::ShownValue(ScaleOf(setting), *EntryOf(setting).Of(point)), result.PeakEnergyMeV,
          result.LastEnergyMeV, result.Ending == RunEnding::LeftChamber};
}

}  // namespace

SweepPictureRuns::SweepPictureRuns(const RunnerPlan& plan, PictureFile& file)
    : Plan(plan), File(file), First(plan.Sweep->Ranges.front().Setting()) {
  if (plan.Sweep->Ranges.size() > 1) Map.emplace(*plan.Sweep);
}

void SweepPictureRuns::Add(const SweepPoint& point, std::int64_t wholeIndex, const SweepPointResult& result) {
  if (Map) {
    Map->Add(wholeIndex, result.Ending == RunEnding::LeftChamber, result.LastEnergyMeV.value_or(0));
  } else {
    Points.push_back(PlotPointOf(First, point, result));
  }
}

int SweepPictureRuns::Write() {
  const std::optional<QByteArray> picture = DrawPlot(
      *Plan.Plot, QSize(SweepPlotLayout::Width, SweepPlotLayout::Height), Plan.Language,
      [&] { return SweepPlotTitle(Plan); },
      [&](QPainter& painter) {
        if (Map) {
          DrawSweepMap(painter, Plan, *Map);
        } else {
          DrawSweepPlot(painter, Plan, Points);
        }
      });
  return picture ? WritePlot(File, *picture) : 1;
}
