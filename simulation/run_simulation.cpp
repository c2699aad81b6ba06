#include "run_simulation.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "floating_point_faults.h"
#include "gap_voltage.h"
#include "integration_step.h"
#include "pace_delay.h"
#include "readout_format.h"
#include "relativity.h"
#include "rounding.h"

// Floating-point faults: the sticky flags are forgotten after every window
// operation (the toolkit's code may raise them) and tested before every
// window operation that follows arithmetic of the run's own, so that a fault
// ends the run before any of its results reach the window, as a trap would.
// Where no window operation lies between, one test covers several stages.
// The tests read the flags of long double arithmetic only (see
// floating_point_faults.h).

namespace {

constexpr std::int32_t DrawingInterval = 200;
constexpr std::int32_t PlotInterval = 10;
constexpr std::int32_t SourceColumn = 270;
constexpr std::int32_t SourceRow = 250;

// Graph column of a moment: GraphTime * 30, then * 80,000,000.
std::int64_t GraphColumn(long double graphTime) { return Round(graphTime * 30 * 8e7L); }

// StepCount + 1 with the 32-bit wrap-around of the counter's type, which a
// run left going (U0 = 0) reaches after 2^31 steps.
std::int32_t NextStepCount(std::int32_t stepCount) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(stepCount) + 1u);
}

}  // namespace

