// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_simulation.h"

#include "run_loop.h"

RunResult RunSimulation(ProgramState& state, WindowOperations& window, const RunOptions& options) {
  return RunLoop(state, window, options);
}
