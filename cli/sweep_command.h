// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "cli_options.h"
#include "plot_file.h"
#include "standard_output.h"

// The sweep of `options` (whose Sweep is set): its header and rows on
// `output`, then its picture into `plot` if one was asked for and opened.
// Returns the exit status; ends the program by SIGINT if that interrupts it.
int RunSweep(const CliOptions& options, StandardOutput& output, std::optional<PlotFile>& plot);
