// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot/sweep_plot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "pictures/plot_heading.h"
#include "pictures/plot_style.h"
#include "simulation/frequency_modes.h"

using namespace PlotStyle;

// The axis of a swept setting: its quantity and its unit.
QString SweepAxisLabel(const SweptSettingEntry& setting) {
  return QStringLiteral("%1 (%2)").arg(PictureText::tr(setting.Quantity.data()), UnitOf(*setting.Scale));
}

namespace {

// What a setting's value in a title is the value of, where its unit does not
// say it: the start phase, whose unit is an angle's.
QString QuantityText(const SweptSettingEntry& setting) {
  return setting.Marked ? PictureText::tr(setting.Quantity.data()) + QLatin1Char(' ') : QString();
}

// The window's own value of the swept setting, under the curves: a dashed
// line across the chart with its name at the top.
void DrawMarkedValue(QPainter& painter, const Chart& chart, const QRect& area, double value, double energyMax) {
  painter.save();
  const QPointF top = chart.At(value, energyMax);
  const QPointF bottom = chart.At(value, 0);
  painter.setPen(QPen(Ink, 1.5, Qt::DashLine));
  painter.drawLine(top, bottom);
  painter.setFont(Font(14));
  const QString name = PictureText::tr("Start des Fensters");
  const QFontMetrics metrics(painter.font());
  const double left = std::min(top.x() + 6, area.right() - 4.0 - metrics.horizontalAdvance(name));
  painter.drawText(QPointF(left, top.y() + 6 + metrics.ascent()), name);
  painter.restore();
}

}  // namespace

QString SweepPlotSubTitle(const RunnerPlan& plan) {
  QString text = PictureText::tr("je Lauf höchstens %1 Schritte").arg(Count(plan.Settings.MaxSteps));
  const SweepShard& shard = plan.Sweep->Shard;
  if (shard.Count > 1) {
    text += PictureText::tr(", Teil %1 von %2: jeder %2. Punkt").arg(shard.Index).arg(shard.Count);
  }
  return text;
}

namespace {

// The runs of one mode on one chart: their line, broken where a run has no
// value, and their dots.
void DrawMode(QPainter& painter, const Chart& chart, const std::vector<SweepPlotPoint>& points, FrequencyMode mode,
              std::optional<double> SweepPlotPoint::*energy) {
  std::vector<QPointF> values;
  std::vector<bool> breaks, hollow;
  bool gap = false;
  for (const SweepPlotPoint& point : points) {
    if (point.Mode != mode) continue;
    if (!(point.*energy)) {
      gap = true;
      continue;
    }
    breaks.push_back(gap);
    gap = false;
    values.emplace_back(point.Setting, *(point.*energy));
    hollow.push_back(!point.ReachedEdge);
  }
  const ModeStyle style = StyleOf(mode);
  chart.DrawLine(painter, values, style, breaks);
  chart.DrawDots(painter, values, style, hollow);
}

}  // namespace

// The particle, then every setting that may be swept and changes the runs,
// the swept one as its range and the others as their value, then the modes.
QString SweepPlotTitle(const RunnerPlan& plan) {
  const RunSettings& fixed = plan.Sweep->Fixed;
  QString title = Text(plan.Settings.Particle->PictureName);
  for (const SweptSettingEntry& setting : SweptSettings) {
    if (!ChangesRunsOf(setting, plan.Sweep->Modes)) continue;
    const SliderSetting& slider = *setting.Scale;
    const std::optional<std::int32_t> value = setting.Of(fixed);
    const auto swept = std::find_if(plan.Sweep->Ranges.begin(), plan.Sweep->Ranges.end(),
                                    [&setting](const SweepRange& range) { return range.Setting() == setting.Setting; });
    if (swept == plan.Sweep->Ranges.end()) {
      // A setting the runs keep at the design's is not named.
      if (value) title += QStringLiteral(", ") + QuantityText(setting) + SettingText(slider, *value);
      continue;
    }
    const SweepRange& sweep = *swept;
    title += QStringLiteral(", ") + QuantityText(setting);
    title += PictureText::tr("%1 bis %2 in Schritten von %3")
                 .arg(Number(ShownValue(slider, sweep.From()), slider.Decimals), SettingText(slider, sweep.To()),
                      SettingText(slider, sweep.Step()));
  }
  return title + QStringLiteral(": ") + ModesName(plan.Modes);
}

