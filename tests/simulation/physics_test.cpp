// SPDX-License-Identifier: GPL-3.0-or-later
// Parts 1.1 and 1.2: the formulas, the integration step and the cheap paths
// of the gap voltage, each against the plain evaluation.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>

#include "simulation/gap_voltage.h"
#include "simulation/integration_step.h"
#include "simulation/program_state.h"
#include "simulation/readout_format.h"
#include "simulation/relativity.h"
#include "simulation/rounding.h"

namespace {

// SpeciesCase pairs a species with the text its frequency must show at 1.5 T before any run.
struct SpeciesCase {
  const char* Name;
  ParticleSpecies Species;
  const char* FrequencyAt150;  // three decimals, as the particle buttons write it
};

const SpeciesCase SpeciesCases[] = {
    {"protons", Species::Proton, "22,868"},
    {"deuterons", Species::Deuteron, "11,440"},
    {"alphas", Species::Alpha, "11,513"},
};

TEST(Formulas, FrequencyBeforeARunAtOneAndAHalfTesla) {
  for (const SpeciesCase& c : SpeciesCases) {
    ProgramState state;
    SelectSpecies(state, c.Species);
    // The field is formed as 150 / 100 in long double, like a slider reading divided by 100.
    state.Parameters.MagneticField = static_cast<long double>(150) / 100;
    // The rest-mass angular frequency is converted to MHz and formatted with three decimals and a
    // comma, so the check is on the shown text rather than the number.
    EXPECT_EQ(FormatFixed(FrequencyMHz(RestMassOmega(state)), 3, ",").View(), c.FrequencyAt150) << c.Name;
  }
}

TEST(Formulas, KineticEnergyIsExactlyZeroAtRest) {
  for (const SpeciesCase& c : SpeciesCases) {
    ProgramState state;
    SelectSpecies(state, c.Species);
    // Compared exactly, not within a tolerance: a zero speed must give exactly 0.0 for each
    // species.
    EXPECT_EQ(KineticEnergyMeV(0, state.RestEnergy), 0.0) << c.Name;
  }
}

TEST(Formulas, RestEnergyIsMassTimesLightSpeedSquaredAsDouble) {
  ProgramState state;
  SelectSpecies(state, Species::Alpha);
  // The product is formed in long double and only then narrowed to double, so the stored rest
  // energy must match this order of rounding; the charge stays long double and must equal its
  // literal.
  EXPECT_EQ(state.RestEnergy, static_cast<double>(6.64465617e-27L * 299792458.0L * 299792458.0L));
  EXPECT_EQ(state.Charge, 3.20435313e-19L);
}

TEST(Formulas, ZeroFieldKeepsRadiusFiniteAndFrequencyZero) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  state.Parameters.MagneticField = 0;
  EXPECT_EQ(RestMassOmega(state), 0);
  // With zero field the radius at 1e7 m/s must still be a finite number above 1, and the frequency
  // exactly zero.
  const long double radius = OrbitRadius(state.RestMass, 1e7L, 0, state.Charge);
  EXPECT_TRUE(std::isfinite(radius));
  EXPECT_GT(radius, 1);
}

TEST(Formulas, LongitudinalFactorIsThePowerAndZeroAtTheLightSpeed) {
  const long double speed = 0.2335L * Physics::SpeedOfLight;
  const long double base = 1 - (speed / Physics::SpeedOfLight) * (speed / Physics::SpeedOfLight);
  // Equality is exact, so LongitudinalFactor must give the same bits as exp(1.5·log(1 − β²)); at
  // the speed of light the expected factor is exactly 0.
  EXPECT_EQ(LongitudinalFactor(speed), std::exp(1.5L * std::log(base)));
  EXPECT_EQ(LongitudinalFactor(Physics::SpeedOfLight), 0);
  // At zero speed the relativistic mass is the rest mass unchanged.
  EXPECT_EQ(RelativisticMass(2, 0), 2);
}

TEST(Formulas, RoundIsHalfToEven) {
  const struct {
    long double Value;
    std::int64_t Rounded;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {1001.4999L, 1001}, {270.5L, 270}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.Value), c.Rounded) << static_cast<double>(c.Value);
}

