// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/message_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

RunMessagePump::RunMessagePump() { Clock.start(); }

void RunMessagePump::Pump() {
  if (++CallsSinceReading < CallsPerClockReading) return;
  CallsSinceReading = 0;
  const qint64 now = Clock.nsecsElapsed();
  if (now - LastPassNs < PassIntervalNs) return;
  LastPassNs = now;
  QCoreApplication::processEvents();
}

int RunMessagePump::SkipIdleCalls() {
  const int idle = CallsPerClockReading - 1 - CallsSinceReading;
  CallsSinceReading += idle;
  return idle;
}

void RunMessagePump::Wait() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  LastPassNs = Clock.nsecsElapsed();
}
