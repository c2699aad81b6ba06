// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// Draws the part `source` of `image`, in the image's own pixels, with its
// top left at `target`, as QPainter::drawImage does. On the screen that is
// the part as it is. A drawing recorded for a file (the layout's picture,
// played back into SVG) gets a copy of just that part: the SVG writer draws
// the whole of an image into the place of the part, squeezing it.
inline void DrawImagePart(QPainter& painter, const QPointF& target, const QImage& image, const QRectF& source) {
  if (painter.paintEngine()->type() == QPaintEngine::Raster) {
    painter.drawImage(target, image, source);
    return;
  }
  QImage part = image.copy(source.toAlignedRect());
  part.setDevicePixelRatio(image.devicePixelRatio());
  painter.drawImage(target, part);
}
