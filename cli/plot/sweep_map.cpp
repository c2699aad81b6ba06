// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot/sweep_map.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "cli/plot/sweep_plot.h"
#include "pictures/plot_heading.h"
#include "pictures/plot_style.h"

namespace {

using namespace PlotStyle;

// Where the maps lie: the legend right below the headings, as in the
// picture of a sweep, the maps side by side below it, each as wide as the
// picture leaves room for and up to two and a half times as tall, down to the page's
// bottom margin; a colour bar at the right of the last map, or of each.
constexpr int MapsLeft = 110;
constexpr int LegendTop = 100;
constexpr int MapsTop = 180;
constexpr int RoomBottom = 960;
constexpr int AxisLabelRoom = 60;
constexpr int MapGap = 90;
constexpr int ColourBarOffset = 30;
constexpr int ColourBarWidth = 24;
// A bar with its ticks and their energies, and with the axis title too.
constexpr int ColourBarTicksRoom = 60;
constexpr int ColourBarRoom = 150;
constexpr int LargestMapWidth = 620;
constexpr int LargestMapHeight = RoomBottom - AxisLabelRoom - MapsTop;
constexpr double TallestMapShape = 2.5;

// The points that did not reach the edge.
const QColor NotReachedGrey(175, 175, 175);

// A perceptually uniform colour scale from dark violet over blue and green
// to yellow, as accelerator maps draw energies: its colours at nine even
// steps, between which it runs linearly.
constexpr std::array<QRgb, 9> ScaleColours{0x440154, 0x482878, 0x3e4989, 0x31688e, 0x26828e,
                                           0x1f9e89, 0x35b779, 0x6ece58, 0xfde725};

QColor ScaleColour(double fraction) {
  // No fraction (energies too large to tell apart) takes the lowest colour.
  const double at = (std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0)) * (ScaleColours.size() - 1);
  const std::size_t low = std::min(static_cast<std::size_t>(at), ScaleColours.size() - 2);
  const double weight = at - static_cast<double>(low);
  const QColor a(ScaleColours[low]), b(ScaleColours[low + 1]);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * weight),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * weight),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * weight));
}

// The energies that a colour scale spans: the lowest of its maps to their
// highest, so that all its colours tell the energies apart; ticks at round
// energies between.
struct EnergyScale {
  double Low, High, Step;
  explicit EnergyScale(const SweepMap::EnergyRange& energies) : Low(energies.Lowest), High(energies.Highest) {
    if (!std::isfinite(Low) || !std::isfinite(High)) Low = 0, High = 1;
    if (!(High - Low > 1e-6 * High)) {
      Low = std::max(0.0, Low - 0.5);
      High = Low + 1;
    }
    Step = TickStep(High - Low, 8);
  }
  double FractionOf(double energy) const { return (energy - Low) / (High - Low); }
};

// One axis of a map: the range's points, each in the middle of its cell.
struct MapAxis {
  const SweepRange& Range;
  const SliderSetting& Scale;
  double First, Last, Step;  // in the shown unit
  double Min() const { return First - Step / 2; }
  double Max() const { return Last + Step / 2; }

  explicit MapAxis(const SweepRange& range)
      : Range(range),
        Scale(ScaleOf(range.Setting())),
        First(ShownValue(Scale, range.From())),
        Last(ShownValue(Scale, range.Position(range.PointCount() - 1))),
        Step(ShownValue(Scale, range.Step())) {}

  double TickStepOf(int most) const {
    const double span = std::max(Max() - Min(), Step);
    return UnitOf(Scale) == QStringLiteral("°") ? AngleTickStep(span, most) : TickStep(span, most);
  }

  // The point whose cell holds `value`, if one does: on a coarse grid the
  // window's start-up settings lie inside a cell, not on its point.
  std::optional<double> CellHolding(double value) const {
    if (value < Min() || value > Max()) return std::nullopt;
    const long long last = static_cast<long long>(Range.PointCount()) - 1;
    const long long index = std::clamp(std::llround((value - First) / Step), 0LL, last);
    return First + static_cast<double>(index) * Step;
  }
};

