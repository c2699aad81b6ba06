// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "simulation/frequency_modes.h"
#include "simulation/settings_table.h"

class QPainter;

// The texts of the runner's pictures, in the language of the loaded
// translation.
class PictureText {
  Q_DECLARE_TR_FUNCTIONS(PictureText)
};

// What the runner's pictures share: their inks, numbers and names in the
// language shown, the font, and charts of values over a range on each axis.
// Everything draws without clipping, which the SVG writer would drop.
namespace PlotStyle {

extern const QColor Ink;
extern const QColor GridGrey;

// A number with the decimal sign of the language shown (a comma in German),
// no group separators and a minus sign (U+2212).
QString Number(double value, int decimals);
// A whole number with the group separators of the language shown.
QString Count(std::int64_t value);
// The decimal sign of the language shown.
QString DecimalSign();
// `text`, a number written with `separator` for its decimal sign, with the
// language's.
QString WithDecimalSign(QString text, const QString& separator);
// Liberation Sans where it is installed, at a size in pixels of the picture.
QFont Font(int pixelSize, bool bold = false);
// The font of an axis label, 16 pixels high, or smaller, down to 11, where
// the label would be longer than `length`, the side of a chart it labels.
QFont LabelFont(const QString& label, int length);

// The names of the settings table, in the language shown.
QString Text(std::string_view name);

// How a mode's runs are drawn, as the table of the modes gives their ink:
// in their colour, and for a reader who cannot tell the colours apart with
// a line and dots of their own.
struct ModeStyle {
  QColor Colour;
  Qt::PenStyle Line = Qt::SolidLine;
  double LineWidth = 2;
  bool SquareDots = false;
  // A round dot's radius, a square one's half side.
  double DotRadius = 3;
  // The lowest is drawn first.
  int Layer = 0;
};
ModeStyle StyleOf(FrequencyMode mode);
// The style of what is no mode, such as the legend's dots of reached edges.
ModeStyle InkStyle();

// `items` of modes in the order their charts are drawn, the lowest layer
// first; items of one layer in the order given.
template <typename Item, typename ModeOf>
std::vector<Item> InDrawingOrder(const std::vector<Item>& items, ModeOf modeOf) {
  std::vector<Item> ordered = items;
  std::stable_sort(ordered.begin(), ordered.end(), [&modeOf](const Item& a, const Item& b) {
    return StyleOf(modeOf(a)).Layer < StyleOf(modeOf(b)).Layer;
  });
  return ordered;
}

// One dot of a chart or a legend at `centre`, filled, or an outline.
void DrawDot(QPainter& painter, QPointF centre, const ModeStyle& style, bool hollow);
// The modes of a picture: one mode's picture name ("konstante Frequenz"),
// or those of several modes compared.
QString ModesName(const std::vector<FrequencyMode>& modes);

// A position of a slider as the quantity it stands for: kV or T.
double ShownValue(const SliderSetting& slider, std::int32_t position);
// The slider's unit: "kV".
QString UnitOf(const SliderSetting& slider);
// A position of a slider as a picture names it, with its unit: "1,50 T".
QString SettingText(const SliderSetting& slider, std::int32_t position);

// A tick step of 1, 2 or 5 times a power of ten that divides `span` into at
// most `most` parts.
double TickStep(double span, int most);
// The same for an angle in degrees: a whole number of degrees that a
// quarter turn is a multiple of (1, 2, 3, 5, 10, 15, 30, 45 or 90), or a
// finer step as TickStep gives it.
double AngleTickStep(double span, int most);
// The decimals that a tick step needs.
int DecimalsOf(double step);

// One chart: a value range on each axis mapped onto a plotting area.
class Chart {
 public:
  Chart(QRect area, double xMin, double xMax, double yMin, double yMax);

  QPointF At(double x, double y) const;

  // Whether the axes draw grid lines across the chart, or leave the chart
  // to what it shows, as a map's cells.
  enum class Grid { Lines, None };

  // Grid, ticks with their numbers (every multiple of the steps in the
  // ranges), the frame and both axis labels.
  void DrawAxes(QPainter& painter, double xStep, double yStep, const QString& xLabel, const QString& yLabel,
                Grid grid = Grid::Lines) const;

  // Connected points; a line is broken where `breakBefore` holds for a point
  // (never for the first).
  void DrawLine(QPainter& painter, const std::vector<QPointF>& values, const ModeStyle& style,
                const std::vector<bool>& breakBefore = {}) const;

  // A dot on each point, filled, or an outline where `hollow` holds for it.
  void DrawDots(QPainter& painter, const std::vector<QPointF>& values, const ModeStyle& style,
                const std::vector<bool>& hollow = {}) const;

 private:
  QRect Area;
  double XMin, XMax, YMin, YMax;
};

}  // namespace PlotStyle
