#pragma once

#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "message_pump.h"
#include "window_operations.h"

class QFrame;
class QLineEdit;
class TForm1;

// The run's window operations on the real window: readouts, polarity signs,
// trajectory view and voltage graph of `TForm1`, and the message pump.
class FormWindowOperations final : public WindowOperations {
 public:
  explicit FormWindowOperations(TForm1& form);

  void PumpMessages() override;
  void WaitForMessages() override;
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

  // Shows a fault's German message; by default in a critical message box.
  std::function<void(const QString& message)> ShowFaultMessage = [this](const QString& message) {
    ShowFaultBox(message);
  };

 private:
  static constexpr std::size_t PolarityPanelCount = 2;

  QLineEdit* Readout(ReadoutField field) const;
  QFrame* PolarityPanel(ControlName control) const;
  void ApplyPolarity();
  void ShowFaultBox(const QString& message) const;

  TForm1& Form;
  RunMessagePump Pump;
  // A run sets the polarity signs on every step, millions of times; the
  // visibility they should have is recorded here and applied at the views'
  // display rate.
  std::array<bool, PolarityPanelCount> WantedVisible{};
  bool PolarityPending = false;
  QTimer PolarityTick;
};
