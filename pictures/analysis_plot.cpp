// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/analysis_plot.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "pictures/plot_heading.h"
#include "pictures/plot_style.h"
#include "pictures/run_charts.h"
#include "simulation/frequency_modes.h"

namespace {

// Side by side once the room is this many times as wide as high.
constexpr double SideBySideShape = 2.4;
// The charts' tick numbers, and the room between two of them, in lines of
// their font up and in widths of a digit across.
constexpr int TickFontPixels = 14;
constexpr double TickSpacingLines = 1.6;
constexpr int TickGapDigits = 2;
// The least plotting width: a few ticks across.
constexpr int LeastPlotWidth = 150;
// The gap transits the widest tick number of a long run has.
const QString WidestTransits = QStringLiteral("8888");
// The axis titles' least font (LabelFont's) and the legend's rows above the
// frequencies.
constexpr int LeastTitlePixels = 11;
constexpr int LegendRows = 2;

int TickLineHeight() { return QFontMetrics(PlotStyle::Font(TickFontPixels)).height(); }

// The least plotting height of a chart whose axis titles are `titles` and
// whose axis has `parts` steps: the titles whole at their least font, the
// numbers apart.
int LeastPlotHeight(std::initializer_list<QString> titles, int parts) {
  const QFontMetrics least(PlotStyle::Font(LeastTitlePixels));
  int height = static_cast<int>(std::ceil(parts * TickSpacingLines * TickLineHeight()));
  for (const QString& title : titles) height = std::max(height, least.horizontalAdvance(title));
  return height;
}

// Whether a machine's runs have a fourth chart, the phase plane.
bool HasPhasePlane(FrequencyMode mode) { return mode == FrequencyMode::Modulated; }

// The charts' least plotting heights, energy, phase, frequencies and the
// phase plane, as tall as the phase chart, where the machine has one (else
// 0); the frequencies' room has their legend above it.
std::array<int, 4> LeastPlotHeights(FrequencyMode mode) {
  const int phase = LeastPlotHeight({PictureText::tr("HF-Phase (°)")}, 4);
  return {
      LeastPlotHeight({PictureText::tr("Kinetische Energie (MeV)"), PictureText::tr("Gewinn je Durchgang (MeV)")}, 4),
      phase, LeastPlotHeight({PictureText::tr("Frequenz (MHz)")}, 4) + LegendRows * (TickLineHeight() + 2) + 6,
      HasPhasePlane(mode) ? std::max(phase, LeastPlotHeight({PictureText::tr("W = E − Eₛ (MeV)")}, 4)) : 0};
}

// The parts a plotting area of `length` pixels has room for, numbers of
// `spacing` pixels apart, up to `most`.
int PartsFor(int length, double spacing, int most) { return std::clamp(static_cast<int>(length / spacing), 1, most); }

// A chart's room around its plotting area, up and down.
int MarginsHeight() { return RunCharts::MarginsWithGain.top() + RunCharts::MarginsWithGain.bottom(); }

int LeastColumnWidth() {
  return LeastPlotWidth + RunCharts::MarginsWithGain.left() + RunCharts::MarginsWithGain.right();
}

// The least heights of the rows the charts of `mode` stand in: one chart in
// each, or in two columns the energy beside the phase above the
// frequencies beside the phase plane.
std::vector<int> LeastRowHeights(FrequencyMode mode, bool twoColumns) {
  const std::array<int, 4> least = LeastPlotHeights(mode);
  if (twoColumns) return {std::max(least[0], least[1]), std::max(least[2], least[3])};
  std::vector<int> rows;
  for (const int plot : least) {
    if (plot > 0) rows.push_back(plot);
  }
  return rows;
}

int LeastHeight(const std::vector<int>& rows) {
  int height = 0;
  for (const int row : rows) height += row + MarginsHeight();
  return height;
}

// Whether the four charts of the modulated machine stand in two columns:
// where one above the other would not keep their least heights in the
// room, and two columns keep their least width, which keeps the phase plane
// in view on a large screen.
bool InTwoColumns(FrequencyMode mode, QSize room) {
  return HasPhasePlane(mode) && room.width() >= 2 * LeastColumnWidth() &&
         room.height() < LeastHeight(LeastRowHeights(mode, false));
}

}  // namespace

