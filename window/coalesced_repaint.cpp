// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/coalesced_repaint.h"

#include <QWidget>

CoalescedRepaint::CoalescedRepaint(QWidget& widget) : Widget(widget) {
  Tick.setSingleShot(true);
  Tick.setInterval(IntervalMs);
  QObject::connect(&Tick, &QTimer::timeout, &widget, [this] { Flush(); });
}

void CoalescedRepaint::Add(const QRect& area) {
  if (area.isEmpty()) return;
  // Dirty is empty exactly when no tick is pending, since empty areas are skipped; later changes
  // do not restart the tick, so steady changes still repaint every 16 ms.
  const bool tickPending = !Dirty.isEmpty();
  Dirty |= area;
  if (!tickPending) Tick.start();
}

void CoalescedRepaint::Flush() {
  Widget.update(Dirty);
  Dirty = QRect();
}
