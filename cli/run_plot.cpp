// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_plot.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "palette.h"
#include "physical_constants.h"
#include "plot_style.h"
#include "view_geometry.h"

namespace {

using namespace PlotStyle;

// The picture's own inks, and the dees as the window shows them.
const QColor ViewBackground(226, 232, 238);
const QColor DeeGrey(Palette::DeeGrey.Rgb());
const QColor BrakingFill(255, 234, 200);
const QColor BrakingInk(160, 95, 20);

// The chamber seen from above, as the window's trajectory view shows it, with
// every run's trail.
void DrawChamber(QPainter& painter, const std::vector<RunTrace>& runs) {
  const QRect area = PlotLayout::Chamber;
  painter.save();
  painter.fillRect(area, ViewBackground);
  painter.translate(area.topLeft());
  // The trail's points are pixels; a line between two of them runs through
  // their centres, and so does the chamber's centre, the point x = y = 0.
  using namespace TrajectoryGeometry;
  const QPointF centre(CentreColumn + 0.5, CentreRow + 0.5);
  constexpr double Radius = ChamberRadius;
  QPainterPath chamber;
  chamber.addEllipse(centre, Radius, Radius);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(chamber, DeeGrey);
  // The gap, |x| <= 0.02 m, inside the chamber.
  const double gapHalfWidth = static_cast<double>(Physics::GapHalfWidth) * PixelsPerMetre;
  QPainterPath gap;
  gap.addRect(QRectF(centre.x() - gapHalfWidth, 0, 2 * gapHalfWidth, area.height()));
  painter.fillPath(chamber.intersected(gap), Qt::white);
  painter.setPen(QPen(Ink, 2));
  painter.drawEllipse(centre, Radius, Radius);

  for (const RunTrace& run : runs) {
    painter.setPen(QPen(ModeColour(run.Synchronous), 1));
    for (const std::vector<TrailPoint>& points : run.Trail) {
      QPolygonF line;
      line.reserve(static_cast<qsizetype>(points.size()));
      for (const TrailPoint& point : points) line << QPointF(point.Column + 0.5, point.Row + 0.5);
      painter.drawPolyline(line);
    }
  }
  painter.restore();

  painter.save();
  painter.setPen(Ink);
  painter.setFont(Font(16));
  const QFontMetrics metrics(painter.font());
  painter.drawText(area.left(), area.top() - 10 - metrics.descent(), QStringLiteral("Bahn in der Kammer (Aufsicht)"));
  painter.setFont(Font(14));
  painter.drawText(area.left(), area.bottom() + 8 + QFontMetrics(painter.font()).ascent(),
                   QStringLiteral("Kammerradius 0,5 m, Beschleunigungsspalt weiß"));
  painter.restore();
}

void DrawLegend(QPainter& painter, const std::vector<RunTrace>& runs, int top) {
  painter.save();
  painter.setFont(Font(16));
  const QFontMetrics metrics(painter.font());
  constexpr int Swatch = 28, Gap = 8, Spacing = 36;
  int width = 0;
  for (const RunTrace& run : runs) width += Swatch + Gap + metrics.horizontalAdvance(ModeName(run.Synchronous));
  width += Spacing * static_cast<int>(runs.size() - 1);
  int left = (PlotLayout::Width - width) / 2;
  const int middle = top + metrics.height() / 2;
  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace& run : runs) {
    const QColor colour = ModeColour(run.Synchronous);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(left, middle, left + Swatch, middle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(left + Swatch / 2.0, middle), 3.0, 3.0);
    painter.setPen(Ink);
    const QString name = ModeName(run.Synchronous);
    painter.drawText(left + Swatch + Gap, top + metrics.ascent(), name);
    left += Swatch + Gap + metrics.horizontalAdvance(name) + Spacing;
  }
  painter.restore();
}

}  // namespace

QString RunPlotTitle(const CliOptions& options) {
  return QStringLiteral("%1, %2 kV, %3 T: %4")
      .arg(ParticleName(options.Species), QString::number(options.VoltageKilovolts),
           Number(options.FieldHundredths / 100.0, 2), ModesName(options.Mode));
}

void DrawRunPlot(QPainter& painter, const CliOptions& options, const std::vector<RunTrace>& runs) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);

  painter.setPen(Ink);
  painter.setFont(Font(24, true));
  const QString title = RunPlotTitle(options);
  const QFontMetrics titleMetrics(painter.font());
  painter.drawText((PlotLayout::Width - titleMetrics.horizontalAdvance(title)) / 2, 24 + titleMetrics.ascent(), title);
  if (runs.size() > 1) DrawLegend(painter, runs, 70);

  DrawChamber(painter, runs);

  double transits = 0, energy = 0;
  for (const RunTrace& run : runs) {
    for (const GapExitValues& exit : run.GapExits) {
      transits = std::max(transits, exit.GapTransits);
      energy = std::max(energy, exit.KineticEnergyMeV);
    }
  }
  const double transitStep = TickStep(transits, 10);
  const double transitMax = std::max(1.0, std::ceil(transits / transitStep)) * transitStep;
  const double energyStep = TickStep(energy, 6);
  const double energyMax = std::max(1.0, std::ceil(energy / energyStep)) * energyStep;
  const QString transitLabel = QStringLiteral("Spaltdurchgänge");

  const Chart energyChart(PlotLayout::EnergyChart, 0, transitMax, 0, energyMax);
  energyChart.DrawAxes(painter, transitStep, energyStep, transitLabel, QStringLiteral("Kinetische Energie (MeV)"));

  const Chart phaseChart(PlotLayout::PhaseChart, 0, transitMax, -180, 180);
  // The braking region, beyond 90 degrees either way, under the grid.
  painter.fillRect(QRectF(phaseChart.At(0, 180), phaseChart.At(transitMax, 90)), BrakingFill);
  painter.fillRect(QRectF(phaseChart.At(0, -90), phaseChart.At(transitMax, -180)), BrakingFill);
  phaseChart.DrawAxes(painter, transitStep, 90, transitLabel, QStringLiteral("HF-Phase (°)"));
  painter.save();
  painter.setPen(BrakingInk);
  painter.setFont(Font(14));
  const QFontMetrics metrics(painter.font());
  const QString braking = QStringLiteral("Bremsbereich");
  const int labelLeft = PlotLayout::PhaseChart.right() - 8 - metrics.horizontalAdvance(braking);
  painter.drawText(labelLeft, static_cast<int>(phaseChart.At(0, 180).y()) + 6 + metrics.ascent(), braking);
  painter.drawText(labelLeft, static_cast<int>(phaseChart.At(0, -180).y()) - 6 - metrics.descent(), braking);
  painter.restore();

  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace& run : runs) {
    std::vector<QPointF> energies, phases;
    // A phase that passes +-180 degrees continues at the other edge.
    std::vector<bool> phaseBreaks;
    for (const GapExitValues& exit : run.GapExits) {
      energies.emplace_back(exit.GapTransits, exit.KineticEnergyMeV);
      phaseBreaks.push_back(exit.PhaseLineBreaksBefore);
      phases.emplace_back(exit.GapTransits, exit.RfPhaseDegrees);
    }
    const QColor colour = ModeColour(run.Synchronous);
    energyChart.DrawLine(painter, energies, colour);
    energyChart.DrawDots(painter, energies, colour);
    phaseChart.DrawLine(painter, phases, colour, phaseBreaks);
    phaseChart.DrawDots(painter, phases, colour);
  }
  painter.restore();
}
