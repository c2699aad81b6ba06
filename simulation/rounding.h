// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

// Round half to even to a 64-bit integer (the default rounding mode).
inline std::int64_t Round(long double value) { return std::llrint(value); }
