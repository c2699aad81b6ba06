#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "program_state.h"
#include "quiet_window.h"
#include "readout_format.h"

// The readouts of one gap exit, taken when Edit4 (written last) is written,
// and the columns the runner adds from the shared state of that moment.
struct GapExitReadouts {
  std::int64_t Step;  // StepCount: steps done before this iteration's step
  std::string_view GapTransits, Radius, Speed, VOverC, Frequency, KineticEnergy;
  std::string_view TimeMicroseconds, RfPhase;
  std::string_view EnergyGain;  // empty at the first gap exit
};

// A point of the trail in the trajectory view's pixels (x right, y down).
struct TrailPoint {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  friend bool operator==(const TrailPoint&, const TrailPoint&) = default;
};

// The values of one gap exit that a picture of the run needs.
struct GapExitValues {
  double GapTransits = 0;
  double KineticEnergyMeV = 0;
  double RfPhaseDegrees = 0;
};

// What a picture of one run needs: the trail as the run draws it, as lines
// of connected points, and every gap exit.
struct RunTrace {
  bool Synchronous = false;
  std::vector<std::vector<TrailPoint>> Trail;
  std::vector<GapExitValues> GapExits;
};

// The phase of the gap voltage at a gap exit in degrees, in (-180, 180]:
// `voltageAngle` (rad) is the argument of the voltage's cosine, and a
// positive voltage accelerates to the right, so for an exit on the left the
// accelerating crest lies half a period away. 0 is full acceleration, +-90
// none, beyond +-90 braking.
long double GapExitPhaseDegrees(long double voltageAngle, bool leftExit);

// The phase with one decimal; a phase just above -180 degrees, which would
// read -180.0, reads as the equal phase 180.0, the end of the range.
ReadoutText GapExitPhaseText(long double degrees, std::string_view separator);

// The headless runner's window layer: the sliders and the mode button hold
// the options' positions and the readouts are recorded. Every iteration
// shows or hides Panel10 once, before its step, so the calls count the
// steps; a gap exit is recognised by the Edit4 readout being written, and the
// added columns are read from `state` at that moment. With a trace, the
// trail and the gap exits are kept for a picture.
class CliWindow final : public QuietWindow {
 public:
  CliWindow(const CliOptions& options, bool synchronous, const ProgramState& state, std::string decimalSeparator,
            std::function<void(const GapExitReadouts&)> onGapExit, RunTrace* trace = nullptr);

  std::int64_t Steps() const { return Iterations; }
  // The text of a readout; empty until the run writes it.
  const std::string& Text(ReadoutField field) const { return Readouts[static_cast<std::size_t>(field)]; }
  bool TotalTimeShown() const { return TotalTimeWritten; }
  const std::string& Fault() const { return FaultMessage; }

  void ShowReadout(ReadoutField field, std::string_view text) override;
  void SetControlVisible(ControlName control, bool visible) override;
  void ReportFloatingPointFault(std::string_view message) override { FaultMessage = message; }
  void ClearTrajectoryView() override;
  void TrailMoveTo(std::int32_t column, std::int32_t row) override { TrailPen = {column, row}; }
  void TrailLineTo(std::int32_t column, std::int32_t row) override;

 private:
  void WriteGapExit();

  const ProgramState& State;
  std::function<void(const GapExitReadouts&)> OnGapExit;
  RunTrace* Trace;
  std::array<std::string, 7> Readouts;
  std::int64_t Iterations = 0;
  std::int64_t GapExits = 0;
  double PreviousKineticEnergy = 0;
  TrailPoint TrailPen;
  bool TotalTimeWritten = false;
  std::string FaultMessage;
};
