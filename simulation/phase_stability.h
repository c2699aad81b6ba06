// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <optional>

#include "simulation/frequency_sweep.h"
#include "simulation/physical_constants.h"

// Phase stability of the modulated machine: the motion of an ion about the
// sweep's synchronous ion, turn by turn, in the plane of its phase phi at
// the gap and its energy deviation W = E - E_s (E_s the synchronous ion's
// total energy).
//
// Per turn the ion gains 2 q U0 cos(phi) and the synchronous ion
// 2 q U0 cos(phi_s), so W grows by 2 q U0 (cos(phi) - cos(phi_s)); in the
// uniform field the revolution frequency q B c^2 / E falls as 1 / E, so an
// ion W above the synchronous one comes 2 pi W / E_s later each turn. These
// are Hamilton's equations, in the number of turns, of
//   H(phi, W) = pi W^2 / E_s - 2 q U0 (sin(phi) - phi cos(phi_s)),
// the Hamiltonian of synchrotron motion in the accelerator textbooks (for
// instance S. Y. Lee, Accelerator Physics, the chapter on longitudinal
// motion), written with the phase measured from the crest and the slip
// factor -1 of a uniform field. The phase is the program's phase at a gap
// exit (the runner's rf_phase_deg): the voltage's angle from the crest that
// accelerates the ion out of the gap, which grows as the ion comes later,
// as phi here does. So the stable point is at +phi_s, the unstable one at
// -phi_s, and the separatrix is the curve H = H(-phi_s, 0) through it.
//
// Energies in J, phases in rad; `chargeVoltage` is q U0.

// The potential of H: -2 q U0 (sin(phi) - phi cos(phi_s)).
inline long double BucketPotential(long double phase, long double chargeVoltage, long double synchronousPhase) {
  return -2 * chargeVoltage * (std::sin(phase) - phase * std::cos(synchronousPhase));
}

inline long double PhaseHamiltonian(long double phase, long double deviation, long double synchronousEnergy,
                                    long double chargeVoltage, long double synchronousPhase) {
  constexpr long double Pi = 3.141592653589793238462643383279502884L;
  return Pi * deviation * deviation / synchronousEnergy + BucketPotential(phase, chargeVoltage, synchronousPhase);
}

// H on the separatrix: its value at the unstable point (-phi_s, 0).
inline long double SeparatrixHamiltonian(long double chargeVoltage, long double synchronousPhase) {
  return BucketPotential(-synchronousPhase, chargeVoltage, synchronousPhase);
}

// The separatrix's |W| at `phase`, none where the bucket does not reach:
// W = sqrt(E_s (H_sep - V(phi)) / pi) for phi from -phi_s to the far end.
inline std::optional<long double> SeparatrixDeviation(long double phase, long double synchronousEnergy,
                                                      long double chargeVoltage, long double synchronousPhase) {
  constexpr long double Pi = 3.141592653589793238462643383279502884L;
  if (phase < -synchronousPhase) return std::nullopt;
  const long double room =
      SeparatrixHamiltonian(chargeVoltage, synchronousPhase) - BucketPotential(phase, chargeVoltage, synchronousPhase);
  if (!(room >= 0)) return std::nullopt;
  return std::sqrt(synchronousEnergy * room / Pi);
}

// The bucket's half-height, its |W| at phi_s:
// sqrt(4 q U0 E_s (sin(phi_s) - phi_s cos(phi_s)) / pi).
inline long double SeparatrixHalfHeight(long double synchronousEnergy, long double chargeVoltage,
                                        long double synchronousPhase) {
  constexpr long double Pi = 3.141592653589793238462643383279502884L;
  return std::sqrt(4 * chargeVoltage * synchronousEnergy *
                   (std::sin(synchronousPhase) - synchronousPhase * std::cos(synchronousPhase)) / Pi);
}

// The synchronous phase at the voltage U0 now, where the sweep was set for
// U0 at the start with phi_s: the sweep asks 2 q U0start cos(phi_s) a turn,
// so cos(phi_s now) = U0start / U0 * cos(phi_s). None where the voltage can
// no longer give that (the bucket has gone).
inline std::optional<long double> SynchronousPhaseAt(long double startAmplitude, long double amplitude,
                                                     long double synchronousPhase) {
  if (!(amplitude > 0)) return std::nullopt;
  const long double cosine = startAmplitude / amplitude * std::cos(synchronousPhase);
  if (!(cosine < 1)) return std::nullopt;
  return std::acos(cosine);
}

// Whether an ion is lost: its energy lies below the synchronous ion's by
// more than twice the bucket's half-height. Inside the separatrix |W| never
// exceeds one half-height, so an ion that swings wide is never judged lost;
// one that fell out of step falls further behind every turn, as the sweep
// runs away from it. Only the first turns, whose gains fall short of
// 2 q U0 cos(phi) while the orbit runs through the gap's strip and crosses
// the gap slowly, move a held ion somewhat beyond the ideal separatrix: at
// phi_s = 7°, where the ion started with the sweep is only just held, it
// swings to 1.05 half-heights below E_s.
inline bool LostBehindBucket(long double deviation, long double halfHeight) { return deviation < -2 * halfHeight; }

// The time at which the sweep ends for a bunch, s: when even an ion a
// bucket's half-height below the synchronous one has the energy of an orbit
// of the chamber's radius R about the centre, sqrt((q B R c)^2 + E0^2), so
// that every ion still held by the bucket has reached the edge. Beyond it a
// machine would start its next sweep. `chargeVoltage` is q U0 of the start.
inline long double SweepEndTime(const FrequencySweep& sweep, long double restEnergy, long double charge,
                                long double field, long double chargeVoltage, long double synchronousPhase) {
  const long double momentumEnergy = charge * field * std::sqrt(Physics::ChamberRadiusSquared) * Physics::SpeedOfLight;
  const long double edgeEnergy = std::sqrt(momentumEnergy * momentumEnergy + restEnergy * restEnergy);
  const long double end = edgeEnergy + SeparatrixHalfHeight(edgeEnergy, chargeVoltage, synchronousPhase);
  return SweepTimeOfEnergy(sweep, restEnergy, end);
}
