// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_plot.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "plot_style.h"

namespace {

using namespace PlotStyle;

// Field positions are hundredths of a tesla: 150 is 1.5 T.
constexpr double SettingsPerTesla = 100;

bool SweepsVoltage(const CliOptions& options) { return options.Sweep->Setting == SweptSetting::Voltage; }

// A setting of the swept slider as the picture names it.
QString SettingText(const CliOptions& options, std::int32_t position) {
  // A field position of 150 becomes Number(1.5, 2) followed by " T"; a voltage of 100 becomes "100
  // kV".
  return SweepsVoltage(options) ? QStringLiteral("%1 kV").arg(position)
                                : QStringLiteral("%1 T").arg(Number(position / SettingsPerTesla, 2));
}

QString SubTitle(const CliOptions& options) {
  QLocale german(QLocale::German);
  // German grouping applies only to the step limit; a shard is named only when there is more than
  // one.
  QString text = QStringLiteral("je Lauf höchstens %1 Schritte").arg(german.toString(options.MaxSteps));
  if (options.Shard.Count > 1) {
    text += QStringLiteral(", Teil %1 von %2: jeder %2. Punkt").arg(options.Shard.Index).arg(options.Shard.Count);
  }
  return text;
}

// The modes' colours, and what a filled and a hollow dot say.
void DrawLegend(QPainter& painter, const std::vector<bool>& modes, int top) {
  // Saved and restored so that the legend's font, pen, brush and antialiasing do not reach the
  // charts drawn after it.
  painter.save();
  painter.setFont(Font(16));
  const QFontMetrics metrics(painter.font());
  constexpr int Swatch = 28, Gap = 8, Spacing = 36;
  struct Entry {
    QString Name;
    QColor Colour;
    bool Line, Hollow;
  };
  std::vector<Entry> entries;
  for (const bool synchronous : modes) entries.push_back({ModeName(synchronous), ModeColour(synchronous), true, false});
  entries.push_back({QStringLiteral("Rand der Kammer erreicht"), Ink, false, false});
  entries.push_back({QStringLiteral("Rand nicht erreicht (Schrittgrenze)"), Ink, false, true});
  int width = 0;
  // The total width is summed first to centre the row: 28 for a mode's line swatch or 8 for a lone
  // dot, then the gap and the text, with Spacing only between entries, hence size() - 1.
  for (const Entry& entry : entries) width += (entry.Line ? Swatch : 8) + Gap + metrics.horizontalAdvance(entry.Name);
  width += Spacing * static_cast<int>(entries.size() - 1);
  int left = (SweepPlotLayout::Width - width) / 2;
  // Swatches and dots sit on the vertical middle of the text line, whose baseline is top + ascent.
  const int middle = top + metrics.height() / 2;
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Entry& entry : entries) {
    const int swatch = entry.Line ? Swatch : 8;
    // Mode entries get a line with a filled dot in its middle; the edge entry is a filled dot
    // alone, and the limit entry a white-filled ring, matching the dots DrawMode draws.
    if (entry.Line) {
      painter.setPen(QPen(entry.Colour, 2));
      painter.drawLine(left, middle, left + Swatch, middle);
    }
    if (entry.Hollow) {
      painter.setPen(QPen(entry.Colour, 1.5));
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(left + swatch / 2.0, middle), 3.5, 3.5);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(entry.Colour);
      painter.drawEllipse(QPointF(left + swatch / 2.0, middle), 3.0, 3.0);
    }
    painter.setPen(Ink);
    painter.drawText(left + swatch + Gap, top + metrics.ascent(), entry.Name);
    left += swatch + Gap + metrics.horizontalAdvance(entry.Name) + Spacing;
  }
  painter.restore();
}

void DrawHeading(QPainter& painter, const QRect& chart, const QString& text) {
  painter.save();
  painter.setPen(Ink);
  painter.setFont(Font(18, true));
  // The baseline sits 12 pixels plus the descent above the chart, so the lowest strokes clear the
  // chart by 12 pixels.
  painter.drawText(chart.left(), chart.top() - 12 - QFontMetrics(painter.font()).descent(), text);
  painter.restore();
}

// The runs of one mode on one chart: their line, broken where a run has no
// value, and their dots.
void DrawMode(QPainter& painter, const Chart& chart, const std::vector<SweepPlotPoint>& points, bool synchronous,
              std::optional<double> SweepPlotPoint::*energy) {
  std::vector<QPointF> values;
  std::vector<bool> breaks, hollow;
  bool gap = false;
  // Points arrive in row order, by mode and then by setting, so filtering by mode leaves the
  // line's values in ascending setting order.
  for (const SweepPlotPoint& point : points) {
    if (point.Synchronous != synchronous) continue;
    // A run without this energy is skipped but marks a gap: with runs at 10, 20 (none) and 30 kV,
    // the value for 30 gets break true, and the line is not drawn across 20.
    if (!(point.*energy)) {
      gap = true;
      continue;
    }
    breaks.push_back(gap);
    gap = false;
    values.emplace_back(point.Setting, *(point.*energy));
    // values, breaks and hollow stay parallel, one entry per run that has the energy; a hollow dot
    // marks a run that did not reach the edge.
    hollow.push_back(!point.ReachedEdge);
  }
  const QColor colour = ModeColour(synchronous);
  chart.DrawLine(painter, values, colour, breaks);
  chart.DrawDots(painter, values, colour, hollow);
}

}  // namespace

