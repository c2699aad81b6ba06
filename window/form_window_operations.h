// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <array>
#include <cstdint>

#include "simulation/frequency_modes.h"
#include "window/message_pump.h"
#include "window/window_operations.h"

class QFrame;
class QLineEdit;
class FormComposition;

// The run's window operations on the real window: the readouts, polarity
// signs, sliders, mode, trajectory view and voltage graph of the window's
// composition, and the message pump. A floating-point fault is shown in a
// critical message box over the window; the run ends once the user has
// closed it.
class FormWindowOperations final : public WindowOperations {
 public:
  explicit FormWindowOperations(FormComposition& form);

  void PumpMessages() override;
  std::int64_t StepsUntilNextPump() override;
  void WaitForMessages() override;
  void ShowReadout(ReadoutField field, std::string_view text) override;
  void SetControlVisible(ControlName control, bool visible) override;
  std::int32_t SliderPosition(SliderName slider) const override;
  FrequencyMode CheckedFrequencyMode() const override;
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
  static constexpr std::size_t PolarityPanelCount = 2;

  QLineEdit* Readout(ReadoutField field) const;
  QFrame* PolarityPanel(ControlName control) const;
  void ApplyPolarity();

  FormComposition& Form;
  RunMessagePump Pump;
  // A run sets the polarity signs on every step, millions of times; the
  // visibility they should have is recorded here and applied at the views'
  // display rate.
  std::array<bool, PolarityPanelCount> WantedVisible{};
  bool PolarityPending = false;
  QTimer PolarityTick;
};
