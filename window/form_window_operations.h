#pragma once

#include "window_operations.h"

class TForm1;

// The run's window operations on the real window: readouts, polarity signs,
// trajectory view and voltage graph of `TForm1`, and the message pump.
class FormWindowOperations final : public WindowOperations {
 public:
  explicit FormWindowOperations(TForm1& form);

  void PumpMessages() override;
  void ShowReadout(ReadoutField field, std::string_view text) override;
  void SetControlVisible(ControlName control, bool visible) override;
  std::int32_t SliderPosition(SliderName slider) const override;
  bool SynchronousModeChecked() const override;
  std::string DecimalSeparator() const override;
  void ShowBackgroundPicture(bool visible) override;
  void ClearTrajectoryView() override;
  void TrailMoveTo(std::int32_t column, std::int32_t row) override;
  void TrailLineTo(std::int32_t column, std::int32_t row) override;
  void ShowTrail() override;
  void DrawMarker(std::int32_t column, std::int32_t row) override;
  void ClearGraph() override;
  void MarkGapColumn(std::int32_t column) override;
  void PlotVoltage(std::int32_t column, std::int32_t row) override;
  void ReportFloatingPointFault(std::string_view message) override;

 private:
  TForm1& Form;
};
