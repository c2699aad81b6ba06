// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The derived quantities of the current speed. Each is evaluated left to
// right as written, in extended precision.

#include <cmath>

#include "simulation/physical_constants.h"

// beta^2 = (v / c)^2: v divided by c, then squared.
inline long double BetaSquared(long double speed) {
  const long double beta = speed / Physics::SpeedOfLight;
  return beta * beta;
}

// 1 - beta^2, the base of both W and the relativistic mass.
inline long double LorentzBase(long double speed) { return 1 - BetaSquared(speed); }

// W = (1 - beta^2)^1.5 as the general power function exp(1.5 * ln(x)), and 0
// for x = 0; `base` is 1 - beta^2.
inline long double LongitudinalFactorOfBase(long double base) {
  if (base == 0) return 0;
  return std::exp(Physics::LongFactorExponent * std::log(base));
}

inline long double LongitudinalFactor(long double speed) { return LongitudinalFactorOfBase(LorentzBase(speed)); }

// m0 / sqrt(1 - beta^2); `base` is 1 - beta^2.
inline long double RelativisticMassOfBase(long double restMass, long double base) { return restMass / std::sqrt(base); }

inline long double RelativisticMass(long double restMass, long double speed) {
  return RelativisticMassOfBase(restMass, LorentzBase(speed));
}

// r = m * v / ((B + 1e-6) * q); the guard keeps B = 0 finite.
inline long double OrbitRadius(long double relMass, long double speed, long double field, long double charge) {
  return relMass * speed / ((field + Physics::RadiusFieldGuard) * charge);
}

// (1 / sqrt(1 - beta^2) - 1) * E0 / 1.602176462e-13, computed in extended
// precision from the double rest energy and stored as a double.
inline double KineticEnergyMeV(long double speed, double restEnergy) {
  return static_cast<double>((1 / std::sqrt(1 - BetaSquared(speed)) - 1) * static_cast<long double>(restEnergy) /
                             Physics::MeVDivisor);
}
