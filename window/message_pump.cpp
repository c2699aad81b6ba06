#include "message_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <limits>

namespace {

constexpr int CallsPerClockReading = 16;
constexpr qint64 PassIntervalNs = 1'000'000;

// There is one user-interface thread and one pump on it.
struct PumpClock {
  PumpClock() { Clock.start(); }

  QElapsedTimer Clock;
  qint64 LastPassNs = std::numeric_limits<qint64>::min() / 2;
  int CallsSinceReading = 0;
  long double SimTimeAtLastCall = -1;
};

PumpClock& Pump() {
  static PumpClock pump;
  return pump;
}

}  // namespace

void PumpRunMessages(const ProgramState& state) {
  PumpClock& pump = Pump();
  const bool noStepSinceLastCall = state.SimTime == pump.SimTimeAtLastCall;
  pump.SimTimeAtLastCall = state.SimTime;

  if (state.Paused && noStepSinceLastCall) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    pump.LastPassNs = pump.Clock.nsecsElapsed();
    return;
  }
  if (++pump.CallsSinceReading < CallsPerClockReading) return;
  pump.CallsSinceReading = 0;
  const qint64 now = pump.Clock.nsecsElapsed();
  if (now - pump.LastPassNs < PassIntervalNs) return;
  pump.LastPassNs = now;
  QCoreApplication::processEvents();
}