void RunSimulation(ProgramState& state, WindowOperations& window) {
  // Whatever the caller's code raised before the run does not count.
  ForgetFloatingPointFaults();
  const std::string separator = window.DecimalSeparator();
  ParticleState& p = state.Particle;
  SimulationParameters& parameters = state.Parameters;

  // Ends the run if its own arithmetic raised a watched flag.
  auto faulted = [&] {
    const int raised = FloatingPointFlags::RaisedByExtendedArithmetic();
    if (raised == 0) return false;
    std::feclearexcept(FloatingPointFlags::Watched);
    window.ReportFloatingPointFault(FloatingPointFaultMessage(raised));
    return true;
  };
  auto showFixed = [&](ReadoutField field, long double value, int decimals) {
    window.ShowReadout(field, FormatFixed(value, decimals, separator).View());
  };

  // Start of a run, items 1 to 10.
  state.StopRequested = false;
  std::int32_t stepCount = 0;
  state.SimTime = 0;
  state.GraphTime = 0;
  state.TimeStep = Physics::InitialTimeStep;
  parameters.VoltageAmplitude = static_cast<long double>(window.SliderPosition(SliderName::ScrollBar2) * 1000);
  parameters.MagneticField = static_cast<long double>(window.SliderPosition(SliderName::ScrollBar3)) / 100;
  window.ShowBackgroundPicture(parameters.MagneticField != 0);
  ForgetExtendedArithmeticFaults();
  parameters.DelayCount = 1000 - window.SliderPosition(SliderName::ScrollBar1);
  state.Omega = RestMassOmega(state);
  const long double startFrequency = FrequencyMHz(state.Omega);
  if (faulted()) return;
  showFixed(ReadoutField::Edit6, startFrequency, 2);
  ForgetExtendedArithmeticFaults();
  state.GapWidth = Physics::GapWidth;
  p.X = 0;
  p.Y = Physics::SourceY;
  p.Vx = 0;
  p.Vy = 0;
  long double speed = 0;
  std::int32_t trailColumn = SourceColumn;
  std::int32_t trailRow = SourceRow;
  window.TrailMoveTo(trailColumn, trailRow);
  window.ClearTrajectoryView();
  window.ClearGraph();
  ForgetExtendedArithmeticFaults();
  state.Phase = 0;
  double gapCount = -0.5;
  p.PrevX = 0;
  std::int32_t lastMarkerColumn = 0;
  CosineSignInterval voltageSign;

  while (p.X * p.X + p.Y * p.Y <= Physics::ChamberRadiusSquared && !state.StopRequested) {
    // 1. Handlers run here and may change any shared value, or start a run.
    window.PumpMessages();
    const bool synchronous = window.SynchronousModeChecked();
    ForgetExtendedArithmeticFaults();

    // 2 to 5. W is needed only for aE, so both wait until a stage inside the
    // gap asks for them; 1 - beta^2 is shared with the relativistic mass.
    const long double lorentzBase = LorentzBase(speed);
    // d = 0.04; written only if a handler changed it (an extended store costs more than a test).
    if (state.GapWidth != Physics::GapWidth) state.GapWidth = Physics::GapWidth;
    state.RelMass = RelativisticMassOfBase(state.RestMass, lorentzBase);
    const long double charge = state.Charge;
    const long double restMass = state.RestMass;
    const long double field = parameters.MagneticField;
    const long double amplitude = parameters.VoltageAmplitude;
    long double angle;
    if (synchronous) {
      state.Omega = charge / state.RelMass * field;
      state.Phase = state.Omega * state.TimeStep + state.Phase;
      angle = state.Phase - Physics::PhaseOffset;
    } else {
      state.Omega = charge / restMass * field;
      angle = state.Omega * state.SimTime - Physics::PhaseOffset;
    }
    GapVoltage gapVoltage(angle, amplitude);

    // 6. Gap exit: the readouts.
    const bool leftGapRight = p.PrevX < Physics::GapHalfWidth && p.X >= Physics::GapHalfWidth;
    const bool leftGapLeft = p.PrevX > -Physics::GapHalfWidth && p.X <= -Physics::GapHalfWidth;
    if (leftGapRight || leftGapLeft) {
      const long double radius = OrbitRadius(state.RelMass, speed, field, charge);
      if (faulted()) return;
      showFixed(ReadoutField::Edit8, radius, 3);
      ForgetExtendedArithmeticFaults();
      gapCount = gapCount + 1;
      const double kineticEnergy = KineticEnergyMeV(speed, state.RestEnergy);
      const long double shownSpeed = speed / Physics::SpeedDisplayDivisor;
      const long double beta = speed / Physics::SpeedOfLight;
      const long double frequency = FrequencyMHz(state.Omega);
      if (faulted()) return;
      state.KineticEnergy = kineticEnergy;
      showFixed(ReadoutField::Edit1, shownSpeed, 4);
      showFixed(ReadoutField::Edit7, beta, 4);
      showFixed(ReadoutField::Edit6, frequency, 2);
      showFixed(ReadoutField::Edit9, state.KineticEnergy, 2);
      window.ShowReadout(ReadoutField::Edit4, FormatGeneral(gapCount, separator).View());
      ForgetExtendedArithmeticFaults();
    }

    // 7. Polarity signs.
    const bool positive = gapVoltage.Positive(voltageSign);
    if (faulted()) return;
    window.SetControlVisible(ControlName::Panel10, !positive);
    window.SetControlVisible(ControlName::Panel11, !positive);
    ForgetExtendedArithmeticFaults();

    // 8, 9. aE = q * U * W / (d * m0), evaluated the first time a stage lies
    // inside the gap; steps that never touch the gap do not need it.
    const long double gapWidth = state.GapWidth;
    bool gapAccelKnown = false;
    long double gapAccel = 0;
    auto gapAcceleration = [&]() -> long double {
      if (!gapAccelKnown) {
        gapAccel = charge * gapVoltage.Value() * LongitudinalFactorOfBase(lorentzBase) / (gapWidth * restMass);
        gapAccelKnown = true;
      }
      return gapAccel;
    };
    // The step works on a copy of the particle that the compiler can keep
    // out of the shared state; the shared state gets the copy back before
    // the window is called from inside the step and at its end, so nothing
    // outside the step can tell the difference.
    ParticleState particle = p;
    // A fault found before the gap line is drawn skips the drawing; the test
    // after the step then ends the run.
    bool faultInStep = false;
    auto markGapColumn = [&] {
      p = particle;
      gapAcceleration();
      const auto column = static_cast<std::int32_t>(GraphColumn(state.GraphTime));
      if (faultInStep || FloatingPointFlags::RaisedByExtendedArithmetic() != 0) {
        faultInStep = true;
        return;
      }
      if (column != lastMarkerColumn) {
        window.MarkGapColumn(column);
        ForgetExtendedArithmeticFaults();
        lastMarkerColumn = column;
      }
    };
    StepWith(particle, speed, StepInputs{charge, field, state.RelMass, 0, state.TimeStep}, gapAcceleration,
             markGapColumn);
    p = particle;

    // 10.
    PaceDelay(parameters.DelayCount);

    // 11. Drawing step: wait while paused, then the trail and the marker.
    if (stepCount % DrawingInterval == 0) {
      if (faulted()) return;
      do {
        window.PumpMessages();
      } while (state.Paused);
      window.PumpMessages();
      ForgetExtendedArithmeticFaults();
      const std::int64_t roundedX = Round(p.X * 500 + 270);
      const std::int64_t roundedY = Round(p.Y * 500);
      const bool wrapGraph = GraphColumn(state.GraphTime) > 1000;
      if (faulted()) return;
      const auto nextColumn = static_cast<std::int32_t>(roundedX);
      const auto nextRow = static_cast<std::int32_t>(270 - roundedY);
      window.TrailMoveTo(trailColumn, trailRow);
      trailColumn = nextColumn;
      trailRow = nextRow;
      window.TrailLineTo(trailColumn, trailRow);
      window.ShowTrail();
      window.DrawMarker(trailColumn, trailRow);
      if (wrapGraph) {
        state.GraphTime = 0;
        window.ClearGraph();
      }
      ForgetExtendedArithmeticFaults();
    }

    // 12. One point of the voltage curve.
    if (stepCount % PlotInterval == 0) {
      const std::int64_t column = GraphColumn(state.GraphTime);
      const std::int64_t roundedVoltage = gapVoltage.RoundedScaled(3.5e-5L);
      if (faulted()) return;
      window.PlotVoltage(static_cast<std::int32_t>(column), static_cast<std::int32_t>(85 - roundedVoltage));
      ForgetExtendedArithmeticFaults();
    }

    // 13.
    stepCount = NextStepCount(stepCount);
    state.SimTime = state.SimTime + state.TimeStep;
    state.GraphTime = state.GraphTime + state.TimeStep;
    if (faulted()) return;
  }

  if (!state.StopRequested) showFixed(ReadoutField::Edit5, state.SimTime * 1e6L, 2);
}
