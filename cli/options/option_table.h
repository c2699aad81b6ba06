// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options/runner_plan.h"

// The runner's command line, read through one table of its options, which
// the parser, the help, the message for an unknown option and the usage
// lines all walk: each option's name, the name of its value, what its value
// may be and its help, its kind, its range and what it sets.

// Either the plan or the one line that says what was wrong.
struct ParsedCommandLine {
  RunnerPlan Plan;
  std::optional<std::string> Error;
};

// Reads the arguments after the program name. Values follow their option as
// the next argument or after "=" ("--voltage 800", "--voltage=800").
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string RunnerHelp();
