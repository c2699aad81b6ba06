// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QWidget>

#include "assets/palette.h"
#include "window/coalesced_repaint.h"
#include "window/layout_scale.h"

// The gap-voltage graph (PaintBox2): a transparent strip over the graph
// background. The voltage points and gap lines a run draws are kept in an
// overlay picture at device resolution, which the strip composes over what
// lies below whenever it paints, so they persist until the next Clear. They
// are kept once more in the designed pixels, one picture pixel for each,
// from which the overlay is drawn anew whenever the strip's size or
// resolution changes: every point and line covers whole designed pixels, so
// the overlay at any size follows from them exactly. Every operation
// records its effect and returns; the screen follows at display rate, and
// only where something changed.
class VoltageGraph : public QWidget {
  Q_OBJECT

 public:
  explicit VoltageGraph(QWidget* parent = nullptr);

  // Removes every point and line.
  void Clear();
  // The gap-transit line of `column`: from GraphGeometry::GapLineTop down to
  // GraphGeometry::GapLineBottom, that row excluded, in the pen's colour and
  // width.
  void MarkGapColumn(int column);
  // One yellow point of the voltage curve.
  void PlotVoltage(int column, int row);

  void SetPen(const QPen& pen) { LinePen = pen; }
  const QPen& Pen() const { return LinePen; }

  // The points and lines, transparent elsewhere.
  const QImage& Overlay() const { return Drawing; }

  // The layout has been drawn at another size: the overlay is drawn anew at
  // the strip's new resolution from what it holds, so that the curve and
  // the gap lines stay.
  void LayoutScaleChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static constexpr QRgb VoltageColour = Palette::Yellow.Rgb();

  // The overlay's size and resolution for the strip as it is now; the
  // operations take the designed pixels.
  BackBufferShape OverlayShape() const;
  double WidgetFactor() const;
  bool OverlayMatches() const;
  // Makes the overlay match the strip's size and resolution, drawn from the
  // designed pixels.
  void Reallocate();
  // Sets the designed pixels of a logical area and their device pixels.
  void SetPixels(const QRect& area, QRgb colour);
  // Sets the device pixels of a logical area.
  void SetDevicePixels(const QRect& area, QRgb colour);
  // Sets the pixels and schedules their repaint.
  void Draw(const QRect& area, QRgb colour);

  // The points and lines at device resolution, and in the designed pixels.
  QImage Drawing;
  QImage Designed;
  // Logical area holding points or lines since the last Clear.
  QRect Drawn;
  QPen LinePen{QColor(Palette::White.Rgb()), 1};
  CoalescedRepaint Repaint{*this};
};