QString SweepPlotTitle(const CliOptions& options) {
  const SweepRange& sweep = *options.Sweep;
  // The unit is cut from the start of the range, so "100 kV" gives "100 bis 200 kV in Schritten
  // von 10 kV".
  const QString range = QStringLiteral("%1 bis %2 in Schritten von %3")
                            .arg(SettingText(options, sweep.From).section(QLatin1Char(' '), 0, 0),
                                 SettingText(options, sweep.To), SettingText(options, sweep.Step));
  const QString fixed = SweepsVoltage(options)
                            ? QStringLiteral("%1 T").arg(Number(options.FieldHundredths / SettingsPerTesla, 2))
                            : QStringLiteral("%1 kV").arg(options.VoltageKilovolts);
  // The range and the fixed setting appear in the same order either way, voltage before field.
  return SweepsVoltage(options) ? QStringLiteral("%1, %2, %3: %4")
                                      .arg(ParticleName(options.Species), range, fixed, ModesName(options.Mode))
                                : QStringLiteral("%1, %2, %3: %4")
                                      .arg(ParticleName(options.Species), fixed, range, ModesName(options.Mode));
}

void DrawSweepPlot(QPainter& painter, const CliOptions& options, const std::vector<SweepPlotPoint>& points) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Ink);
  painter.setFont(Font(24, true));
  const QString title = SweepPlotTitle(options);
  const QFontMetrics titleMetrics(painter.font());
  // Each line is centred horizontally: the title's top at 24 pixels, the subtitle's at 64, and the
  // legend starts at 100.
  painter.drawText((SweepPlotLayout::Width - titleMetrics.horizontalAdvance(title)) / 2, 24 + titleMetrics.ascent(),
                   title);
  painter.setFont(Font(16));
  const QString subTitle = SubTitle(options);
  const QFontMetrics subMetrics(painter.font());
  painter.drawText((SweepPlotLayout::Width - subMetrics.horizontalAdvance(subTitle)) / 2, 64 + subMetrics.ascent(),
                   subTitle);

  // Same modes in the same order as the rows, so legend entries and line colours agree.
  std::vector<bool> modes;
  if (options.Mode != FrequencyMode::Synchronous) modes.push_back(false);
  if (options.Mode != FrequencyMode::Constant) modes.push_back(true);
  DrawLegend(painter, modes, 100);

  // Both charts share their scales, so that the two energies of a run compare.
  const bool voltage = SweepsVoltage(options);
  const double scale = voltage ? 1 : SettingsPerTesla;
  const SweepRange& sweep = *options.Sweep;
  // The axis ends at the last point swept, Position(PointCount() - 1), rather than at sweep.To.
  const double from = sweep.From / scale, to = sweep.Position(sweep.PointCount() - 1) / scale;
  // For a single point the span is zero, so one sweep step stands in for it as the span TickStep
  // is given.
  const double settingStep = TickStep(std::max(to - from, sweep.Step / scale), 10);
  // The 1e-9 keeps a value already on a tick from rounding outwards: 1.2 / 0.2 is
  // 5.999999999999999 in double, whose floor without it would put the axis start at 1.0 instead of
  // 1.2.
  double settingMin = std::floor(from / settingStep + 1e-9) * settingStep;
  double settingMax = std::ceil(to / settingStep - 1e-9) * settingStep;
  // When both ends fall on the same tick, the axis is widened to two ticks that start one tick
  // lower, but never below 0.
  if (settingMax <= settingMin) {
    settingMin = std::max(0.0, settingMin - settingStep);
    settingMax = settingMin + 2 * settingStep;
  }
  double energy = 0;
  // Only peak energies are scanned: the observer keeps the peak at or above every energy it shows,
  // the last one included, so this maximum covers the last-energy chart too; missing values count
  // as 0.
  for (const SweepPlotPoint& point : points) energy = std::max({energy, point.PeakEnergyMeV.value_or(0)});
  const double energyStep = TickStep(energy, 6);
  // At least one energyStep high, so the axis keeps a height even when no run showed an energy.
  const double energyMax = std::max(1.0, std::ceil(energy / energyStep)) * energyStep;

  const QString settingLabel =
      voltage ? QStringLiteral("Beschleunigungsspannung (kV)") : QStringLiteral("Magnetfeld (T)");
  // Both charts get the same setting and energy ranges, so the same run lands at the same place on
  // each.
  const Chart peakChart(SweepPlotLayout::PeakChart, settingMin, settingMax, 0, energyMax);
  const Chart lastChart(SweepPlotLayout::LastChart, settingMin, settingMax, 0, energyMax);
  DrawHeading(painter, SweepPlotLayout::PeakChart, QStringLiteral("Höchste Energie an einem Spaltausgang"));
  peakChart.DrawAxes(painter, settingStep, energyStep, settingLabel, QStringLiteral("Kinetische Energie (MeV)"));
  DrawHeading(painter, SweepPlotLayout::LastChart, QStringLiteral("Energie am Ende: beim letzten Spaltausgang"));
  lastChart.DrawAxes(painter, settingStep, energyStep, settingLabel, QStringLiteral("Kinetische Energie (MeV)"));

  // Antialiasing is switched on only now, for the lines and dots, after the axes and text are
  // drawn.
  painter.setRenderHint(QPainter::Antialiasing);
  for (const bool synchronous : modes) {
    DrawMode(painter, peakChart, points, synchronous, &SweepPlotPoint::PeakEnergyMeV);
    DrawMode(painter, lastChart, points, synchronous, &SweepPlotPoint::LastEnergyMeV);
  }
  painter.restore();
}
