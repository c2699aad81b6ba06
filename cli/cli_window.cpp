#include "cli_window.h"

#include <utility>

CliWindow::CliWindow(const CliOptions& options, std::string decimalSeparator,
                     std::function<void(const GapExitReadouts&)> onGapExit)
    : OnGapExit(std::move(onGapExit)) {
  SliderPositions = {options.Pace, options.VoltageKilovolts, options.FieldHundredths};
  SynchronousMode = options.Synchronous;
  SeparatorText = std::move(decimalSeparator);
}

void CliWindow::ShowReadout(ReadoutField field, std::string_view text) {
  Readouts[static_cast<std::size_t>(field)].assign(text);
  if (field == ReadoutField::Edit5) TotalTimeWritten = true;
  if (field == ReadoutField::Edit4 && OnGapExit) {
    OnGapExit(GapExitReadouts{Iterations, Text(ReadoutField::Edit4), Text(ReadoutField::Edit8),
                              Text(ReadoutField::Edit1), Text(ReadoutField::Edit7), Text(ReadoutField::Edit6),
                              Text(ReadoutField::Edit9)});
  }
}

void CliWindow::SetControlVisible(ControlName control, bool) {
  if (control == ControlName::Panel10) ++Iterations;
}