QSize AnalysisChartsLeastRoom(FrequencyMode mode, int width) {
  const bool twoColumns = HasPhasePlane(mode) && width >= 2 * LeastColumnWidth();
  return {LeastColumnWidth(), LeastHeight(LeastRowHeights(mode, twoColumns))};
}

void DrawAnalysisCharts(QPainter& painter, const QRect& room, const RunTrace& run) {
  const std::vector<const RunTrace*> runs{&run};
  const bool sideBySide = room.width() > SideBySideShape * room.height();
  // The modulated machine has a fourth chart, its phase plane.
  const bool phasePlane = HasPhasePlane(run.Mode);
  const int cells = phasePlane ? 4 : 3;
  const bool twoColumns = !sideBySide && InTwoColumns(run.Mode, room.size());
  const int columns = sideBySide ? cells : twoColumns ? 2 : 1;
  // The rows, each its least height and a share of the rest as large as the
  // least.
  const std::vector<int> least = LeastRowHeights(run.Mode, twoColumns);
  int leastSum = 0;
  for (const int row : least) leastSum += row;
  const int spare = std::max(0, room.height() - LeastHeight(least));
  std::vector<int> tops{room.top()};
  for (const int row : least) tops.push_back(tops.back() + row + MarginsHeight() + spare * row / leastSum);
  tops.back() = room.bottom() + 1;
  auto cell = [&](int i) {
    if (sideBySide) {
      const int width = room.width() / cells;
      return QRect(room.left() + i * width, room.top(), width, room.height());
    }
    const int width = room.width() / columns;
    const std::size_t row = static_cast<std::size_t>(i / columns);
    return QRect(room.left() + i % columns * width, tops[row], width, tops[row + 1] - tops[row]);
  };
  const QRect energyArea = cell(0) - RunCharts::MarginsWithGain;
  const QFontMetrics ticks(PlotStyle::Font(TickFontPixels));
  const double across =
      ticks.horizontalAdvance(WidestTransits) + TickGapDigits * ticks.horizontalAdvance(QLatin1Char('8'));
  const RunCharts::Scales scales =
      RunCharts::ScalesOf(runs, PartsFor(energyArea.width(), across, 10),
                          PartsFor(energyArea.height(), TickSpacingLines * ticks.height(), 6));
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  RunCharts::DrawEnergy(painter, cell(0) - RunCharts::MarginsWithGain, runs, scales, RunCharts::EnergyGain::Shown);
  RunCharts::DrawPhase(painter, cell(1) - RunCharts::MarginsWithGain, runs, scales,
                       RunCharts::BrakingLabels::OverLines);
  RunCharts::DrawFrequencies(painter, cell(2) - RunCharts::MarginsWithGain, runs, scales);
  if (phasePlane) {
    const QRect planeArea = cell(3) - RunCharts::MarginsWithGain;
    RunCharts::DrawPhasePlane(painter, planeArea, run,
                              PartsFor(planeArea.height() / 2, TickSpacingLines * ticks.height(), 4));
  }
  painter.restore();
}

void DrawAnalysisPlot(QPainter& painter, const QString& title, const QString& subtitle, const RunTrace& run) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  PlotHeading::DrawTitle(painter, title, AnalysisPlotLayout::Width);
  PlotHeading::DrawCentred(painter, subtitle, PlotStyle::Font(16), 62, AnalysisPlotLayout::Width);
  painter.restore();
  DrawAnalysisCharts(painter, AnalysisPlotLayout::ChartRoom, run);
}
