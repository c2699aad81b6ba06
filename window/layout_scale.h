// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QtGlobal>
#include <cmath>

// How large the window draws its layout: the designed pixels times Factor,
// in the window's own pixels. Edges are scaled and rounded one by one, so
// that controls that touch in the design still touch.
struct LayoutScale {
  double Factor = 1;

  int Length(int designed) const { return static_cast<int>(std::lround(designed * Factor)); }

  // A designed rectangle as the scaled layout places it.
  QRect Placed(const QRect& designed) const {
    const int left = Length(designed.x()), top = Length(designed.y());
    return QRect(left, top, Length(designed.x() + designed.width()) - left,
                 Length(designed.y() + designed.height()) - top);
  }
};

// The widget pixels that a designed area of a view covers, rounded outwards,
// and the designed area that widget pixels show: `factor` is the view's
// widget pixels per designed pixel.
inline QRect WidgetAreaOf(const QRect& designed, double factor) {
  if (factor == 1) return designed;
  return QRectF(designed.x() * factor, designed.y() * factor, designed.width() * factor, designed.height() * factor)
      .toAlignedRect();
}

inline QRect DesignedAreaOf(const QRect& widgetArea, double factor) {
  if (factor == 1) return widgetArea;
  return QRectF(widgetArea.x() / factor, widgetArea.y() / factor, widgetArea.width() / factor,
                widgetArea.height() / factor)
      .toAlignedRect();
}

// The pixels of a view's back buffer, which its operations draw on in
// designed pixels: the view's device pixels, but never fewer than designed
// (a painter ignores a pixel ratio below one, so a view shown smaller than
// designed shows its designed pixels reduced), and the pixel ratio that maps
// the designed pixels onto them.
struct BackBufferShape {
  QSize Pixels;
  qreal Ratio = 1;
};

inline BackBufferShape BackBufferFor(QSize shown, qreal devicePixelRatio, QSize designed) {
  const QSize pixels = (shown * devicePixelRatio).expandedTo(designed);
  return {pixels, static_cast<qreal>(pixels.width()) / designed.width()};
}
