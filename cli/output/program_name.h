// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The runner's name: in its usage, its version, the lines of its errors,
// its pictures' metadata and its temporary files.
inline constexpr std::string_view ProgramName = "synchrospiralor-cli";