// Inputs of a proton step at the start-up settings with the gap voltage at
// its first value.
StepInputs ProtonStep(long double gapAccel, long double field = 1.5L) {
  // Passes the species' rest mass as the mass, and gapAccel as the acceleration applied inside the
  // gap.
  return StepInputs{Species::Proton.Charge, field, Species::Proton.RestMass, gapAccel, 4e-13L};
}

ParticleState AtSource() {
  ParticleState p;
  // Only Y is set; X, the velocities and PrevX keep their defaults, which the first-step test
  // expects to be zero.
  p.Y = Physics::SourceY;
  return p;
}

TEST(IntegrationStep, FirstStepFromTheSourceGoesRightAndCurvesClockwise) {
  ParticleState p = AtSource();
  long double speed = 0;
  const long double aE = 1.9e15L;
  // The last argument is the gap-column callback; an empty lambda ignores it.
  Step(p, speed, ProtonStep(aE), [] {});
  EXPECT_GT(p.X, 0);
  EXPECT_GT(p.Vx, 0);
  EXPECT_LT(p.Vy, 0);
  // Vy must be negative yet below a thousandth of Vx: the field only bends the velocity the gap
  // has just created.
  EXPECT_LT(-p.Vy, p.Vx * 1e-3L);  // small against Vx
  EXPECT_EQ(p.PrevX, 0);
  // The step writes back the speed as the exact magnitude of the new velocity.
  EXPECT_EQ(speed, std::sqrt(p.Vx * p.Vx + p.Vy * p.Vy));
}

TEST(IntegrationStep, WithoutFieldTheIonMovesOnlyAlongX) {
  ParticleState p = AtSource();
  long double speed = 0;
  // The 200000-step bound ends the loop even if the ion never reaches X = 0.3.
  for (int i = 0; i < 200000 && p.X < 0.3L; ++i) Step(p, speed, ProtonStep(1.9e15L, 0), [] {});
  EXPECT_GT(p.X, 0.3L);
  EXPECT_EQ(p.Y, Physics::SourceY);
  EXPECT_EQ(p.Vy, 0);
  // Outside the gap it drifts: the speed stays as it was.
  const long double drift = speed;
  Step(p, speed, ProtonStep(1.9e15L, 0), [] {});
  EXPECT_EQ(speed, drift);
}

TEST(IntegrationStep, AtRestWithoutVoltageNothingChanges) {
  ParticleState p = AtSource();
  long double speed = 0;
  // Zero gap acceleration and zero velocity give zero slopes at every stage, so 1000 steps must
  // leave every value exactly where it began.
  for (int i = 0; i < 1000; ++i) Step(p, speed, ProtonStep(0), [] {});
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, Physics::SourceY);
  EXPECT_EQ(p.Vx, 0);
  EXPECT_EQ(p.Vy, 0);
  EXPECT_EQ(speed, 0);
}

TEST(IntegrationStep, GapEdgesCountAsInside) {
  const StepInputs in = ProtonStep(5e14L);
  const long double edge = Physics::GapHalfWidth;
  // Points exactly on ±GapHalfWidth get the gap acceleration; the next representable value outward
  // gets none.
  EXPECT_EQ(Slope(in, edge, 0, 0).X, 5e14L);
  EXPECT_EQ(Slope(in, -edge, 0, 0).X, 5e14L);
  EXPECT_EQ(Slope(in, std::nextafter(edge, 1.0L), 0, 0).X, 0);
  EXPECT_EQ(Slope(in, std::nextafter(-edge, -1.0L), 0, 0).X, 0);
}

TEST(IntegrationStep, SlopeGroupsAsWritten) {
  const StepInputs in = ProtonStep(0);
  const long double vx = 1.234567e6L, vy = -7.654321e6L;
  const Slope2 k = Slope(in, 0.3L, vx, vy);
  // Exact comparison: Slope must group the factors as written here, since regrouping the product
  // can change the last bit; x = 0.3 adds no gap term.
  EXPECT_EQ(k.X, ((in.Charge * vy) * in.MagneticField) / in.Mass);
  EXPECT_EQ(k.Y, ((-in.Charge) * vx * in.MagneticField) / in.Mass);
}

