// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with an outline drawn inside its bounds, the outline
// taking the outermost pixels on every side. A shape thinner than twice the
// outline shows only the outline colour, so a 1-pixel-high shape is a line.
class RectangleShape : public QWidget {
  Q_OBJECT

 public:
  explicit RectangleShape(QWidget* parent = nullptr);

  void SetFill(const QColor& colour);
  void SetOutline(const QColor& colour, int width);

  QColor Fill() const { return FillColour; }
  QColor Outline() const { return OutlineColour; }
  int OutlineWidth() const { return PenWidth; }

  // The layout is drawn `factor` times its designed size, the outline too,
  // at least one pixel wide.
  void SetLayoutScale(double factor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FillColour{Qt::white};
  QColor OutlineColour{Qt::black};
  int PenWidth = 1;
  int ShownPenWidth = 1;
  double LayoutFactor = 1;
};
