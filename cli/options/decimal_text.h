// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal numbers as the command line writes them and the runner shows them,
// held exactly as whole numbers of 10^-decimals: the positions of the
// sliders (kilovolts, or tesla in hundredths), steps, jobs.

// `text`, written as [+|-]digits[(.|,)digits], times 10^decimals, if that is
// a whole number in [low, high]: "1.5" with 2 decimals is 150, "1.505" is
// none.
std::optional<std::int64_t> ReadScaledWhole(std::string_view text, int decimals, std::int64_t low, std::int64_t high);

// `value` / 10^decimals with all its decimals after `separator`: 150 with 2
// decimals reads "1.50".
std::string ScaledText(std::int64_t value, int decimals, std::string_view separator = ".");

// The same without trailing zeros, nor a separator without digits after it:
// 150 reads "1.5", 300 "3".
std::string ShortScaledText(std::int64_t value, int decimals);
