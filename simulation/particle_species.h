// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// One row of the particle table: rest mass and charge of an ion kind.
struct ParticleSpecies {
  long double RestMass;  // kg
  long double Charge;    // C
};

namespace Species {

inline constexpr ParticleSpecies Proton{1.672621777e-27L, 1.602176565e-19L};
inline constexpr ParticleSpecies Deuteron{3.34358348e-27L, 1.602176565e-19L};
inline constexpr ParticleSpecies Alpha{6.64465617e-27L, 3.20435313e-19L};

}  // namespace Species
