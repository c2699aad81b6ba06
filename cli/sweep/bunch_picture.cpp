// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/bunch_picture.h"

#include <QByteArray>
#include <QPainter>
#include <QSize>
#include <optional>

#include "cli/output/runner_reports.h"
#include "cli/plot/plot_drawing.h"

void BunchPictureIons::Add(long double startTime, const BunchIonResult& ion) {
  Ions.push_back({static_cast<double>(startTime * 1e6L), ion.KineticEnergyMeV, ion.Ending == IonEnding::Edge});
}

int BunchPictureIons::Write() {
  const std::optional<QByteArray> picture = DrawPlot(
      *Plan.Plot, QSize(BunchPlotLayout::Width, BunchPlotLayout::Height), Plan.Language,
      [&] { return BunchPlotTitle(Plan); }, [&](QPainter& painter) { DrawBunchPlot(painter, Plan, Ions); });
  return picture ? WritePlot(File, *picture) : 1;
}
