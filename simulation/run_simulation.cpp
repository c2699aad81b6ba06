// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_simulation.h"

#include "simulation/run_loop.h"

RunResult RunSimulation(ProgramState& state, WindowOperations& window, const RunOptions& options) {
  return RunLoop(state, window, options);
}
