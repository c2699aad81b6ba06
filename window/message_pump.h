#pragma once

#include "program_state.h"

// The run loop's message pump on Qt: runs the pending events, and with them
// any handler (even one that starts another run), then returns.
//
// A pass of Qt's event processing costs more than a whole integration step,
// and the loop pumps on every step, so a pass is skipped when less than a
// millisecond has gone by since the last one; the clock itself is read only
// on every 16th call. Nobody can tell: a click still runs its handler after
// about a millisecond and the views repaint at display rate.
//
// While `state.Paused` is set the loop calls the pump over and over at its
// drawing step until a handler clears the flag. There, instead of spinning,
// the pump sleeps until the next event arrives. It tells the waiting loop
// from the loop's other calls, which go on while the run heads for its next
// drawing step, by the run's clock: between the waiting calls the run takes
// no step, so `state.SimTime` stays as it was at the previous call. (A run
// started paused, by a "Null" button, may find the clock at zero from the
// call before and wait at its first pump rather than a few statements later
// at the drawing of the same step 0; nothing it shows differs.)
void PumpRunMessages(const ProgramState& state);
