// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/rectangle_shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void RectangleShape::SetFill(const QColor& colour) {
  FillColour = colour;
  update();
}

void RectangleShape::SetOutline(const QColor& colour, int width) {
  OutlineColour = colour;
  PenWidth = width;
  SetLayoutScale(LayoutFactor);
}

void RectangleShape::SetLayoutScale(double factor) {
  LayoutFactor = factor;
  ShownPenWidth = std::max(1, static_cast<int>(std::lround(PenWidth * factor)));
  update();
}

void RectangleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), OutlineColour);
  const QRect inside = rect().adjusted(ShownPenWidth, ShownPenWidth, -ShownPenWidth, -ShownPenWidth);
  if (inside.isValid()) painter.fillRect(inside, FillColour);
}
