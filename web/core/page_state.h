// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/program_state.h"

// The state the page's runs and handlers share, as the desktop window's do.
ProgramState& PageState();
