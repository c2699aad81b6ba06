// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/run_charts.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "pictures/plot_style.h"
#include "simulation/phase_stability.h"

namespace {

using namespace PlotStyle;

const QColor BrakingFill(255, 234, 200);
const QColor BrakingInk(160, 95, 20);
// The ion's own revolution frequency, beside the voltage's in the mode's ink.
const ModeStyle RevolutionStyle{QColor(90, 90, 90), Qt::DotLine, 2, false, 2.5, 0};

// The modulated machine's synchronous ion and phase, and its separatrix.
const ModeStyle SynchronousStyle{QColor(90, 90, 90), Qt::DashLine, 2, false, 2.5, 0};

QString TransitLabel() { return PictureText::tr("Spaltdurchgänge"); }

// The name of a line the chart draws in `style`, with a piece of the line
// before it, in the upper left corner of `area`, where neither the ion's
// rising energy nor its phase plane's points go; on the chart's ground, so
// that a bar or a grid line under it leaves it readable.
void NameInCorner(QPainter& painter, const QRect& area, const ModeStyle& style, const QString& name) {
  painter.save();
  painter.setFont(Font(14));
  const QFontMetrics metrics(painter.font());
  constexpr int Inset = 4, Padding = 3, Swatch = 26, SwatchGap = 8;
  const QRect ground(area.left() + Inset, area.top() + Inset,
                     Padding + Swatch + SwatchGap + metrics.horizontalAdvance(name) + Padding,
                     metrics.height() + 2 * Padding);
  painter.fillRect(ground, Qt::white);
  const int middle = ground.center().y();
  painter.setPen(QPen(style.Colour, style.LineWidth, style.Line, Qt::FlatCap));
  painter.drawLine(ground.left() + Padding, middle, ground.left() + Padding + Swatch, middle);
  painter.setPen(style.Colour);
  painter.drawText(ground.left() + Padding + Swatch + SwatchGap, middle + metrics.capHeight() / 2, name);
  painter.restore();
}

// A round maximum for values up to `highest`, in round steps.
void RoundUp(double highest, int most, double& max, double& step) {
  step = TickStep(highest, most);
  max = std::max(1.0, std::ceil(highest / step)) * step;
}

// `colour` lightened for bars behind the lines.
QColor Tint(QColor colour) {
  colour.setAlphaF(0.35f);
  return colour;
}

// The axis on the right of `area` for values from `low` to `high`.
void DrawRightAxis(QPainter& painter, const QRect& area, double low, double high, double step, const QColor& ink,
                   const QString& label) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(Font(14));
  const QFontMetrics metrics(painter.font());
  const int decimals = DecimalsOf(step);
  for (int i = static_cast<int>(std::ceil(low / step - 1e-9)); i * step <= high + step * 1e-9; ++i) {
    const double value = i * step;
    const int row = static_cast<int>(std::lround(area.bottom() - (value - low) / (high - low) * area.height()));
    painter.setPen(ink);
    painter.drawLine(area.right(), row, area.right() + 5, row);
    painter.drawText(area.right() + 9, row + metrics.capHeight() / 2, Number(value, decimals));
  }
  painter.setFont(LabelFont(label, area.height()));
  const QFontMetrics labelMetrics(painter.font());
  painter.translate(area.right() + 66, area.center().y() - labelMetrics.horizontalAdvance(label) / 2);
  painter.rotate(90);
  painter.drawText(0, 0, label);
  painter.restore();
}

// The energy each crossing gained, as bars from the zero of an axis at the
// right, in a tint of the run's colour.
void DrawGainBars(QPainter& painter, const QRect& area, const RunTrace& run, const RunCharts::Scales& scales) {
  double lowest = 0, highest = 0;
  for (const GapExitValues& exit : run.GapExits) {
    lowest = std::min(lowest, exit.EnergyGainMeV);
    highest = std::max(highest, exit.EnergyGainMeV);
  }
  const double step = TickStep(std::max(highest - lowest, 1e-3), 5);
  const double high = std::max(step, std::ceil(highest / step - 1e-9) * step);
  const double low = std::min(0.0, std::floor(lowest / step + 1e-9) * step);
  const Chart gain(area, 0, scales.TransitMax, low, high);
  const ModeStyle style = StyleOf(run.Mode);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Tint(style.Colour));
  // Each bar as wide as a half turn leaves it, at least a pixel.
  const double width = std::max(1.0, 0.6 * area.width() / std::max(1.0, 2 * scales.TransitMax));
  for (const GapExitValues& exit : run.GapExits) {
    const QPointF top = gain.At(exit.GapTransits, exit.EnergyGainMeV);
    const QPointF zero = gain.At(exit.GapTransits, 0);
    painter.drawRect(QRectF(top.x() - width / 2, std::min(top.y(), zero.y()), width, std::fabs(zero.y() - top.y())));
  }
  painter.restore();
  DrawRightAxis(painter, area, low, high, step, style.Colour.darker(130), PictureText::tr("Gewinn je Durchgang (MeV)"));
}

}  // namespace

