// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form_window_operations.h"

#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>

#include "simulation/frequency_modes.h"
#include "translations/locale_separator.h"
#include "translations/program_language.h"
#include "window/coalesced_repaint.h"
#include "window/form_composition.h"
#include "window/picture_box.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"

FormWindowOperations::FormWindowOperations(FormComposition& form) : Form(form) {
  PolarityTick.setSingleShot(true);
  PolarityTick.setInterval(CoalescedRepaint::IntervalMs);
  QObject::connect(&PolarityTick, &QTimer::timeout, &PolarityTick, [this] { ApplyPolarity(); });
}

void FormWindowOperations::PumpMessages() { Pump.Pump(); }

std::int64_t FormWindowOperations::StepsUntilNextPump() { return 1 + Pump.SkipIdleCalls(); }

void FormWindowOperations::WaitForMessages() { Pump.Wait(); }

// Setting the same text again would still repaint the field.
void FormWindowOperations::ShowReadout(ReadoutField field, std::string_view text) {
  QLineEdit* edit = Readout(field);
  const QString shown = QString::fromUtf8(text);
  if (edit->text() != shown) edit->setText(shown);
}

void FormWindowOperations::SetControlVisible(ControlName control, bool visible) {
  WantedVisible[static_cast<std::size_t>(control)] = visible;
  if (!PolarityPending && PolarityPanel(control)->isHidden() == visible) {
    PolarityPending = true;
    PolarityTick.start();
  }
}

void FormWindowOperations::ApplyPolarity() {
  PolarityPending = false;
  for (const ControlName control : {ControlName::Panel10, ControlName::Panel11})
    PolarityPanel(control)->setVisible(WantedVisible[static_cast<std::size_t>(control)]);
}

std::int32_t FormWindowOperations::SliderPosition(SliderName slider) const {
  switch (slider) {
    case SliderName::ScrollBar1:
      return Form.ScrollBar1->value();
    case SliderName::ScrollBar2:
      return Form.ScrollBar2->value();
    case SliderName::ScrollBar3:
      return Form.ScrollBar3->value();
  }
  return 0;
}

FrequencyMode FormWindowOperations::CheckedFrequencyMode() const {
  for (const FormComposition::ModeButton& button : Form.ModeButtons()) {
    if (button.Button->isChecked()) return button.Mode;
  }
  return FrequencyMode::Constant;
}

std::string FormWindowOperations::DecimalSeparator() const { return LocaleDecimalSeparator(); }

// Showing or hiding the dee picture repaints the view's area, and a repaint
// shows what lies below the view: the backdrop or the bare dees. The trail and
// the marker come back with the next drawing step of a run.
void FormWindowOperations::ShowBackgroundPicture(bool visible) {
  if (Form.Image2->isHidden() != visible) return;
  Form.Image2->setVisible(visible);
  Form.PaintBox1->Clear();
}

void FormWindowOperations::ClearTrajectoryView() { Form.PaintBox1->Clear(); }

void FormWindowOperations::TrailMoveTo(std::int32_t column, std::int32_t row) {
  Form.PaintBox1->TrailMoveTo(column, row);
}

void FormWindowOperations::TrailLineTo(std::int32_t column, std::int32_t row) {
  Form.PaintBox1->TrailLineTo(column, row);
}

void FormWindowOperations::ShowTrail() { Form.PaintBox1->ShowTrail(); }

void FormWindowOperations::DrawMarker(std::int32_t column, std::int32_t row) {
  Form.PaintBox1->DrawMarker(column, row);
}

void FormWindowOperations::ClearGraph() { Form.PaintBox2->Clear(); }

void FormWindowOperations::MarkGapColumn(std::int32_t column) { Form.PaintBox2->MarkGapColumn(column); }

void FormWindowOperations::PlotVoltage(std::int32_t column, std::int32_t row) {
  Form.PaintBox2->PlotVoltage(column, row);
}

void FormWindowOperations::ReportFloatingPointFault(std::string_view message) {
  QMessageBox::critical(&Form, Form.windowTitle().trimmed(), ShownText(UserTextContext::Faults, message));
}

QLineEdit* FormWindowOperations::Readout(ReadoutField field) const {
  switch (field) {
    case ReadoutField::Edit1:
      return Form.Edit1;
    case ReadoutField::Edit4:
      return Form.Edit4;
    case ReadoutField::Edit5:
      return Form.Edit5;
    case ReadoutField::Edit6:
      return Form.Edit6;
    case ReadoutField::Edit7:
      return Form.Edit7;
    case ReadoutField::Edit8:
      return Form.Edit8;
    case ReadoutField::Edit9:
      return Form.Edit9;
  }
  return Form.Edit1;
}

QFrame* FormWindowOperations::PolarityPanel(ControlName control) const {
  return control == ControlName::Panel10 ? Form.Panel10 : Form.Panel11;
}
