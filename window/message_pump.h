// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <limits>

// The run loop's message pump on Qt: runs the pending events, and with them
// any handler (even one that starts another run), then returns.
//
// A pass of Qt's event processing costs more than a whole integration step,
// and the loop pumps on every step, so a pass is skipped when less than a
// millisecond has gone by since the last one; the clock itself is read only
// on every 16th call. Nobody can tell: a click still runs its handler after
// about a millisecond and the views repaint at display rate.
class RunMessagePump {
 public:
  RunMessagePump();

  // Runs the pending events unless the last pass was less than a
  // millisecond ago.
  void Pump();
  // The coming calls of Pump that would not even read the clock, counted
  // as made: the caller may do what lies between them at once.
  int SkipIdleCalls();
  // Sleeps until the next event arrives, then runs it with the pending ones.
  void Wait();

 private:
  static constexpr int CallsPerClockReading = 16;
  static constexpr qint64 PassIntervalNs = 1'000'000;

  QElapsedTimer Clock;
  qint64 LastPassNs = std::numeric_limits<qint64>::min() / 2;
  int CallsSinceReading = 0;
};