namespace RunCharts {

Scales ScalesOf(const std::vector<const RunTrace*>& runs, int transitParts, int energyParts) {
  double transits = 0, energy = 0;
  for (const RunTrace* run : runs) {
    for (const GapExitValues& exit : run->GapExits) {
      transits = std::max(transits, exit.GapTransits);
      energy = std::max(energy, exit.KineticEnergyMeV);
    }
  }
  Scales scales;
  RoundUp(transits, transitParts, scales.TransitMax, scales.TransitStep);
  RoundUp(energy, energyParts, scales.EnergyMax, scales.EnergyStep);
  return scales;
}

void DrawEnergy(QPainter& painter, const QRect& area, const std::vector<const RunTrace*>& runs, const Scales& scales,
                EnergyGain gain) {
  painter.save();
  // The bars beneath the grid and the energies.
  if (gain == EnergyGain::Shown) {
    for (const RunTrace* run : runs) DrawGainBars(painter, area, *run, scales);
  }
  const Chart chart(area, 0, scales.TransitMax, 0, scales.EnergyMax);
  chart.DrawAxes(painter, scales.TransitStep, scales.EnergyStep, TransitLabel(),
                 PictureText::tr("Kinetische Energie (MeV)"));
  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace* run : InDrawingOrder(runs, [](const RunTrace* run) { return run->Mode; })) {
    std::vector<QPointF> energies;
    for (const GapExitValues& exit : run->GapExits) energies.emplace_back(exit.GapTransits, exit.KineticEnergyMeV);
    const ModeStyle style = StyleOf(run->Mode);
    chart.DrawLine(painter, energies, style);
    chart.DrawDots(painter, energies, style);
  }
  // The modulated machine's synchronous ion, E_s - E0, beside the ion's.
  for (const RunTrace* run : runs) {
    if (run->Mode != FrequencyMode::Modulated || run->GapExits.empty()) continue;
    std::vector<QPointF> synchronous;
    for (const GapExitValues& exit : run->GapExits)
      synchronous.emplace_back(exit.GapTransits, exit.SynchronousEnergyMeV);
    chart.DrawLine(painter, synchronous, SynchronousStyle);
    NameInCorner(painter, area, SynchronousStyle, PictureText::tr("synchrones Teilchen"));
  }
  painter.restore();
}

void DrawPhase(QPainter& painter, const QRect& area, const std::vector<const RunTrace*>& runs, const Scales& scales,
               BrakingLabels labels) {
  painter.save();
  const Chart chart(area, 0, scales.TransitMax, -180, 180);
  // The braking region, beyond 90 degrees either way, under the grid.
  painter.fillRect(QRectF(chart.At(0, 180), chart.At(scales.TransitMax, 90)), BrakingFill);
  painter.fillRect(QRectF(chart.At(0, -90), chart.At(scales.TransitMax, -180)), BrakingFill);
  chart.DrawAxes(painter, scales.TransitStep, 90, TransitLabel(), PictureText::tr("HF-Phase (°)"));
  const auto drawLabels = [&] {
    painter.save();
    painter.setPen(BrakingInk);
    painter.setFont(Font(14));
    const QFontMetrics metrics(painter.font());
    const QString braking = PictureText::tr("Bremsbereich");
    const int labelLeft = area.right() - 8 - metrics.horizontalAdvance(braking);
    const int baselines[] = {static_cast<int>(chart.At(0, 180).y()) + 6 + metrics.ascent(),
                             static_cast<int>(chart.At(0, -180).y()) - 6 - metrics.descent()};
    for (const int baseline : baselines) {
      if (labels == BrakingLabels::OverLines) {
        painter.fillRect(QRect(labelLeft - 3, baseline - metrics.ascent() - 1, metrics.horizontalAdvance(braking) + 6,
                               metrics.height() + 2),
                         BrakingFill);
      }
      painter.drawText(labelLeft, baseline, braking);
    }
    painter.restore();
  };
  if (labels == BrakingLabels::BeneathLines) drawLabels();

  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace* run : InDrawingOrder(runs, [](const RunTrace* run) { return run->Mode; })) {
    std::vector<QPointF> phases;
    // A phase that passes +-180 degrees continues at the other edge.
    std::vector<bool> breaks;
    for (const GapExitValues& exit : run->GapExits) {
      phases.emplace_back(exit.GapTransits, exit.RfPhaseDegrees);
      breaks.push_back(exit.PhaseLineBreaksBefore);
    }
    const ModeStyle style = StyleOf(run->Mode);
    chart.DrawLine(painter, phases, style, breaks);
    chart.DrawDots(painter, phases, style);
  }
  // The modulated machine's synchronous phase, about which its ions swing,
  // named in the margin at the line's end, where no point of a run lies.
  for (const RunTrace* run : runs) {
    if (run->Mode != FrequencyMode::Modulated) continue;
    const double phase = run->Bucket.SynchronousPhaseDegrees;
    chart.DrawLine(painter, {QPointF(0, phase), QPointF(scales.TransitMax, phase)}, SynchronousStyle);
    painter.save();
    painter.setPen(SynchronousStyle.Colour);
    painter.setFont(Font(14));
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPointF(area.right() + 6, chart.At(0, phase).y() + metrics.capHeight() / 2.0),
                     QStringLiteral("φₛ"));
    painter.restore();
  }
  if (labels == BrakingLabels::OverLines) drawLabels();
  painter.restore();
}