void DrawSweepPlot(QPainter& painter, const RunnerPlan& plan, const std::vector<SweepPlotPoint>& points) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  PlotHeading::DrawTitle(painter, SweepPlotTitle(plan), SweepPlotLayout::Width);
  PlotHeading::DrawCentred(painter, SweepPlotSubTitle(plan), Font(16), 64, SweepPlotLayout::Width);

  const std::vector<FrequencyMode>& modes = plan.Modes;
  std::vector<PlotHeading::LegendEntry> legend;
  for (const FrequencyMode mode : modes) legend.push_back({Text(FrequencyModes::Of(mode).PictureName), StyleOf(mode)});
  legend.push_back({PictureText::tr("Rand der Kammer erreicht"), InkStyle(), false, false});
  legend.push_back({PictureText::tr("Rand nicht erreicht (Schrittgrenze)"), InkStyle(), false, true});
  PlotHeading::DrawLegend(painter, legend, 100, SweepPlotLayout::Width);

  // Both charts share their scales, so that the two energies of a run compare.
  const SweepRange& sweep = plan.Sweep->Ranges.front();
  const SliderSetting& slider = ScaleOf(sweep.Setting());
  const std::int32_t beyond = EntryOf(sweep.Setting()).OpenRange ? 1 : 0;
  const double from = ShownValue(slider, sweep.From());
  const double to = ShownValue(slider, sweep.Position(sweep.PointCount() - 1));
  const double span = std::max(to - from, ShownValue(slider, sweep.Step()));
  const double settingStep = UnitOf(slider) == QStringLiteral("°") ? AngleTickStep(span, 10) : TickStep(span, 10);
  // Not beyond what the setting can be: the start phase ends at +-180, the
  // synchronous phase at 0 and 90.
  double settingMin =
      std::max(std::floor(from / settingStep + 1e-9) * settingStep, ShownValue(slider, slider.Minimum - beyond));
  double settingMax =
      std::min(std::ceil(to / settingStep - 1e-9) * settingStep, ShownValue(slider, slider.Maximum + beyond));
  if (settingMax <= settingMin) {
    settingMin = from >= 0 ? std::max(0.0, settingMin - settingStep) : settingMin - settingStep;
    settingMax = settingMin + 2 * settingStep;
  }
  double energy = 0;
  for (const SweepPlotPoint& point : points) energy = std::max({energy, point.PeakEnergyMeV.value_or(0)});
  const double energyStep = TickStep(energy, 6);
  const double energyMax = std::max(1.0, std::ceil(energy / energyStep)) * energyStep;

  const QString settingLabel = SweepAxisLabel(EntryOf(sweep.Setting()));
  const Chart peakChart(SweepPlotLayout::PeakChart, settingMin, settingMax, 0, energyMax);
  const Chart lastChart(SweepPlotLayout::LastChart, settingMin, settingMax, 0, energyMax);
  PlotHeading::DrawChartHeading(painter, SweepPlotLayout::PeakChart,
                                PictureText::tr("Höchste Energie an einem Spaltausgang"));
  peakChart.DrawAxes(painter, settingStep, energyStep, settingLabel, PictureText::tr("Kinetische Energie (MeV)"));
  PlotHeading::DrawChartHeading(painter, SweepPlotLayout::LastChart,
                                PictureText::tr("Endenergie (beim letzten Spaltausgang)"));
  lastChart.DrawAxes(painter, settingStep, energyStep, settingLabel, PictureText::tr("Kinetische Energie (MeV)"));

  if (const std::optional<double> marked = EntryOf(sweep.Setting()).Marked;
      marked && *marked >= settingMin && *marked <= settingMax) {
    for (const auto& [chart, area] :
         {std::pair(&peakChart, SweepPlotLayout::PeakChart), std::pair(&lastChart, SweepPlotLayout::LastChart)}) {
      DrawMarkedValue(painter, *chart, area, *marked, energyMax);
    }
  }

  painter.setRenderHint(QPainter::Antialiasing);
  for (const FrequencyMode mode : InDrawingOrder(modes, [](FrequencyMode mode) { return mode; })) {
    DrawMode(painter, peakChart, points, mode, &SweepPlotPoint::PeakEnergyMeV);
    DrawMode(painter, lastChart, points, mode, &SweepPlotPoint::LastEnergyMeV);
  }
  painter.restore();
}
