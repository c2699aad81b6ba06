// SPDX-License-Identifier: GPL-3.0-or-later
// Bunches of the modulated machine at 20 kV, where phase stability shows,
// against the bucket of the textbook. Every captured ion runs some 7e7
// steps: a slow test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/bunch_rows.h"
#include "tests/cli/cli_process.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Q = 1.602176565e-19;  // the proton's charge
constexpr double M0 = 1.672621777e-27;
constexpr double C = 299792458.0;
constexpr double E0 = M0 * C * C;
constexpr double B = 1.5;
constexpr double U0 = 20e3;
constexpr double GapWidth = 0.04;  // m: the strip -0.02 <= x <= 0.02, its field U / GapWidth
constexpr double ChamberRadius = 0.5;
constexpr double Omega0 = Q * B / M0;
constexpr double KeV = Q * 1e3;

// What the textbook says of the bucket that an ion meets when it starts at
// rest at the source, in the middle of the gap's strip, in the sweep set for
// phi_s at 20 kV and 1.5 T; energies in J, E_s = E0 at the start.
//
// The crest: while the ion's orbit lies wholly inside the strip (radius
// below d / 2, d the gap's width) the gap's field is uniform around it. Of
// that field, oscillating along x, the half that turns with the ion at its
// own frequency pushes it along its velocity: the ion, which began at rest,
// moves with it and takes the crest, phi = 0, whatever the voltage's phase
// when it started. The other half turns against it at the same strength and
// gives it a velocity of at most q U0 / (2 d m0 omega0), while the turning
// half has given it 2 pi n times as much after n turns: the ion leaves the
// strip within 1 / (2 pi n) rad of the crest. The separatrix H(phi, W) =
// H(-phi_s, 0), with H = pi W^2 / E_s - 2 q U0 (sin(phi) - phi cos(phi_s)),
// reaches |W| = sqrt(E_s (H(-phi_s, 0) - H(phi, 0)) / pi) at phi; at the
// crest that is the half-height (at phi_s) / sqrt(2).
//
// The strip's deficit: the turning half, U0 / (2 d), gains q U0 pi r / d a
// turn; with the energy (q B r)^2 / (2 m0) the radius grows by
// pi m0 U0 / (q B^2 d) a turn, so the orbit leaves the strip after
// n = q B^2 d^2 / (2 pi m0 U0) turns with (q B d / 2)^2 / (2 m0), while
// the synchronous ion has gained n 2 q U0 cos(phi_s).
//
// The transits: beyond the strip the ion crosses the gap in d / v and gains
// the transit-time factor T = sin(theta / 2) / (theta / 2) of q U0 cos(phi),
// theta = omega0 d / v the voltage's angle during the crossing. Until its
// phase turns, |W| only shrinks, so each turn's shortfall 2 q U0 (1 - T)
// adds no more than itself to the deficit it started with; summed over the
// synchronous ion's turns to the edge at the lowest energies a held ion can
// have, E_n = E_strip + n 2 q U0 cos(phi_s) T(E_strip), it bounds what the
// transits cost.
struct StartingBucket {
  explicit StartingBucket(double phaseDegrees) : Phase(phaseDegrees * Pi / 180) {
    const double gainPerTurn = 2 * Q * U0 * std::cos(Phase);
    GainRate = gainPerTurn * Omega0 / (2 * Pi);
    const double stripTurns = Q * B * B * GapWidth * GapWidth / (2 * Pi * M0 * U0);
    const double stripEnergy = std::pow(Q * B * GapWidth / 2, 2) / (2 * M0);
    StripDeficit = stripTurns * gainPerTurn - stripEnergy;
    PhaseSpread = 1 / (2 * Pi * stripTurns);
    const double edgeMomentum = Q * B * ChamberRadius * C;
    const double turnsToEdge = (std::sqrt(edgeMomentum * edgeMomentum + E0 * E0) - E0) / gainPerTurn;
    const double slowestGain = gainPerTurn * TransitFactor(stripEnergy);
    TransitDeficit = 0;
    for (int n = 0; n < turnsToEdge; ++n) {
      TransitDeficit += 2 * Q * U0 * (1 - TransitFactor(stripEnergy + n * slowestGain));
    }
  }
  static double TransitFactor(double kineticEnergy) {
    const double gamma = 1 + kineticEnergy / E0;
    const double speed = C * std::sqrt(1 - 1 / (gamma * gamma));
    const double half = Omega0 * GapWidth / speed / 2;
    return std::sin(half) / half;
  }
  // The separatrix's |W| at `phase`.
  double Height(double phase) const {
    const double room = 2 * Q * U0 * (std::sin(phase) + std::sin(Phase) - (phase + Phase) * std::cos(Phase));
    return std::sqrt(E0 * room / Pi);
  }
  double HalfHeight() const { return Height(Phase); }
  // Ions that start earlier are captured: behind the synchronous ion by
  // their start time's gain and both deficits, they are still inside the
  // separatrix at the lowest height near the crest.
  double CapturedBefore() const { return (Height(-PhaseSpread) - StripDeficit - TransitDeficit) / GainRate; }
  // Ions that start later are lost: the strip's deficit alone puts them
  // outside it at the highest.
  double LostAfter() const { return (Height(PhaseSpread) - StripDeficit) / GainRate; }

