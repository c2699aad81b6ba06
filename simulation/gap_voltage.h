// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "simulation/rounding.h"

// Where the cosine keeps its sign: the angles between two neighbouring
// zeros of cos, (j + 1/2) pi and (j + 3/2) pi, less a margin at either end.
// A run's angle grows slowly (some 55,000 steps from one zero to the next at
// the start-up settings), so one interval serves many steps and the sign
// costs two comparisons.
class CosineSignInterval {
 public:
  // The sign of cos(angle), 1 or -1, where it is certain; 0 within the
  // margin of a zero, for angles beyond 1e9 rad and for infinities and NaN.
  int SignAt(long double angle) {
    if (angle > Low && angle < High) return Sign;
    return Recompute(angle);
  }

 private:
  int Recompute(long double angle) {
    Low = 1;
    High = 0;
    if (!(std::fabs(angle) <= 1e9L)) return 0;
    constexpr long double Pi = 3.141592653589793238462643383279502884L;
    const long double j = std::floor((angle - Pi / 2) / Pi);
    // The zeros as computed err by about |angle| * 1e-19; the margin is
    // far wider, and at least 1e-9 rad, where |cos| is about 1e-9, far
    // beyond the cosine's own error, so its sign there is the true one.
    const long double margin = 1e-9L + std::fabs(angle) * 1e-17L;
    const long double low = (j + 0.5L) * Pi + margin;
    const long double high = (j + 1.5L) * Pi - margin;
    if (!(angle > low && angle < high)) return 0;
    Low = low;
    High = high;
    // Between (j + 1/2) pi and (j + 3/2) pi the cosine has the sign of (-1)^(j + 1).
    Sign = std::fmod(j, 2.0L) == 0 ? -1 : 1;
    return Sign;
  }

  long double Low = 1, High = 0;  // empty until the first angle
  int Sign = 0;
};

// The gap voltage U = cos(angle) * U0 of one loop iteration, where angle is
// phi - 0.2 (synchronous mode) or omega * t - 0.2 (constant mode).
//
// The cosine is the dearest operation of an iteration, yet most iterations
// use only the sign of U (for the polarity signs); U itself is used for aE
// when a stage of the step lies inside the gap, and for the plotted point of
// every 10th step. So U is computed the first time it is asked for, exactly as
// the model states it; its sign, and the rounded plot row, are found without
// it wherever a cheap estimate with a proven error bound leaves no doubt.
// Either way every result is the one the plain evaluation gives, and a
// watched floating-point flag is raised exactly when it would raise one.
class GapVoltage {
 public:
  GapVoltage(long double angle, long double amplitude) : Angle(angle), Amplitude(amplitude) {}

  long double Value() {
    if (!Known) {
      Cached = std::cos(Angle) * Amplitude;
      Known = true;
    }
    return Cached;
  }

  // Round(U * scale), for the plotted point. The scale is small (3.5e-5), so
  // the rounded value is found from a double-precision cosine wherever it is
  // certain, and from U only where the product lies near a half-integer.
  std::int64_t RoundedScaled(long double scale) {
    if (!Known && FastPathAllowed()) {
      const double angle = static_cast<double>(Angle);
      const double amplitude = static_cast<double>(Amplitude);
      const double product = std::cos(angle) * amplitude * static_cast<double>(scale);
      // |cos(angle) in double - cos(Angle)| <= |Angle| * 2^-53 + 2^-52 (the
      // conversion moves the angle by at most its own rounding, the double
      // cosine errs by at most one unit in the last place), scaled by
      // |U0 * scale|, plus the roundings of both products; 16 times that.
      const double bound = ((std::fabs(angle) + 4) * 0x1p-53 * std::fabs(amplitude) * static_cast<double>(scale) +
                            128 * 0x1p-53 * (std::fabs(product) + 1)) *
                           16;
      const double nearest = std::nearbyint(product);
      if (0.5 - std::fabs(product - nearest) > bound) return static_cast<std::int64_t>(nearest);
    }
    return Round(Value() * scale);
  }

  // U > 0, with the sign of the cosine from `interval` where it is certain.
  bool Positive(CosineSignInterval& interval) {
    const int cosineSign = interval.SignAt(Angle);
    if (cosineSign != 0) {
      if (Amplitude == 0) return false;  // U is a signed zero
      // Amplitudes below 1 V in size (never a slider value) could underflow
      // the product; infinite ones take the plain path.
      if (Amplitude >= 1 && Amplitude <= LargestFinite) return cosineSign > 0;
      if (Amplitude <= -1 && Amplitude >= -LargestFinite) return cosineSign < 0;
    }
    return Value() > 0;
  }

 private:
  static constexpr long double LargestFinite = std::numeric_limits<long double>::max();

  // Infinite or huge angles and amplitudes take the plain path, so that
  // cos(inf) raises the invalid-operation flag as the plain evaluation
  // does and the conversions to double stay exact enough.
  bool FastPathAllowed() const { return std::fabs(Angle) <= 1e15L && std::fabs(Amplitude) <= 1e15L; }

  long double Angle;
  long double Amplitude;
  long double Cached = 0;
  bool Known = false;
};
