#pragma once

#include "program_state.h"
#include "window_operations.h"

// A run written line by line from the design (Parts 1.1 to 1.3), with its own
// integration step and formulas and every quantity computed on every step,
// as the design lists them. Tests compare RunSimulation, which computes some
// per-run values only when they are used, against it call by call. It has no
// floating-point fault handling.
void ReferenceRun(ProgramState& state, WindowOperations& window);
