// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

#include "simulation/program_state.h"

// Steps done by the run going on, or by the last one: every step adds the
// time step to the run's clock, which the run resets when it starts. A test
// reads it from the shared state, as a handler could.
inline std::int64_t StepsDone(const ProgramState& state) { return std::llround(state.SimTime / state.TimeStep); }
