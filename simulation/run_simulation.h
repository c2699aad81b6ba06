#pragma once

#include "program_state.h"
#include "window_operations.h"

// One run: reads the sliders, starts the ion at rest at the source and steps
// until it leaves the chamber or `state.StopRequested` is seen at the loop
// test. Handlers run from inside `window.PumpMessages()` and may start
// another run on the same `state`.
void RunSimulation(ProgramState& state, WindowOperations& window);
