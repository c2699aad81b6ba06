// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/pace_delay.h"

#include <cmath>

namespace {
constexpr long double Pi = 3.141592653589793238462643383279502884L;
}

void PaceDelay(std::int32_t n) {
  // 32-bit wrap-around, as the counter type of the pacing loop has it.
  const auto twice = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * 2u);
  if (twice < 0) return;
  for (std::int32_t i = 0; i <= twice; ++i) {
    long double pi = Pi;
    // Hide pi from the optimiser so that every pass really evaluates, and
    // consume the result so that the evaluation cannot be dropped.
    asm volatile("" : "+m"(pi));
    long double s = std::sin(std::sqrt(pi * pi + pi));
    s = s * s;
    asm volatile("" : : "m"(s));
  }
}