// The picture of one mode's grid, a pixel per point, the second range's
// highest point at the top; made at least `room` pixels large by whole
// multiples, so that a small grid shows sharp cells in every format.
QImage MapPicture(const SweepMap& map, std::size_t modePlace, std::int64_t across, std::int64_t up,
                  const EnergyScale& scale, QSize room) {
  QImage picture(static_cast<int>(across), static_cast<int>(up), QImage::Format_RGB32);
  for (std::int64_t i = 0; i < across; ++i) {
    for (std::int64_t j = 0; j < up; ++j) {
      const float energy = map.EdgeEnergy(modePlace, i * up + j);
      const QColor colour = std::isnan(energy) ? NotReachedGrey : ScaleColour(scale.FractionOf(energy));
      picture.setPixel(static_cast<int>(i), static_cast<int>(up - 1 - j), colour.rgb());
    }
  }
  const int times = std::max(1, std::min(room.width() / picture.width(), room.height() / picture.height()));
  return times > 1 ? picture.scaled(picture.size() * times, Qt::IgnoreAspectRatio, Qt::FastTransformation) : picture;
}

// The window's start-up settings where they lie on the map: a ring.
void DrawStartUpMark(QPainter& painter, QPointF at) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 4));
  painter.drawEllipse(at, 7, 7);
  painter.setPen(QPen(Ink, 2));
  painter.drawEllipse(at, 7, 7);
  painter.restore();
}

// A colour bar beside the maps, from the lowest energy at the bottom to the
// highest at the top, with its ticks in MeV, and the axis title if asked.
void DrawColourBar(QPainter& painter, const QRect& bar, const EnergyScale& scale, bool titled) {
  painter.save();
  QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
  for (std::size_t i = 0; i < ScaleColours.size(); ++i) {
    gradient.setColorAt(static_cast<double>(i) / (ScaleColours.size() - 1), QColor(ScaleColours[i]));
  }
  painter.fillRect(bar, gradient);
  painter.setPen(Ink);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(bar);
  painter.setFont(Font(14));
  const QFontMetrics metrics(painter.font());
  const int decimals = DecimalsOf(scale.Step);
  const double tolerance = scale.Step * 1e-9;
  // TickStep gives at most eight steps over the span, so a few more ticks
  // than that bound the loop whatever the energies are.
  const double first = std::ceil(scale.Low / scale.Step - 1e-9);
  for (int tick = 0; tick <= 12 && (first + tick) * scale.Step <= scale.High + tolerance; ++tick) {
    const double energy = (first + tick) * scale.Step;
    const int row = static_cast<int>(std::lround(bar.bottom() - scale.FractionOf(energy) * bar.height()));
    painter.drawLine(bar.right(), row, bar.right() + 5, row);
    painter.drawText(bar.right() + 9, row + metrics.capHeight() / 2, Number(energy, decimals));
  }
  if (!titled) {
    painter.restore();
    return;
  }
  painter.setFont(Font(16));
  const QString label = PictureText::tr("Energie am Rand (MeV)");
  painter.translate(bar.right() + 62, bar.center().y() + QFontMetrics(painter.font()).horizontalAdvance(label) / 2);
  painter.rotate(-90);
  painter.drawText(0, 0, label);
  painter.restore();
}

}  // namespace

SweepMap::SweepMap(const SweepPlan& plan)
    : GridPoints(plan.GridPoints()),
      EdgeEnergies(static_cast<std::size_t>(GridPoints) * plan.Modes.size(), std::numeric_limits<float>::quiet_NaN()),
      OfMode(plan.Modes.size()) {}

void SweepMap::EnergyRange::Include(double energy) {
  // NaN compares false, so the first energy sets both.
  if (!(energy >= Lowest)) Lowest = energy;
  if (!(energy <= Highest)) Highest = energy;
}

void SweepMap::Add(std::int64_t wholeIndex, bool reachedEdge, double energyMeV) {
  // An energy beyond the map's numbers has no colour: grey, as not reached.
  if (!reachedEdge || !std::isfinite(static_cast<float>(energyMeV))) return;
  EdgeEnergies[static_cast<std::size_t>(wholeIndex)] = static_cast<float>(energyMeV);
  All.Include(energyMeV);
  OfMode[static_cast<std::size_t>(wholeIndex / GridPoints)].Include(energyMeV);
}

float SweepMap::EdgeEnergy(std::size_t modePlace, std::int64_t gridIndex) const {
  return EdgeEnergies[modePlace * static_cast<std::size_t>(GridPoints) + static_cast<std::size_t>(gridIndex)];
}

