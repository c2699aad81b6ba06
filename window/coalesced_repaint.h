// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QTimer>

class QWidget;

// Collects the areas of a widget that changed and repaints them together at
// display rate: the first change starts a short tick, later changes only widen
// the area, and the tick asks the widget to update that area. The tick fires
// from any event processing, the idle loop as well as a running simulation's
// message pump.
class CoalescedRepaint {
 public:
  // About one frame of a 60 Hz display.
  static constexpr int IntervalMs = 16;

  explicit CoalescedRepaint(QWidget& widget);

  void Add(const QRect& area);

 private:
  void Flush();

  QWidget& Widget;
  QRect Dirty;
  QTimer Tick;
};
