// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trail_line.h"

#include <QPainter>
#include <QPen>
#include <cstdlib>

#include "assets/palette.h"

namespace {

constexpr QRgb TrailColour = Palette::Black.Rgb();

// Smallest integer not below numerator / denominator, for denominator > 0.
int CeilDiv(int numerator, int denominator) {
  const int quotient = numerator / denominator;
  return quotient + (numerator % denominator > 0 ? 1 : 0);
}

// One pixel per step along the major axis, starting at `from` and stopping
// before `to`. The minor coordinate is the exact line position rounded to the
// nearest pixel; where the line passes exactly halfway between two pixels the
// upper (or left) one is lit, so a segment covers the same pixels whichever
// way it is drawn.
void DrawPixelLine(QImage& picture, QPoint from, QPoint to) {
  const int dx = to.x() - from.x();
  const int dy = to.y() - from.y();
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int steps = xMajor ? std::abs(dx) : std::abs(dy);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorDelta = xMajor ? dy : dx;
  for (int i = 0; i < steps; ++i) {
    // Offset of the minor coordinate: ceil(i * minorDelta / steps - 1/2).
    const int offset = CeilDiv(2 * i * minorDelta - steps, 2 * steps);
    const QPoint pixel = xMajor ? QPoint(from.x() + i * majorStep, from.y() + offset)
                                : QPoint(from.x() + offset, from.y() + i * majorStep);
    if (picture.valid(pixel)) picture.setPixel(pixel, TrailColour);
  }
}

// The same segment between pixel centres at device resolution, one logical
// pixel wide, with flat ends so that it stops at the end point's centre.
void DrawDeviceLine(QPainter& painter, QPoint from, QPoint to) {
  if (from == to) return;
  constexpr QPointF PixelCentre{0.5, 0.5};
  painter.drawLine(QPointF(from) + PixelCentre, QPointF(to) + PixelCentre);
}

void BeginDeviceLines(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(TrailColour), 1, Qt::SolidLine, Qt::FlatCap));
}

}  // namespace

QRect TrailLineArea(QPoint from, QPoint to) { return QRect(from, to).normalized().adjusted(-1, -1, 1, 1); }

void DrawTrailLines(QImage& picture, const std::vector<TrailSegment>& segments) {
  if (picture.devicePixelRatio() == 1) {
    for (const TrailSegment& segment : segments) DrawPixelLine(picture, segment.From, segment.To);
    return;
  }
  QPainter painter(&picture);
  BeginDeviceLines(painter);
  for (const TrailSegment& segment : segments) DrawDeviceLine(painter, segment.From, segment.To);
}
