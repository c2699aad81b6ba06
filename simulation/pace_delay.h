// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Paces a run by busy work: 2 * n + 1 evaluations of sin(sqrt(pi * pi + pi))^2,
// nothing when 2 * n is negative. Its only effect is the time it takes.
void PaceDelay(std::int32_t n);