TEST(IntegrationStep, MarksTheGapColumnOnlyWhenStageFourIsInside) {
  long double speed = 0;
  int marks = 0;
  ParticleState inside = AtSource();
  // X = 0 lies inside the gap, so exactly one mark; the step at X = 0.3 moving only along Y must
  // add none.
  Step(inside, speed, ProtonStep(1e15L), [&] { ++marks; });
  EXPECT_EQ(marks, 1);
  ParticleState outside;
  outside.X = 0.3L;
  outside.Vy = 1e7L;
  Step(outside, speed, ProtonStep(1e15L), [&] { ++marks; });
  EXPECT_EQ(marks, 1);
}

// The lazily asked aE: only stages inside the gap ask, and the result equals
// the step with the value given.
TEST(IntegrationStep, GapAccelerationIsAskedForOnlyInsideTheGap) {
  // 0 and 0.0199999 lie inside the gap, 0.25 and −0.3 outside; the last check counts |x| < 0.02 as
  // inside.
  for (long double x : {0.0L, 0.0199999L, 0.25L, -0.3L}) {
    ParticleState a;
    a.X = x;
    a.Y = 0.1L;
    a.Vx = 3e6L;
    a.Vy = -2e6L;
    ParticleState b = a;
    long double speedA = 0, speedB = 0;
    int asked = 0;
    const StepInputs in = ProtonStep(7e14L);
    Step(a, speedA, in, [] {});
    // StepWith with a callback returning the same aE must give results bit-identical to Step.
    StepWith(
        b, speedB, in,
        [&] {
          ++asked;
          return in.GapAccel;
        },
        [] {});
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.Vx, b.Vx);
    EXPECT_EQ(a.Vy, b.Vy);
    EXPECT_EQ(speedA, speedB);
    // asked must be nonzero exactly when the start lies in the gap.
    EXPECT_EQ(asked > 0, std::fabs(x) < 0.02L) << static_cast<double>(x);
  }
}

// GapVoltage's sign and plot row must equal the plain evaluation everywhere,
// above all where the cosine changes sign and where the plotted value lies
// next to a half-integer.
// `interval` carries over from earlier angles, as in a run; a fresh one is
// tried as well.
void ExpectLikePlainEvaluation(long double angle, long double amplitude, CosineSignInterval& interval) {
  const long double plain = std::cos(angle) * amplitude;
  GapVoltage sign(angle, amplitude);
  // The interval carried over from earlier angles and a fresh one must both give the sign of the
  // plain product.
  ASSERT_EQ(sign.Positive(interval), plain > 0)
      << "angle " << static_cast<double>(angle) << " amplitude " << static_cast<double>(amplitude);
  CosineSignInterval fresh;
  GapVoltage freshSign(angle, amplitude);
  ASSERT_EQ(freshSign.Positive(fresh), plain > 0)
      << "angle " << static_cast<double>(angle) << " amplitude " << static_cast<double>(amplitude);
  GapVoltage row(angle, amplitude);
  // RoundedScaled must equal Round of the plain product times the scale, ties to even included.
  ASSERT_EQ(row.RoundedScaled(3.5e-5L), Round(plain * 3.5e-5L))
      << "angle " << static_cast<double>(angle) << " amplitude " << static_cast<double>(amplitude);
  ASSERT_EQ(row.Value(), plain);
}

// Zero, negative and fractional amplitudes cover a product that is never positive and a sign
// flipped by the amplitude.
const long double Amplitudes[] = {0, 1000, 800000, 1234000, 2000000, -500000, 0.25L};
constexpr long double Pi = 3.141592653589793238462643383279502884L;

TEST(GapVoltageShortcuts, AgreeNearZerosOfTheCosine) {
  CosineSignInterval interval;
  for (long double amplitude : Amplitudes) {
    for (int k = -3; k < 400; k += 7) {
      // Zeros of the cosine lie at (k + ½)π; offsets grow from 1e-19 by a factor 3.7 up to 1e-2 on
      // both sides.
      const long double zero = (k + 0.5L) * Pi;
      for (long double offset = 1e-19L; offset < 1e-2L; offset *= 3.7L) {
        ExpectLikePlainEvaluation(zero + offset, amplitude, interval);
        ExpectLikePlainEvaluation(zero - offset, amplitude, interval);
      }
      ExpectLikePlainEvaluation(zero, amplitude, interval);
      ExpectLikePlainEvaluation(std::nextafter(zero, 0.0L), amplitude, interval);
    }
  }
}

