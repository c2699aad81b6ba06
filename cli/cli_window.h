#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli_options.h"
#include "quiet_window.h"

// The readouts of one gap exit, taken when Edit4 (written last) is written.
struct GapExitReadouts {
  std::int64_t Step;  // StepCount: steps done before this iteration's step
  std::string_view GapTransits, Radius, Speed, VOverC, Frequency, KineticEnergy;
};

// The headless runner's window layer: the sliders and the mode button hold
// the options' positions, nothing is drawn, and the readouts are recorded.
// Every iteration shows or hides Panel10 once, before its step, so the calls
// count the steps; a gap exit is recognised by the Edit4 readout being
// written.
class CliWindow final : public QuietWindow {
 public:
  CliWindow(const CliOptions& options, std::string decimalSeparator, std::function<void(const GapExitReadouts&)> onGapExit);

  std::int64_t Steps() const { return Iterations; }
  // The text of a readout; empty until the run writes it.
  const std::string& Text(ReadoutField field) const { return Readouts[static_cast<std::size_t>(field)]; }
  bool TotalTimeShown() const { return TotalTimeWritten; }
  const std::string& Fault() const { return FaultMessage; }

  void ShowReadout(ReadoutField field, std::string_view text) override;
  void SetControlVisible(ControlName control, bool visible) override;
  void ReportFloatingPointFault(std::string_view message) override { FaultMessage = message; }

 private:
  std::function<void(const GapExitReadouts&)> OnGapExit;
  std::array<std::string, 7> Readouts;
  std::int64_t Iterations = 0;
  bool TotalTimeWritten = false;
  std::string FaultMessage;
};