void DrawSweepMap(QPainter& painter, const RunnerPlan& plan, const SweepMap& map) {
  const SweepPlan& sweep = *plan.Sweep;
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  PlotHeading::DrawTitle(painter, SweepPlotTitle(plan), SweepPlotLayout::Width);
  PlotHeading::DrawCentred(painter, SweepPlotSubTitle(plan), Font(16), 64, SweepPlotLayout::Width);

  const MapAxis across(sweep.Ranges.at(0));
  const MapAxis up(sweep.Ranges.at(1));
  const SweptSettingEntry& acrossSetting = EntryOf(across.Range.Setting());
  const SweptSettingEntry& upSetting = EntryOf(up.Range.Setting());

  const int modes = static_cast<int>(sweep.Modes.size());
  const bool barEach = plan.Maps == MapScale::Each;
  // Beside each map but the last, its own bar takes the room of its ticks;
  // the last map's bar carries the axis title.
  const int barBetween = barEach ? ColourBarOffset + ColourBarTicksRoom : 0;
  const int width = SweepPlotLayout::Width - MapsLeft - ColourBarRoom;
  const int side = std::min(LargestMapWidth, (width - (modes - 1) * (MapGap + barBetween)) / modes);
  const int height = std::min(LargestMapHeight, static_cast<int>(std::lround(side * TallestMapShape)));

  // The legend: the grey of the points that did not reach the edge, and the
  // mark of the window's start-up settings.
  painter.setFont(Font(16));
  const QFontMetrics legendMetrics(painter.font());
  const QString grey = PictureText::tr("Rand nicht erreicht (Schrittgrenze)");
  const QString mark = PictureText::tr("Startwerte des Fensters");
  const int swatch = 18, gap = 10, spacing = 40;
  const int legendWidth = swatch + gap + legendMetrics.horizontalAdvance(grey) + spacing + swatch + gap +
                          legendMetrics.horizontalAdvance(mark);
  int left = (SweepPlotLayout::Width - legendWidth) / 2;
  const int middle = LegendTop + legendMetrics.height() / 2;
  painter.fillRect(QRect(left, middle - swatch / 2, swatch, swatch), NotReachedGrey);
  painter.setPen(Ink);
  painter.drawText(left + swatch + gap, LegendTop + legendMetrics.ascent(), grey);
  left += swatch + gap + legendMetrics.horizontalAdvance(grey) + spacing;
  DrawStartUpMark(painter, QPointF(left + swatch / 2.0, middle));
  painter.setPen(Ink);
  painter.setFont(Font(16));
  painter.drawText(left + swatch + gap, LegendTop + legendMetrics.ascent(), mark);

  const int step = side + MapGap + barBetween;
  const int used = modes * side + (modes - 1) * (MapGap + barBetween);
  const int first = MapsLeft + (width - used) / 2;
  const EnergyScale shared(map.Energies());
  const QString acrossLabel = SweepAxisLabel(acrossSetting);
  const QString upLabel = SweepAxisLabel(upSetting);
  for (int m = 0; m < modes; ++m) {
    const QRect area(first + m * step, MapsTop, side, height);
    const FrequencyMode mode = sweep.Modes[static_cast<std::size_t>(m)];
    PlotHeading::DrawChartHeading(painter, area, Text(FrequencyModes::Of(mode).PictureName), StyleOf(mode).Colour);
    const EnergyScale energies = barEach ? EnergyScale(map.EnergiesOf(static_cast<std::size_t>(m))) : shared;
    const QImage picture = MapPicture(map, static_cast<std::size_t>(m), across.Range.PointCount(),
                                      up.Range.PointCount(), energies, area.size() * 2);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.width() > area.width() * 2);
    painter.drawImage(QRectF(area), picture);
    painter.restore();
    const Chart chart(area, across.Min(), across.Max(), up.Min(), up.Max());
    chart.DrawAxes(painter, across.TickStepOf(6), up.TickStepOf(8), acrossLabel, m == 0 ? upLabel : QString(),
                   Chart::Grid::None);
    const std::optional<double> startAcross = across.CellHolding(acrossSetting.StartUp);
    const std::optional<double> startUp = up.CellHolding(upSetting.StartUp);
    if (startAcross && startUp) DrawStartUpMark(painter, chart.At(*startAcross, *startUp));
    const bool last = m + 1 == modes;
    if (barEach || last) {
      DrawColourBar(painter, QRect(area.left() + side + ColourBarOffset, MapsTop, ColourBarWidth, height), energies,
                    last);
    }
  }
  painter.restore();
}
