// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/voltage_graph.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "simulation/view_geometry.h"
#include "window/image_part.h"

namespace {

// First device pixel of a logical coordinate.
int DevicePixel(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace

VoltageGraph::VoltageGraph(QWidget* parent)
    : QWidget(parent), Designed(GraphGeometry::Width, GraphGeometry::Height, QImage::Format_ARGB32_Premultiplied) {
  Designed.fill(Qt::transparent);
  Reallocate();
}

void VoltageGraph::Clear() {
  SetPixels(Drawn, qRgba(0, 0, 0, 0));
  Repaint.Add(WidgetAreaOf(Drawn, WidgetFactor()));
  Drawn = QRect();
  if (!OverlayMatches()) Reallocate();
}

void VoltageGraph::LayoutScaleChanged() {
  if (!OverlayMatches()) Reallocate();
  update();
}

double VoltageGraph::WidgetFactor() const { return static_cast<double>(width()) / GraphGeometry::Width; }

BackBufferShape VoltageGraph::OverlayShape() const {
  return BackBufferFor(size(), devicePixelRatioF(), QSize(GraphGeometry::Width, GraphGeometry::Height));
}

void VoltageGraph::MarkGapColumn(int column) {
  const int width = std::max(1, LinePen.width());
  const QRect line(column - (width - 1) / 2, GraphGeometry::GapLineTop, width,
                   GraphGeometry::GapLineBottom - GraphGeometry::GapLineTop);
  Draw(line, qPremultiply(LinePen.color().rgba()));
}

void VoltageGraph::PlotVoltage(int column, int row) { Draw(QRect(column, row, 1, 1), VoltageColour); }

bool VoltageGraph::OverlayMatches() const {
  const BackBufferShape shape = OverlayShape();
  return Drawing.devicePixelRatio() == shape.Ratio && Drawing.size() == shape.Pixels;
}

void VoltageGraph::Reallocate() {
  const BackBufferShape shape = OverlayShape();
  Drawing = QImage(shape.Pixels, QImage::Format_ARGB32_Premultiplied);
  Drawing.setDevicePixelRatio(shape.Ratio);
  Drawing.fill(Qt::transparent);
  for (int y = Drawn.top(); y <= Drawn.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(Designed.constScanLine(y));
    for (int x = Drawn.left(); x <= Drawn.right(); ++x) {
      if (qAlpha(line[x]) != 0) SetDevicePixels(QRect(x, y, 1, 1), line[x]);
    }
  }
  Repaint.Add(WidgetAreaOf(Drawn, WidgetFactor()));
}

void VoltageGraph::SetPixels(const QRect& area, QRgb colour) {
  const QRect inside = area & Designed.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(Designed.scanLine(y));
    std::fill(line + inside.left(), line + inside.right() + 1, colour);
  }
  SetDevicePixels(area, colour);
}

void VoltageGraph::SetDevicePixels(const QRect& area, QRgb colour) {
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
  const QRect visible = area & QRect(0, 0, GraphGeometry::Width, GraphGeometry::Height);
  Drawn |= visible;
  Repaint.Add(WidgetAreaOf(visible, WidgetFactor()));
}

void VoltageGraph::paintEvent(QPaintEvent* event) {
  const double factor = WidgetFactor();
  const QRect area = DesignedAreaOf(event->rect(), factor) & Drawn;
  if (area.isEmpty()) return;
  const qreal ratio = Drawing.devicePixelRatio();
  QPainter painter(this);
  if (factor != 1) painter.scale(factor, factor);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio > factor * devicePixelRatioF());
  DrawImagePart(painter, QPointF(area.topLeft()), Drawing,
                QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

void VoltageGraph::resizeEvent(QResizeEvent*) {
  if (!OverlayMatches()) Reallocate();
}
