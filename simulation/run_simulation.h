// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/program_state.h"
#include "simulation/run_report.h"
#include "simulation/window_operations.h"

// One run: reads the sliders, starts the ion at rest at the source and steps
// until it leaves the chamber, `state.StopRequested` is seen at the loop
// test or the step limit of `options` is reached. Handlers run from inside
// `window.PumpMessages()` and may start another run on the same `state`.
RunResult RunSimulation(ProgramState& state, WindowOperations& window, const RunOptions& options = {});
