// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Whole numbers of 10^-decimals as text, as the runner and the window write
// the sliders' positions (kilovolts, tesla in hundredths) and the ranges of
// the command line.

// `value` / 10^decimals with all its decimals after `separator`: 150 with 2
// decimals reads "1.50".
std::string ScaledText(std::int64_t value, int decimals, std::string_view separator = ".");

// The same without trailing zeros, nor a separator without digits after it:
// 150 reads "1.5", 300 "3".
std::string ShortScaledText(std::int64_t value, int decimals);
