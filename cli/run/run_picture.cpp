// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_picture.h"

#include <QPainter>
#include <QSize>
#include <optional>

#include "cli/output/runner_reports.h"
#include "cli/plot/plot_drawing.h"
#include "pictures/run_plot.h"

int WriteRunPicture(const RunnerPlan& plan, PictureFile& file, const std::vector<RunTrace>& traces) {
  const std::optional<QByteArray> picture = DrawPlot(
      *plan.Plot, QSize(PlotLayout::Width, PlotLayout::Height), plan.Language,
      [&] { return RunPlotTitle(plan.Settings, plan.Modes); },
      [&](QPainter& painter) { DrawRunPlot(painter, plan.Settings, plan.Modes, traces); });
  return picture ? WritePlot(file, *picture) : 1;
}
