// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/simulation/reference_run.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "simulation/frequency_modes.h"
#include "simulation/readout_format.h"

namespace {

constexpr long double C = 299792458.0L;

struct Slopes {
  long double X, Y;
};

struct StepValues {
  long double Q, B, M, AE, Dt;
};

bool InGap(long double x) { return -0.02L <= x && x <= 0.02L; }

// Slope(x, vx, vy) of the integration step.
Slopes SlopeAt(const StepValues& s, long double x, long double vx, long double vy) {
  Slopes k;
  k.X = ((s.Q * vy) * s.B) / s.M;
  if (InGap(x)) k.X = ((s.Q * vy) * s.B) / s.M + s.AE;
  k.Y = ((-s.Q) * vx * s.B) / s.M;
  return k;
}

std::int64_t RoundToInteger(long double v) { return std::llrint(v); }

}  // namespace

RunResult ReferenceRun(ProgramState& st, WindowOperations& window, const RunSettings& settings, RunObserver* observer) {
  const long double startPhase = StartPhaseOf(settings.StartPhase);
  const std::string sep = window.DecimalSeparator();
  ParticleState& p = st.Particle;
  const long double d = 0.04L;
  std::int64_t steps = 0;

  // The start of a run.
  st.StopRequested = false;
  std::int32_t stepCount = 0;
  st.SimTime = settings.StartTime;
  st.GraphTime = 0;
  st.TimeStep = 4e-13L;
  st.Parameters.VoltageAmplitude = window.SliderPosition(SliderName::ScrollBar2) * 1000;
  st.Parameters.MagneticField = static_cast<long double>(window.SliderPosition(SliderName::ScrollBar3)) / 100;
  window.ShowBackgroundPicture(st.Parameters.MagneticField != 0);
  st.Parameters.DelayCount = 1000 - window.SliderPosition(SliderName::ScrollBar1);
  st.Omega = st.Charge / st.RestMass * st.Parameters.MagneticField;
  window.ShowReadout(ReadoutField::Edit6, FormatFixed(st.Omega / 6283185.307179586L, 2, sep).View());
  // The modulated machine's program, fixed here: omega0 and tau =
  // pi E0 / (2 q U0 omega0 cos(phi_s)); none where the divisor is 0.
  const long double omega0 = st.Omega;
  const long double sweepDivisor = 2 * st.Charge * st.Parameters.VoltageAmplitude * omega0 *
                                   std::cos(static_cast<long double>(settings.SynchronousPhase) / 100 *
                                            3.14159265358979323846264338327950288L / 180);
  const long double tau = sweepDivisor == 0 ? 0 : 3.14159265358979323846264338327950288L * st.RestEnergy / sweepDivisor;
  p.X = 0;
  p.Y = 0.04L;
  p.Vx = 0;
  p.Vy = 0;
  long double speed = 0;
  std::int32_t trailCol = 270, trailRow = 250;
  window.TrailMoveTo(270, 250);
  window.ClearTrajectoryView();
  window.ClearGraph();
  st.Phase = 0;
  double gapCount = -0.5;
  p.PrevX = 0;
  std::int32_t lastMarkerColumn = 0;

  while (p.X * p.X + p.Y * p.Y <= 0.25L && !st.StopRequested && (settings.MaxSteps <= 0 || steps < settings.MaxSteps)) {
    window.PumpMessages();
    const long double q = st.Charge, m0 = st.RestMass, B0 = st.Parameters.MagneticField;
    const long double U0 = st.Parameters.VoltageAmplitude;
    // W from the speed of the previous step.
    const long double beta = speed / C;
    const long double oneMinus = 1 - beta * beta;
    const long double W = oneMinus == 0 ? 0.0L : std::exp(1.5L * std::log(oneMinus));
    // The relativistic mass, the frequency and the voltage.
    st.RelMass = m0 / std::sqrt(1 - (speed / C) * (speed / C));
    long double U, angle;
    const FrequencyMode mode = window.CheckedFrequencyMode();
    if (mode == FrequencyMode::Synchronous) {
      st.Omega = q / st.RelMass * B0;
      st.Phase = st.Omega * st.TimeStep + st.Phase;
      angle = st.Phase + startPhase;
    } else if (mode == FrequencyMode::Modulated && sweepDivisor != 0) {
      // omega0 / sqrt(1 + t / tau), and its integral 2 omega0 tau (t / tau) / (sqrt(1 + t / tau) + 1).
      st.Omega = omega0 / std::sqrt(1 + st.SimTime / tau);
      angle = 2 * omega0 * tau * (st.SimTime / tau) / (std::sqrt(1 + st.SimTime / tau) + 1) + startPhase;
    } else if (mode == FrequencyMode::Modulated) {
      st.Omega = omega0;
      angle = omega0 * st.SimTime + startPhase;
    } else {
      st.Omega = q / m0 * B0;
      angle = st.Omega * st.SimTime + startPhase;
    }
    U = std::cos(angle) * U0;
    // The field of the step: the slider's, or in the isochronous machine
    // B0 / sqrt(1 - (k k)(X X + Y Y)) with k = omega / c, at the position
    // the step starts from.
    long double B = B0;
    if (mode == FrequencyMode::Isochronous) {
      const long double k = st.Omega / C;
      B = B0 / std::sqrt(1 - (k * k) * (p.X * p.X + p.Y * p.Y));
    }
    // The gap exit.
    if ((p.PrevX < 0.02L && p.X >= 0.02L) || (p.PrevX > -0.02L && p.X <= -0.02L)) {
      const long double r = st.RelMass * speed / ((B + 1e-6L) * q);
      const ReadoutText radius = FormatFixed(r, 3, sep);
      window.ShowReadout(ReadoutField::Edit8, radius.View());
      gapCount = gapCount + 1;
      const long double b = speed / C;
      st.KineticEnergy = static_cast<double>((1 / std::sqrt(1 - b * b) - 1) * st.RestEnergy / 1.602176462e-13L);
      const ReadoutText shownSpeed = FormatFixed(speed / 1e8L, 4, sep);
      window.ShowReadout(ReadoutField::Edit1, shownSpeed.View());
      const ReadoutText beta = FormatFixed(speed / C, 4, sep);
      window.ShowReadout(ReadoutField::Edit7, beta.View());
      const ReadoutText frequency = FormatFixed(st.Omega / 6283185.307179586L, 2, sep);
      window.ShowReadout(ReadoutField::Edit6, frequency.View());
      const ReadoutText energy = FormatFixed(st.KineticEnergy, 2, sep);
      window.ShowReadout(ReadoutField::Edit9, energy.View());
      const ReadoutText transits = FormatGeneral(gapCount, sep);
      window.ShowReadout(ReadoutField::Edit4, transits.View());
      if (observer) {
        observer->OnGapExit({steps, gapCount, r, speed, speed / C, st.Omega / 6283185.307179586L, st.KineticEnergy,
                             st.SimTime, angle, p.X <= -0.02L, q * B / st.RelMass / 6283185.307179586L, radius.View(),
                             shownSpeed.View(), beta.View(), frequency.View(), energy.View(), transits.View(),
                             mode == FrequencyMode::Modulated && sweepDivisor != 0
                                 ? static_cast<double>(st.RestEnergy * (st.SimTime / tau) /
                                                       (std::sqrt(1 + st.SimTime / tau) + 1) / 1.602176462e-13L)
                                 : 0});
      }
    }
    // The polarity signs.
    window.SetControlVisible(ControlName::Panel10, !(U > 0));
    window.SetControlVisible(ControlName::Panel11, !(U > 0));
    const long double aE = q * U * W / (d * m0);
    // The integration step: stages 1 to 4, the average and the update.
    {
      const StepValues s{q, B, st.RelMass, aE, st.TimeStep};
      const long double dt = s.Dt;
      const long double Sx = p.X, Sy = p.Y, Svx = p.Vx, Svy = p.Vy;
      const Slopes k1 = SlopeAt(s, p.X, p.Vx, p.Vy);
      p.Vx = k1.X * dt / 2 + p.Vx;
      p.Vy = k1.Y * dt / 2 + p.Vy;
      p.X = p.Vx * dt / 2 + p.X;
      p.Y = p.Vy * dt / 2 + p.Y;
      const Slopes k2 = SlopeAt(s, p.X, p.Vx, p.Vy);
      p.X = Sx;
      p.Y = Sy;
      p.Vx = Svx;
      p.Vy = Svy;
      p.Vx = k2.X * dt / 2 + p.Vx;
      p.Vy = k2.Y * dt / 2 + p.Vy;
      p.X = p.Vx * dt / 2 + p.X;
      p.Y = p.Vy * dt / 2 + p.Y;
      const Slopes k3 = SlopeAt(s, p.X, p.Vx, p.Vy);
      p.X = Sx;
      p.Y = Sy;
      p.Vx = Svx;
      p.Vy = Svy;
      p.Vx = k3.X * dt + p.Vx;
      p.Vy = k3.Y * dt + p.Vy;
      p.X = p.Vx * dt + p.X;
      p.Y = p.Vy * dt + p.Y;
      if (InGap(p.X)) {
        const auto column = static_cast<std::int32_t>(RoundToInteger(st.GraphTime * 30 * 80000000.0L));
        if (column != lastMarkerColumn) {
          window.MarkGapColumn(column);
          lastMarkerColumn = column;
        }
      }
      const Slopes k4 = SlopeAt(s, p.X, p.Vx, p.Vy);
      const long double ax = (2 * k2.X + k1.X + 2 * k3.X + k4.X) * 0.16666666666666666667L;
      const long double ay = (2 * k2.Y + k1.Y + 2 * k3.Y + k4.Y) * 0.16666666666666666667L;
      p.X = Sx;
      p.Y = Sy;
      p.Vx = Svx;
      p.Vy = Svy;
      p.Vx = ax * dt + p.Vx;
      p.Vy = ay * dt + p.Vy;
      speed = std::sqrt(p.Vx * p.Vx + p.Vy * p.Vy);
      p.PrevX = p.X;
      p.X = p.Vx * dt + p.X;
      p.Y = p.Vy * dt + p.Y;
    }
    // The delay has no effect but time; left out.
    // A drawing step.
    if (stepCount % 200 == 0) {
      window.PumpMessages();
      while (st.Paused) window.WaitForMessages();
      window.PumpMessages();
      window.TrailMoveTo(trailCol, trailRow);
      trailCol = static_cast<std::int32_t>(RoundToInteger(p.X * 500 + 270));
      trailRow = static_cast<std::int32_t>(270 - RoundToInteger(p.Y * 500));
      window.TrailLineTo(trailCol, trailRow);
      window.ShowTrail();
      window.DrawMarker(trailCol, trailRow);
      if (RoundToInteger(st.GraphTime * 30 * 80000000.0L) > 1000) {
        st.GraphTime = 0;
        window.ClearGraph();
      }
    }
    // A plotted point.
    if (stepCount % 10 == 0) {
      window.PlotVoltage(static_cast<std::int32_t>(RoundToInteger(st.GraphTime * 30 * 80000000.0L)),
                         static_cast<std::int32_t>(85 - RoundToInteger(U * 3.5e-5L)));
    }
    // The clocks.
    stepCount = stepCount + 1;
    ++steps;
    st.SimTime = st.SimTime + st.TimeStep;
    st.GraphTime = st.GraphTime + st.TimeStep;
  }
  if (st.StopRequested) return {steps, RunEnding::StopRequested, {}};
  if (settings.MaxSteps > 0 && steps >= settings.MaxSteps) return {steps, RunEnding::StepLimitReached, {}};
  window.ShowReadout(ReadoutField::Edit5, FormatFixed(st.SimTime * 1e6L, 2, sep).View());
  return {steps, RunEnding::LeftChamber, {}};
}
