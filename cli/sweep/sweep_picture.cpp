// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_picture.h"

#include <QByteArray>
#include <QPainter>
#include <QSize>

#include "cli/output/runner_reports.h"
#include "cli/plot/plot_drawing.h"
#include "pictures/plot_style.h"

namespace {

// The run with `settings`, which sweeps `setting`, as the sweep's picture
// shows what its `result` shows.
SweepPlotPoint PlotPointOf(SweptSetting setting, const RunSettings& settings, const SweepPointResult& result) {
  return {settings.Mode, PlotStyle::ShownValue(ScaleOf(setting), *EntryOf(setting).Of(settings)), result.PeakEnergyMeV,
          result.LastEnergyMeV, result.Ending == RunEnding::LeftChamber};
}

}  // namespace

SweepPictureRuns::SweepPictureRuns(const RunnerPlan& plan, PictureFile& file)
    : Plan(plan), File(file), First(plan.Sweep->Ranges.front().Setting()) {
  if (plan.Sweep->Ranges.size() > 1) Map.emplace(*plan.Sweep);
}

void SweepPictureRuns::Add(const SweepRun& run, const SweepPointResult& result) {
  if (Map) {
    Map->Add(run.Place, result.Ending == RunEnding::LeftChamber, result.LastEnergyMeV.value_or(0));
  } else {
    Points.push_back(PlotPointOf(First, run.Settings, result));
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
