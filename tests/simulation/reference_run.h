// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/program_state.h"
#include "simulation/run_report.h"
#include "simulation/run_settings.h"
#include "window/run_simulation.h"
#include "window/window_operations.h"

// A plain reference run, with its own integration step and formulas and
// every quantity computed on every step, in the order the model states them.
// Tests compare RunSimulation, which computes some per-run values only when
// they are used, against it call by call, result and gap exits included. It
// has no floating-point fault handling. It reads the sliders and the mode
// from `window` and the rest from `settings`; `observer` is told every gap
// exit.
RunResult ReferenceRun(ProgramState& state, WindowOperations& window, const RunSettings& settings,
                       RunObserver* observer = nullptr);
