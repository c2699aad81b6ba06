#pragma once

// Helpers of the tests that drive the real window as a user would: clicks
// and key presses on controls that can be seen, and actions scheduled into
// the message pump of a run.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "form_window_operations.h"
#include "picture_box.h"
#include "program_style.h"
#include "quiet_window.h"
#include "run_simulation.h"
#include "tform1.h"

// Steps done by the run going on, or by the last one: every step adds the
// time step to the run's clock, which the run resets when it starts.
inline std::int64_t StepsDone(const ProgramState& state) { return std::llround(state.SimTime / state.TimeStep); }
inline std::int64_t StepsDone(const TForm1& form) { return StepsDone(form.Simulation); }

// A button a user can press: shown and not covered by another control.
inline bool Clickable(const QWidget* widget) { return widget->isVisible() && !widget->visibleRegion().isEmpty(); }

// Presses a button with the mouse if a user could; returns whether it could.
// During a run the click's handler runs here, and a START click returns only
// when its run has ended.
[[nodiscard]] inline bool Click(QAbstractButton* button) {
  if (!Clickable(button)) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

// Runs `action` in the first pass of event processing in which `ready`
// holds; during a run that pass is part of the run's message pump. The
// timer belongs to `owner`, so that it goes when the window goes.
inline void WhenReady(QObject* owner, std::function<bool()> ready, std::function<void()> action) {
  auto* timer = new QTimer(owner);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), action = std::move(action)] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start(0);
}

// Runs `action` inside the run's message pump once the run has done at
// least `steps` steps, at the top of an iteration whose step count is no
// multiple of 200: that pump runs before the iteration's computations, so
// what the action changes takes effect from that very step.
inline void AtStep(TForm1& form, std::int64_t steps, std::function<void()> action) {
  WhenReady(
      &form, [&form, steps] { return StepsDone(form) >= steps && StepsDone(form) % 200 != 0; }, std::move(action));
}

// Ends the run once it has done at least `steps` steps, as a handler that
// sets StopRequested would.
inline void StopAtStep(TForm1& form, std::int64_t steps) {
  AtStep(form, steps, [&form] { form.Simulation.StopRequested = true; });
}

// Every readout of a run, by name.
inline const QStringList& ReadoutNames() {
  static const QStringList names{"Edit1", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
  return names;
}

inline std::map<QString, QString> Readouts(const TForm1& form) {
  std::map<QString, QString> texts;
  for (const QString& name : ReadoutNames()) texts[name] = form.findChild<QLineEdit*>(name)->text();
  return texts;
}

inline QImage AsRgb32(const QImage& picture) { return picture.convertToFormat(QImage::Format_RGB32); }

// A window as a test starts it: shown, the information page left through
// its button, and floating-point faults recorded instead of shown.
struct ShownForm {
  ShownForm() {
    Form->WindowLayer->ShowFaultMessage = [this](const QString& message) { Faults << message; };
    Form->show();
    ShownFine = QTest::qWaitForWindowActive(Form.get()) && Click(Form->Button8) && !Form->Panel4->isVisible();
  }

  // Full pace, so that runs take as little time as they can.
  void AtFullPace() const { Form->ScrollBar1->setValue(Form->ScrollBar1->maximum()); }

  std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
  QStringList Faults;
  bool ShownFine = false;
};

// A window layer without a window, for runs the tests compare the window
// with: fixed sliders and mode, the readouts kept as texts, and a hook that
// runs as the pending handlers of the top-of-iteration message pump.
class HeadlessWindow final : public QuietWindow {
 public:
  HeadlessWindow(ProgramState& state, std::int32_t speed, std::int32_t kilovolts, std::int32_t fieldHundredths,
                 bool synchronous, std::string separator = ".")
      : State(state) {
    SliderPositions = {speed, kilovolts, fieldHundredths};
    SynchronousMode = synchronous;
    SeparatorText = std::move(separator);
  }

  // Called once per iteration, at its first pump, with the steps done.
  std::function<void(std::int64_t steps)> OnIteration;
  std::map<QString, QString> Readouts;

  void PumpMessages() override {
    const std::int64_t steps = StepsDone(State);
    if (steps == LastIteration) return;
    LastIteration = steps;
    if (OnIteration) OnIteration(steps);
  }
  void ShowReadout(ReadoutField field, std::string_view text) override {
    static const char* const names[] = {"Edit1", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
    Readouts[names[static_cast<int>(field)]] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  void ReportFloatingPointFault(std::string_view message) override {
    Readouts["fault"] = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  }

 private:
  ProgramState& State;
  std::int64_t LastIteration = -1;
};