void DrawPhasePlane(QPainter& painter, const QRect& area, const RunTrace& run, int deviationParts) {
  // The bucket of the voltage now, about the synchronous ion of the last
  // gap exit; see phase_stability.h for H and how its phase is the
  // program's. All in MeV and degrees here.
  constexpr double Degree = 3.14159265358979323846 / 180;
  const SweepBucket& bucket = run.Bucket;
  const double synchronousEnergy =
      bucket.RestEnergyMeV + (run.GapExits.empty() ? 0 : run.GapExits.back().SynchronousEnergyMeV);
  const std::optional<long double> phaseNow = SynchronousPhaseAt(bucket.StartChargeVoltageMeV, bucket.ChargeVoltageMeV,
                                                                 bucket.SynchronousPhaseDegrees * Degree);
  std::vector<QPointF> upper, lower;
  if (phaseNow) {
    const auto deviationAt = [&](long double phase) {
      return SeparatrixDeviation(phase, synchronousEnergy, bucket.ChargeVoltageMeV, *phaseNow);
    };
    constexpr int Samples = 720;
    constexpr long double SampleStep = 2 * Physics::Pi / Samples;
    // The unstable point, the curve's sharp end.
    upper.emplace_back(static_cast<double>(-*phaseNow / Degree), 0);
    lower.emplace_back(static_cast<double>(-*phaseNow / Degree), 0);
    for (int i = 0; i <= Samples; ++i) {
      const long double phase = -Physics::Pi + i * SampleStep;
      const std::optional<long double> deviation = deviationAt(phase);
      if (!deviation) continue;
      upper.emplace_back(static_cast<double>(phase / Degree), static_cast<double>(*deviation));
      lower.emplace_back(static_cast<double>(phase / Degree), -static_cast<double>(*deviation));
      // The far end, where W falls to 0 as a root does, lies between this
      // sample and the next: found by halving, it closes the curve there.
      if (i == Samples || deviationAt(phase + SampleStep)) continue;
      long double inside = phase, outside = phase + SampleStep;
      for (int halving = 0; halving < 40; ++halving) {
        const long double middle = (inside + outside) / 2;
        (deviationAt(middle) ? inside : outside) = middle;
      }
      upper.emplace_back(static_cast<double>(inside / Degree), 0);
      lower.emplace_back(static_cast<double>(inside / Degree), 0);
    }
  }
  std::vector<QPointF> points;
  double extent = 0;
  for (const QPointF& point : upper) extent = std::max(extent, point.y());
  for (const GapExitValues& exit : run.GapExits) {
    const double deviation = exit.KineticEnergyMeV - exit.SynchronousEnergyMeV;
    points.emplace_back(exit.RfPhaseDegrees, deviation);
  }
  // The points at the ends of the run, where the ion swings within the
  // bucket, set the scale with the separatrix; the first exits, far below
  // the synchronous ion while it starts, would flatten it.
  for (std::size_t i = points.size() / 10; i < points.size(); ++i) extent = std::max(extent, std::fabs(points[i].y()));
  double step = 1, max = 1;
  RoundUp(std::max(extent, 1e-3), deviationParts, max, step);
  painter.save();
  const Chart chart(area, -180, 180, -max, max);
  chart.DrawAxes(painter, 90, step, PictureText::tr("HF-Phase (°)"), PictureText::tr("W = E − Eₛ (MeV)"));
  painter.setRenderHint(QPainter::Antialiasing);
  // Only the points within the chart.
  std::vector<QPointF> shown;
  for (const QPointF& point : points) {
    if (std::fabs(point.y()) <= max) shown.push_back(point);
  }
  ModeStyle style = StyleOf(run.Mode);
  style.DotRadius = 2;
  chart.DrawDots(painter, shown, style);
  ModeStyle separatrix = SynchronousStyle;
  separatrix.Line = Qt::SolidLine;
  chart.DrawLine(painter, upper, separatrix);
  chart.DrawLine(painter, lower, separatrix);
  if (!upper.empty()) NameInCorner(painter, area, separatrix, PictureText::tr("Separatrix"));
  painter.restore();
}