  double Phase;
  double GainRate, StripDeficit, PhaseSpread, TransitDeficit;
};

// At phi_s = 30° the ions started from 0 up to the crest's reach, less what
// the strip and the transits cost them, are captured, and those started
// after the strip's deficit alone has used the crest's height up are lost.
// Both lie well below W_sep / (dE_s/dt), the reach of an ion started at
// phi_s that loses nothing in its first turns.
TEST(Bunch, CapturedIonsStartWithinTheCrestsReach) {
  const Outcome outcome =
      RunCli({"--mode", "modulated", "--voltage", "20", "--bunch", "21", "--start-times", "0:2", "--csv"});
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const std::vector<Ion> ions = IonsOf(outcome, 21);
  ASSERT_EQ(ions.size(), 21u);
  const StartingBucket bucket(30);
  const double capturedBefore = bucket.CapturedBefore() * 1e6, lostAfter = bucket.LostAfter() * 1e6;
  const double reach = bucket.HalfHeight() / bucket.GainRate * 1e6;
  std::printf("captured before %.3f us, lost after %.3f us: %.3f and %.3f of the half-height's reach %.3f us\n",
              capturedBefore, lostAfter, capturedBefore / reach, lostAfter / reach, reach);
  // Both bounds decide some of the ions, 0.1 us apart.
  ASSERT_GT(capturedBefore, 0.5);
  ASSERT_LT(lostAfter, 1.5);
  std::size_t captured = 0;
  double latest = 0;
  for (const Ion& ion : ions) {
    if (ion.StartMicroseconds < capturedBefore) {
      EXPECT_EQ(ion.Ending, "edge") << ion.StartMicroseconds << " us";
    }
    if (ion.StartMicroseconds > lostAfter) {
      EXPECT_EQ(ion.Ending, "lost") << ion.StartMicroseconds << " us";
    }
    if (ion.Ending == "edge") {
      ++captured;
      latest = ion.StartMicroseconds;
    }
  }
  std::printf("captured %zu of 21, the latest started at %.2f us, %.3f of the half-height's reach\n", captured, latest,
              latest / reach);
}

// The ion started with the sweep, behind the synchronous ion only by its
// first turns, is lost where the strip's deficit alone exceeds the
// separatrix's height near the crest, which grows about as phi_s^1.5, and
// captured where the height exceeds both deficits; the run decides between.
TEST(Bunch, TooSmallABucketLosesTheIon) {
  struct Case {
    const char* Phase;
    const char* Ending;
  };
  for (const Case& c : {Case{"3", "lost"}, Case{"12", "edge"}}) {
    const StartingBucket bucket(std::stod(c.Phase));
    const double low = bucket.Height(-bucket.PhaseSpread), high = bucket.Height(bucket.PhaseSpread);
    std::printf(
        "%s°: the separatrix's height near the crest %.1f to %.1f keV, the strip's deficit %.1f keV, the "
        "transits' at most %.1f keV\n",
        c.Phase, low / KeV, high / KeV, bucket.StripDeficit / KeV, bucket.TransitDeficit / KeV);
    const bool lost = high < bucket.StripDeficit;
    const bool captured = low > bucket.StripDeficit + bucket.TransitDeficit;
    ASSERT_EQ(std::string(c.Ending), lost ? "lost" : captured ? "edge" : "undecided") << c.Phase << "°";

    const Outcome outcome =
        RunCli({"--mode", "modulated", "--voltage", "20", "--bunch", "1", "--synchronous-phase", c.Phase, "--csv"});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const std::vector<Ion> ions = IonsOf(outcome, 1);
    ASSERT_EQ(ions.size(), 1u);
    EXPECT_EQ(ions[0].Ending, c.Ending) << c.Phase << "°";
  }
}

}  // namespace
