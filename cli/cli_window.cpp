#include "cli_window.h"

#include <utility>

CliWindow::CliWindow(const CliOptions& options, std::string decimalSeparator,
                     std::function<void(const GapExitReadouts&)> onGapExit)
    : Sliders{options.Pace, options.VoltageKilovolts, options.FieldHundredths},
      Synchronous(options.Synchronous),
      Separator(std::move(decimalSeparator)),
      OnGapExit(std::move(onGapExit)) {}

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

std::int32_t CliWindow::SliderPosition(SliderName slider) const {
  switch (slider) {
    case SliderName::ScrollBar1:
      return Sliders[0];
    case SliderName::ScrollBar2:
      return Sliders[1];
    case SliderName::ScrollBar3:
      return Sliders[2];
  }
  return 0;
}
