// SPDX-License-Identifier: GPL-3.0-or-later
#include "rectangle_shape.h"

#include <QPainter>

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void RectangleShape::SetFill(const QColor& colour) {
  FillColour = colour;
  update();
}

void RectangleShape::SetOutline(const QColor& colour, int width) {
  OutlineColour = colour;
  PenWidth = width;
  update();
}

void RectangleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), OutlineColour);
  const QRect inside = rect().adjusted(PenWidth, PenWidth, -PenWidth, -PenWidth);
  if (inside.isValid()) painter.fillRect(inside, FillColour);
}
