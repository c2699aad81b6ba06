#include "cli_window.h"

#include <cmath>
#include <utility>

#include "physical_constants.h"

long double GapExitPhaseDegrees(long double voltageAngle, bool leftExit) {
  constexpr long double DegreesPerRadian = 57.295779513082320876798154814105170L;
  long double degrees = voltageAngle * DegreesPerRadian;
  if (leftExit) degrees += 180;
  // The remainder is exact and lies in [-180, 180].
  degrees = std::remainder(degrees, 360.0L);
  if (degrees <= -180) degrees += 360;
  return degrees;
}

ReadoutText GapExitPhaseText(long double degrees, std::string_view separator) {
  const ReadoutText text = FormatFixed(degrees, 1, separator);
  if (text.View().starts_with("-180")) return FormatFixed(180, 1, separator);
  return text;
}

CliWindow::CliWindow(const CliOptions& options, bool synchronous, const ProgramState& state,
                     std::string decimalSeparator, std::function<void(const GapExitReadouts&)> onGapExit,
                     RunTrace* trace)
    : State(state), OnGapExit(std::move(onGapExit)), Trace(trace) {
  SliderPositions = {options.Pace, options.VoltageKilovolts, options.FieldHundredths};
  SynchronousMode = synchronous;
  SeparatorText = std::move(decimalSeparator);
  if (Trace) Trace->Synchronous = synchronous;
}

void CliWindow::ShowReadout(ReadoutField field, std::string_view text) {
  Readouts[static_cast<std::size_t>(field)].assign(text);
  if (field == ReadoutField::Edit5) TotalTimeWritten = true;
  if (field == ReadoutField::Edit4) WriteGapExit();
}

// Edit4 is the last readout of a gap exit. The shared state then holds the
// values of the iteration that found the exit: its time, the frequency and
// (in synchronous mode) the phase it has just computed for its voltage, the
// energy just shown and the position after the step that left the gap.
void CliWindow::WriteGapExit() {
  ++GapExits;
  const long double angle =
      SynchronousMode ? State.Phase - Physics::PhaseOffset : State.Omega * State.SimTime - Physics::PhaseOffset;
  const long double phase = GapExitPhaseDegrees(angle, State.Particle.X <= -Physics::GapHalfWidth);
  const double energy = State.KineticEnergy;
  if (Trace) {
    Trace->GapExits.push_back({static_cast<double>(GapExits) - 0.5, energy, static_cast<double>(phase)});
  }
  if (OnGapExit) {
    const ReadoutText time = FormatFixed(State.SimTime * 1e6L, 4, SeparatorText);
    const ReadoutText phaseText = GapExitPhaseText(phase, SeparatorText);
    const ReadoutText gain = FormatFixed(energy - PreviousKineticEnergy, 3, SeparatorText);
    OnGapExit(GapExitReadouts{Iterations, Text(ReadoutField::Edit4), Text(ReadoutField::Edit8),
                              Text(ReadoutField::Edit1), Text(ReadoutField::Edit7), Text(ReadoutField::Edit6),
                              Text(ReadoutField::Edit9), time.View(), phaseText.View(),
                              GapExits > 1 ? gain.View() : std::string_view()});
  }
  PreviousKineticEnergy = energy;
}

void CliWindow::SetControlVisible(ControlName control, bool) {
  if (control == ControlName::Panel10) ++Iterations;
}

void CliWindow::ClearTrajectoryView() {
  if (Trace) Trace->Trail.clear();
}

void CliWindow::TrailLineTo(std::int32_t column, std::int32_t row) {
  if (Trace) {
    // A line from where the last one ended continues it; any other starts a new one.
    std::vector<std::vector<TrailPoint>>& lines = Trace->Trail;
    if (lines.empty() || lines.back().back() != TrailPen) lines.push_back({TrailPen});
    lines.back().push_back({column, row});
  }
  TrailPen = {column, row};
}
