// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Decimal numbers as the command line writes them, held exactly as whole
// numbers of 10^-decimals: the positions of the sliders (kilovolts, or tesla
// in hundredths), steps, jobs. simulation/scaled_text.h writes them.

// `text`, written as [+|-]digits[(.|,)digits], times 10^decimals, if that is
// a whole number in [low, high]: "1.5" with 2 decimals is 150, "1.505" is
// none.
std::optional<std::int64_t> ReadScaledWhole(std::string_view text, int decimals, std::int64_t low, std::int64_t high);
