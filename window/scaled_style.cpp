// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/scaled_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

ScaledStyle::ScaledStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int designed = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_RadioButtonLabelSpacing:
      return qRound(designed * Factor);
    default:
      return designed;
  }
}

void ScaledStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  if (element != PE_IndicatorRadioButton || Factor >= 1) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The ink is the designed disc's; a pressed button's ring fills half, a
  // keyboard focus draws it in the highlight, as the designed one does.
  const QColor ink = option->palette.base().color();
  const bool focused = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
  const QColor ring = focused ? option->palette.highlight().color() : ink;
  QColor fill = ink;
  if (!(option->state & State_On)) fill.setAlphaF((option->state & State_Sunken) ? 0.5F : 0.0F);
  const QRectF room = QRectF(option->rect).marginsRemoved(QMarginsF(0.5, 0.5, 0.5, 0.5));
  const qreal side = std::min(room.width(), room.height());
  const QRectF disc(room.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(ring, 1));
  painter->setBrush(fill);
  painter->drawEllipse(disc);
  painter->restore();
}