TEST(GapVoltageShortcuts, AgreeWhereThePlotRowRoundsHalfway) {
  CosineSignInterval interval;
  for (long double amplitude : {800000.0L, 2000000.0L, 1000.0L, 1999000.0L}) {
    const long double scaled = amplitude * 3.5e-5L;
    for (int n = -70; n <= 70; ++n) {
      // target is the cosine at which the scaled value lands on n + ½, a tie for Round; at
      // amplitude 800000 the scale is 28, so n = 0 gives 0.5 / 28 ≈ 0.0179. Targets beyond ±1 have
      // no angle and are skipped.
      const long double target = (n + 0.5L) / scaled;
      if (std::fabs(target) > 1) continue;
      const long double base = std::acos(target);
      for (int turn = 0; turn < 60; turn += 11) {
        const long double angle = base + 2 * Pi * turn;
        for (long double offset = 1e-19L; offset < 1e-6L; offset *= 5.3L) {
          ExpectLikePlainEvaluation(angle + offset, amplitude, interval);
          ExpectLikePlainEvaluation(angle - offset, amplitude, interval);
        }
        ExpectLikePlainEvaluation(angle, amplitude, interval);
      }
    }
  }
}

TEST(GapVoltageShortcuts, AgreeOnRandomAngles) {
  // The fixed seed gives the same angles on every run.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> turns(-2.0, 3000.0);
  CosineSignInterval interval;
  for (int i = 0; i < 200000; ++i) {
    // The 1e-7·(i % 13) term moves angles off whole turns.
    const long double angle = static_cast<long double>(turns(random)) * 2 * Pi + 1e-7L * (i % 13);
    ExpectLikePlainEvaluation(angle, Amplitudes[i % std::size(Amplitudes)], interval);
  }
  // Huge angles, beyond the interval's range, take the plain path.
  for (long double angle : {1e9L + 0.5L, -3e12L, 7.5e15L, 1e300L}) ExpectLikePlainEvaluation(angle, 800000, interval);
}

// As in a run: small steps of the angle across many zeros, forwards, and
// backwards as after a nested run restarted the clocks.
TEST(GapVoltageShortcuts, AgreeAlongAGrowingAngle) {
  CosineSignInterval interval;
  long double angle = -0.2L;
  for (int i = 0; i < 300000; ++i) {
    // Steps of about 5.71e-5 rad, varied by up to 0.6 per mille, carry the angle from −0.2 to
    // about 17 rad, across five zeros.
    angle = 0.0000571L * (1 + (i % 7) * 1e-3L) + angle;
    ExpectLikePlainEvaluation(angle, 800000, interval);
  }
  for (int i = 0; i < 20000; ++i) {
    // Then 20000 steps of 0.00123 rad take it back about 24.6 rad, past the start.
    angle = angle - 0.00123L;
    ExpectLikePlainEvaluation(angle, 800000, interval);
  }
}

TEST(GapVoltageShortcuts, NonFiniteAnglesRaiseTheFlagAsThePlainCosineDoes) {
  // Flags are cleared first so only the evaluation below can set FE_INVALID.
  std::feclearexcept(FE_ALL_EXCEPT);
  CosineSignInterval interval;
  GapVoltage infinite(std::numeric_limits<long double>::infinity(), 800000);
  // An infinite angle must not count as positive.
  EXPECT_FALSE(infinite.Positive(interval));
  EXPECT_NE(std::fetestexcept(FE_INVALID), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
  GapVoltage ordinary(1.0L, 800000);
  // The same interval must still serve an ordinary angle afterwards, raising none of the three
  // flags.
  EXPECT_TRUE(ordinary.Positive(interval));
  EXPECT_EQ(ordinary.RoundedScaled(3.5e-5L), Round(std::cos(1.0L) * 800000 * 3.5e-5L));
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

}  // namespace
