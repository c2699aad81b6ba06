// SPDX-License-Identifier: GPL-3.0-or-later
#include "voltage_graph.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "view_geometry.h"

namespace {

// First device pixel of a logical coordinate.
int DevicePixel(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace

VoltageGraph::VoltageGraph(QWidget* parent) : QWidget(parent) { Reallocate(); }

void VoltageGraph::Clear() {
  if (!OverlayMatches()) {
    Reallocate();
    return;
  }
  SetPixels(Drawn, qRgba(0, 0, 0, 0));
  Repaint.Add(Drawn);
  Drawn = QRect();
}

void VoltageGraph::MarkGapColumn(int column) {
  const int width = std::max(1, LinePen.width());
  const QRect line(column - (width - 1) / 2, GraphGeometry::GapLineTop, width,
                   GraphGeometry::GapLineBottom - GraphGeometry::GapLineTop);
  Draw(line, qPremultiply(LinePen.color().rgba()));
}

void VoltageGraph::PlotVoltage(int column, int row) { Draw(QRect(column, row, 1, 1), VoltageColour); }

bool VoltageGraph::OverlayMatches() const {
  const qreal ratio = devicePixelRatioF();
  return Drawing.devicePixelRatio() == ratio && Drawing.size() == size() * ratio;
}

void VoltageGraph::Reallocate() {
  const qreal ratio = devicePixelRatioF();
  Drawing = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  Drawing.setDevicePixelRatio(ratio);
  Drawing.fill(Qt::transparent);
  Repaint.Add(Drawn);
  Drawn = QRect();
}

void VoltageGraph::SetPixels(const QRect& area, QRgb colour) {
  const qreal ratio = Drawing.devicePixelRatio();
  const int left = std::max(DevicePixel(area.left(), ratio), 0);
  const int right = std::min(DevicePixel(area.right() + 1, ratio), Drawing.width());
  const int top = std::max(DevicePixel(area.top(), ratio), 0);
  const int bottom = std::min(DevicePixel(area.bottom() + 1, ratio), Drawing.height());
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(Drawing.scanLine(y));
    std::fill(line + left, line + right, colour);
  }
}

void VoltageGraph::Draw(const QRect& area, QRgb colour) {
  SetPixels(area, colour);
  const QRect visible = area & rect();
  Drawn |= visible;
  Repaint.Add(visible);
}

void VoltageGraph::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect() & Drawn;
  if (area.isEmpty()) return;
  const qreal ratio = Drawing.devicePixelRatio();
  QPainter painter(this);
  painter.drawImage(QPointF(area.topLeft()), Drawing,
                    QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

void VoltageGraph::resizeEvent(QResizeEvent*) {
  if (!OverlayMatches()) Reallocate();
}
