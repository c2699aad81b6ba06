// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "pictures/plot_style.h"

class QPainter;

// The headings that the pictures share: lines of text centred across the
// picture, the legend of what their colours and dots say, and the headings
// of their charts.
namespace PlotHeading {

// `text` in `font`, centred across a picture `width` pixels wide, its top at
// `top`; the painter keeps the text's pen and font, as the picture's
// drawing after it expects.
void DrawCentred(QPainter& painter, const QString& text, const QFont& font, int top, int width);

// The picture's title.
void DrawTitle(QPainter& painter, const QString& title, int width);

// One entry of a legend: a swatch of the line with its dot, or a dot alone,
// filled or hollow, then the name.
struct LegendEntry {
  QString Name;
  PlotStyle::ModeStyle Style;
  bool Line = true;
  bool Hollow = false;
};

// The entries side by side, centred across the picture, their text's top at `top`.
void DrawLegend(QPainter& painter, const std::vector<LegendEntry>& entries, int top, int width);

// The heading of the chart whose plotting area is `chart`, over its top left
// corner, in `colour`.
void DrawChartHeading(QPainter& painter, const QRect& chart, const QString& text,
                      const QColor& colour = PlotStyle::Ink);

}  // namespace PlotHeading
