// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/plot_heading.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include "pictures/plot_style.h"

namespace PlotHeading {

namespace {

constexpr int TitleTop = 24;
constexpr int TitlePixels = 24;
constexpr int LegendPixels = 16;
// A line's swatch, a dot's room, the gap before the name and between entries.
constexpr int Swatch = 28;
constexpr int DotRoom = 8;
constexpr int Gap = 8;
constexpr int Spacing = 36;

}  // namespace

void DrawCentred(QPainter& painter, const QString& text, const QFont& font, int top, int width) {
  painter.setPen(PlotStyle::Ink);
  painter.setFont(font);
  const QFontMetrics metrics(painter.font());
  painter.drawText((width - metrics.horizontalAdvance(text)) / 2, top + metrics.ascent(), text);
}

// A title too long for the picture's width is set smaller until it fits.
void DrawTitle(QPainter& painter, const QString& title, int width) {
  constexpr int SmallestTitlePixels = 14;
  constexpr int Margin = 20;
  int pixels = TitlePixels;
  while (pixels > SmallestTitlePixels &&
         QFontMetrics(PlotStyle::Font(pixels, true)).horizontalAdvance(title) > width - 2 * Margin) {
    --pixels;
  }
  DrawCentred(painter, title, PlotStyle::Font(pixels, true), TitleTop, width);
}

void DrawLegend(QPainter& painter, const std::vector<LegendEntry>& entries, int top, int width) {
  painter.save();
  painter.setFont(PlotStyle::Font(LegendPixels));
  const QFontMetrics metrics(painter.font());
  int total = 0;
  for (const LegendEntry& entry : entries) {
    total += (entry.Line ? Swatch : DotRoom) + Gap + metrics.horizontalAdvance(entry.Name);
  }
  total += Spacing * static_cast<int>(entries.size() - 1);
  int left = (width - total) / 2;
  const int middle = top + metrics.height() / 2;
  painter.setRenderHint(QPainter::Antialiasing);
  for (const LegendEntry& entry : entries) {
    const int swatch = entry.Line ? Swatch : DotRoom;
    if (entry.Line) {
      painter.setPen(QPen(entry.Style.Colour, entry.Style.LineWidth, entry.Style.Line));
      painter.drawLine(left, middle, left + Swatch, middle);
    }
    PlotStyle::DrawDot(painter, QPointF(left + swatch / 2.0, middle), entry.Style, entry.Hollow);
    painter.setPen(PlotStyle::Ink);
    painter.drawText(left + swatch + Gap, top + metrics.ascent(), entry.Name);
    left += swatch + Gap + metrics.horizontalAdvance(entry.Name) + Spacing;
  }
  painter.restore();
}

void DrawChartHeading(QPainter& painter, const QRect& chart, const QString& text, const QColor& colour) {
  painter.save();
  painter.setPen(colour);
  painter.setFont(PlotStyle::Font(18, true));
  painter.drawText(chart.left(), chart.top() - 12 - QFontMetrics(painter.font()).descent(), text);
  painter.restore();
}

}  // namespace PlotHeading