void DrawFrequencies(QPainter& painter, const QRect& room, const std::vector<const RunTrace*>& runs,
                     const Scales& scales) {
  double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
  for (const RunTrace* run : runs) {
    for (const GapExitValues& exit : run->GapExits) {
      lowest = std::min({lowest, exit.FrequencyMHz, exit.RevolutionFrequencyMHz});
      highest = std::max({highest, exit.FrequencyMHz, exit.RevolutionFrequencyMHz});
    }
  }
  if (!(lowest <= highest)) lowest = 0, highest = 1;
  // The frequencies part by a few per cent: the axis spans them alone.
  const double step = TickStep(std::max(highest - lowest, std::max(1e-3, highest * 1e-3)), 5);
  const double low = std::floor(lowest / step + 1e-9) * step;
  const double high = std::max(low + step, std::ceil(highest / step - 1e-9) * step);

  painter.save();
  // What the two lines are, at the top of the room and outside the chart,
  // where no line can lie under them: side by side where they fit.
  painter.setFont(Font(14));
  const QFontMetrics metrics(painter.font());
  const QString names[] = {PictureText::tr("HF-Frequenz der Spannung"),
                           PictureText::tr("Umlauffrequenz des Ions q·B/m")};
  const ModeStyle styles[] = {runs.empty() ? InkStyle() : StyleOf(runs.front()->Mode), RevolutionStyle};
  constexpr int Swatch = 26, SwatchGap = 8, EntryGap = 24;
  const int entryWidths[] = {Swatch + SwatchGap + metrics.horizontalAdvance(names[0]),
                             Swatch + SwatchGap + metrics.horizontalAdvance(names[1])};
  const bool oneRow = entryWidths[0] + EntryGap + entryWidths[1] <= room.width();
  const int rowHeight = metrics.height() + 2;
  for (int i = 0; i < 2; ++i) {
    const int left = room.left() + (oneRow && i == 1 ? entryWidths[0] + EntryGap : 0);
    const int middle = room.top() + (oneRow ? 0 : i * rowHeight) + metrics.height() / 2;
    painter.setPen(QPen(styles[i].Colour, styles[i].LineWidth, styles[i].Line, Qt::FlatCap));
    painter.drawLine(left, middle, left + Swatch, middle);
    painter.setPen(Ink);
    painter.drawText(left + Swatch + SwatchGap, middle + metrics.capHeight() / 2, names[i]);
  }
  const QRect area = room.adjusted(0, (oneRow ? 1 : 2) * rowHeight + 6, 0, 0);

  const Chart chart(area, 0, scales.TransitMax, low, high);
  chart.DrawAxes(painter, scales.TransitStep, step, TransitLabel(), PictureText::tr("Frequenz (MHz)"));
  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace* run : InDrawingOrder(runs, [](const RunTrace* run) { return run->Mode; })) {
    std::vector<QPointF> voltage, revolution;
    for (const GapExitValues& exit : run->GapExits) {
      voltage.emplace_back(exit.GapTransits, exit.FrequencyMHz);
      revolution.emplace_back(exit.GapTransits, exit.RevolutionFrequencyMHz);
    }
    chart.DrawLine(painter, revolution, RevolutionStyle);
    const ModeStyle style = StyleOf(run->Mode);
    chart.DrawLine(painter, voltage, style);
    chart.DrawDots(painter, voltage, style);
  }
  painter.restore();
}

}  // namespace RunCharts
