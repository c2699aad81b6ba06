// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One time step of the ion under the Lorentz force of a uniform field out of
// the plane plus, inside the gap, the accelerating term aE along x.
//
// Scheme: four stages with classical Runge-Kutta weights (1, 2, 2, 1)/6
// applied to the velocity only. Every stage first kicks the velocity with its
// slope and then drifts the position with that new velocity; the final update
// does the same with the averaged slope. This is not a textbook RK4 of the
// full state, and the trajectories (and so every readout) depend on exactly
// this sequence and on the order of every sum and product below.

#include <cmath>

#include "simulation/physical_constants.h"
#include "simulation/program_state.h"

// Inputs that stay fixed for the whole step, even if the ion crosses a gap edge.
struct StepInputs {
  long double Charge;         // q
  long double MagneticField;  // B
  long double Mass;           // m, the relativistic mass of this step
  long double GapAccel;       // aE
  long double TimeStep;       // dt
};

struct Slope2 {
  long double X;
  long double Y;
};

inline bool InsideGap(long double x) { return -Physics::GapHalfWidth <= x && x <= Physics::GapHalfWidth; }

// ax = ((q * vy) * B) / m, plus aE inside the gap; ay = ((-q) * vx * B) / m.
// `gapAccel()` gives aE; it is asked for only when x lies inside the gap.
template <class GapAccel>
inline Slope2 Slope(const StepInputs& in, GapAccel&& gapAccel, long double x, long double vx, long double vy) {
  long double ax = in.Charge * vy * in.MagneticField / in.Mass;
  if (InsideGap(x)) ax = ax + gapAccel();
  const long double ay = -in.Charge * vx * in.MagneticField / in.Mass;
  return {ax, ay};
}

inline Slope2 Slope(const StepInputs& in, long double x, long double vx, long double vy) {
  const auto givenGapAccel = [&] { return in.GapAccel; };
  return Slope(in, givenGapAccel, x, vx, vy);
}

// The extended value nearest 1/6; the average is multiplied by it, not divided by 6.
inline constexpr long double OneSixth = 0.16666666666666666667L;

// Advances `p` by one step and sets `speed` to the new |v|. `markGapColumn`
// is called when the stage-4 position lies inside the gap. aE comes from
// `gapAccel()`, asked for only by stages inside the gap, so that a caller can
// leave it uncomputed on the many steps that never touch the gap;
// `in.GapAccel` is not read. Always inlined: a call would put the particle
// and the slopes through memory, which in extended precision costs as much
// as a good part of the step.
template <class GapAccel, class MarkGap>
[[gnu::always_inline]] inline void StepWith(ParticleState& p, long double& speed, const StepInputs& in,
                                            GapAccel&& gapAccel, MarkGap&& markGapColumn) {
  const long double dt = in.TimeStep;
  const long double sx = p.X, sy = p.Y, svx = p.Vx, svy = p.Vy;

  const Slope2 k1 = Slope(in, gapAccel, p.X, p.Vx, p.Vy);
  p.Vx = k1.X * dt / 2 + p.Vx;
  p.Vy = k1.Y * dt / 2 + p.Vy;
  p.X = p.Vx * dt / 2 + p.X;
  p.Y = p.Vy * dt / 2 + p.Y;

  const Slope2 k2 = Slope(in, gapAccel, p.X, p.Vx, p.Vy);
  p.X = sx, p.Y = sy, p.Vx = svx, p.Vy = svy;
  p.Vx = k2.X * dt / 2 + p.Vx;
  p.Vy = k2.Y * dt / 2 + p.Vy;
  p.X = p.Vx * dt / 2 + p.X;
  p.Y = p.Vy * dt / 2 + p.Y;

  const Slope2 k3 = Slope(in, gapAccel, p.X, p.Vx, p.Vy);
  p.X = sx, p.Y = sy, p.Vx = svx, p.Vy = svy;
  p.Vx = k3.X * dt + p.Vx;
  p.Vy = k3.Y * dt + p.Vy;
  p.X = p.Vx * dt + p.X;
  p.Y = p.Vy * dt + p.Y;

  if (InsideGap(p.X)) markGapColumn();
  const Slope2 k4 = Slope(in, gapAccel, p.X, p.Vx, p.Vy);

  const long double ax = (2 * k2.X + k1.X + 2 * k3.X + k4.X) * OneSixth;
  const long double ay = (2 * k2.Y + k1.Y + 2 * k3.Y + k4.Y) * OneSixth;

  p.X = sx, p.Y = sy, p.Vx = svx, p.Vy = svy;
  p.Vx = ax * dt + p.Vx;
  p.Vy = ay * dt + p.Vy;
  speed = std::sqrt(p.Vx * p.Vx + p.Vy * p.Vy);
  p.PrevX = p.X;
  p.X = p.Vx * dt + p.X;
  p.Y = p.Vy * dt + p.Y;
}

// The step with aE given as the value `in.GapAccel`.
template <class MarkGap>
void Step(ParticleState& p, long double& speed, const StepInputs& in, MarkGap&& markGapColumn) {
  const auto givenGapAccel = [&] { return in.GapAccel; };
  StepWith(p, speed, in, givenGapAccel, markGapColumn);
}
