#include "run_simulation.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "floating_point_faults.h"
#include "integration_step.h"
#include "pace_delay.h"
#include "readout_format.h"
#include "relativity.h"
#include "rounding.h"

namespace {

constexpr std::int32_t DrawingInterval = 200;
constexpr std::int32_t PlotInterval = 10;
constexpr std::int32_t SourceColumn = 270;
constexpr std::int32_t SourceRow = 250;

// Graph column of a moment: GraphTime * 30, then * 80,000,000.
std::int64_t GraphColumn(long double graphTime) { return Round(graphTime * 30 * 8e7L); }

}  // namespace

void RunSimulation(ProgramState& state, WindowOperations& window) {
  const std::string separator = window.DecimalSeparator();
  ParticleState& p = state.Particle;
  SimulationParameters& parameters = state.Parameters;

  auto showFixed = [&](ReadoutField field, long double value, int decimals) {
    window.ShowReadout(field, FormatFixed(value, decimals, separator).View());
  };
  // Ends the run if its own arithmetic raised a watched flag.
  auto faulted = [&] {
    const std::string_view fault = PendingFloatingPointFault();
    if (fault.empty()) return false;
    ForgetFloatingPointFaults();
    window.ReportFloatingPointFault(fault);
    return true;
  };

  state.StopRequested = false;
  std::int32_t stepCount = 0;
  state.SimTime = 0;
  state.GraphTime = 0;
  state.TimeStep = Physics::InitialTimeStep;
  parameters.VoltageAmplitude = static_cast<long double>(window.SliderPosition(SliderName::ScrollBar2) * 1000);
  parameters.MagneticField = static_cast<long double>(window.SliderPosition(SliderName::ScrollBar3)) / 100;
  window.ShowBackgroundPicture(parameters.MagneticField != 0);
  parameters.DelayCount = 1000 - window.SliderPosition(SliderName::ScrollBar1);
  state.Omega = RestMassOmega(state);
  showFixed(ReadoutField::Edit6, FrequencyMHz(state.Omega), 2);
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
  state.Phase = 0;
  double gapCount = -0.5;
  p.PrevX = 0;
  std::int32_t lastMarkerColumn = 0;
  if (faulted()) return;

  auto markGapColumn = [&] {
    const auto column = static_cast<std::int32_t>(GraphColumn(state.GraphTime));
    if (column != lastMarkerColumn) {
      window.MarkGapColumn(column);
      lastMarkerColumn = column;
    }
  };

  while (p.X * p.X + p.Y * p.Y <= Physics::ChamberRadiusSquared && !state.StopRequested) {
    window.PumpMessages();
    ForgetFloatingPointFaults();

    const long double longFactor = LongitudinalFactor(speed);
    state.GapWidth = Physics::GapWidth;
    state.RelMass = RelativisticMass(state.RestMass, speed);
    const long double u0 = parameters.VoltageAmplitude;
    const long double field = parameters.MagneticField;
    long double gapVoltage;
    if (window.SynchronousModeChecked()) {
      state.Omega = state.Charge / state.RelMass * field;
      state.Phase = state.Omega * state.TimeStep + state.Phase;
      gapVoltage = std::cos(state.Phase - Physics::PhaseOffset) * u0;
    } else {
      state.Omega = state.Charge / state.RestMass * field;
      gapVoltage = std::cos(state.Omega * state.SimTime - Physics::PhaseOffset) * u0;
    }

    const bool leftGapRight = p.PrevX < Physics::GapHalfWidth && p.X >= Physics::GapHalfWidth;
    const bool leftGapLeft = p.PrevX > -Physics::GapHalfWidth && p.X <= -Physics::GapHalfWidth;
    if (leftGapRight || leftGapLeft) {
      showFixed(ReadoutField::Edit8, OrbitRadius(state.RelMass, speed, field, state.Charge), 3);
      gapCount = gapCount + 1;
      state.KineticEnergy = KineticEnergyMeV(speed, state.RestEnergy);
      showFixed(ReadoutField::Edit1, speed / Physics::SpeedDisplayDivisor, 4);
      showFixed(ReadoutField::Edit7, speed / Physics::SpeedOfLight, 4);
      showFixed(ReadoutField::Edit6, FrequencyMHz(state.Omega), 2);
      showFixed(ReadoutField::Edit9, state.KineticEnergy, 2);
      window.ShowReadout(ReadoutField::Edit4, FormatGeneral(gapCount, separator).View());
    }

    const bool positive = gapVoltage > 0;
    window.SetControlVisible(ControlName::Panel10, !positive);
    window.SetControlVisible(ControlName::Panel11, !positive);

    const long double gapAccel = state.Charge * gapVoltage * longFactor / (state.GapWidth * state.RestMass);
    Step(p, speed, StepInputs{state.Charge, field, state.RelMass, gapAccel, state.TimeStep}, markGapColumn);
    PaceDelay(parameters.DelayCount);

    if (stepCount % DrawingInterval == 0) {
      if (faulted()) return;
      do {
        window.PumpMessages();
      } while (state.Paused);
      window.PumpMessages();
      ForgetFloatingPointFaults();
      window.TrailMoveTo(trailColumn, trailRow);
      trailColumn = static_cast<std::int32_t>(Round(p.X * 500 + 270));
      trailRow = static_cast<std::int32_t>(270 - Round(p.Y * 500));
      window.TrailLineTo(trailColumn, trailRow);
      window.ShowTrail();
      window.DrawMarker(trailColumn, trailRow);
      if (GraphColumn(state.GraphTime) > 1000) {
        state.GraphTime = 0;
        window.ClearGraph();
      }
    }
    if (stepCount % PlotInterval == 0) {
      window.PlotVoltage(static_cast<std::int32_t>(GraphColumn(state.GraphTime)),
                         static_cast<std::int32_t>(85 - Round(gapVoltage * 3.5e-5L)));
    }
    stepCount = stepCount + 1;
    state.SimTime = state.SimTime + state.TimeStep;
    state.GraphTime = state.GraphTime + state.TimeStep;
    if (faulted()) return;
  }

  if (!state.StopRequested) showFixed(ReadoutField::Edit5, state.SimTime * 1e6L, 2);
}
