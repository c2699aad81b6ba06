// SPDX-License-Identifier: GPL-3.0-or-later
// A few thousand random user actions on the real window: clicks at random
// places and on the buttons, key presses on whatever has the focus, and
// slider moves. Each action is made from its own timer, which fires in the
// idle loop or inside a run's message pump, so actions land inside runs,
// inside runs started inside runs, while paused and behind the pages. The
// window must never crash, never raise a floating-point fault and always
// show exactly one of "Pause" and "Weiter". Built with the sanitizers, the
// test also finds memory errors and undefined behaviour.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "tests/controls/form_fixture.h"

namespace {

constexpr std::uint32_t Seed = 20240611;
constexpr int ActionCount = 5000;
constexpr int WallTimeLimitMs = 110000;

// A click where the window system would deliver it: to the control on top
// at that point of the window.
void ClickAt(TForm1& form, QPoint position) {
  QWidget* target = form.childAt(position);
  if (!target) target = &form;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&form, position));
}

class Soak {
 public:
  Soak(TForm1& form, const ProgramState& simulation)
      : Form(form),
        Simulation(simulation),
        Buttons(form.findChildren<QAbstractButton*>()),
        Pause(Find<QPushButton>(form, "Button7")),
        Weiter(Find<QPushButton>(form, "Button5")) {
    for (const char* name : {"Button6", "Button7", "Button5", "Button12", "Button8", "Button10"})
      Frequent << Find<QPushButton>(form, name);
    for (const char* name : {"ScrollBar1", "ScrollBar2", "ScrollBar3"}) Sliders << Find<QScrollBar>(form, name);
  }

  // Schedules the first action; each action schedules the next before it
  // acts, so that the next can fire inside a run the action starts.
  void Start() {
    QTimer::singleShot(0, &Form, [this] { Tick(); });
  }

  bool Finished() const { return Done && Depth == 0; }

  int ActionsDone = 0;
  int MaxDepth = 0;
  int Runs = 0;
  int ActionsInsideRuns = 0;
  int Reshows = 0;
  int PauseButtonViolations = 0;

 private:
  void Tick() {
    if (Done) return;
    QTimer::singleShot(0, &Form, [this] { Tick(); });
    ++Depth;
    MaxDepth = std::max(MaxDepth, Depth);
    CountRuns();
    if (Depth > 1) ++ActionsInsideRuns;
    if (ActionsDone < ActionCount) {
      ++ActionsDone;
      Act();
    } else {
      Finish();
    }
    if (Weiter->isHidden() == Pause->isHidden()) ++PauseButtonViolations;
    --Depth;
  }

  // After the random actions: close the pages and press Löschen until no
  // run is left; a run with no voltage never ends by itself.
  void Finish() {
    if (!Form.isVisible()) return Reshow();
    if (Depth == 1) {
      Done = true;
      return;
    }
    if (!Find(Form, "Panel4")->isHidden())
      QTest::mouseClick(Find<QPushButton>(Form, "Button8"), Qt::LeftButton);
    else if (!Find(Form, "Panel7")->isHidden())
      QTest::mouseClick(Find<QPushButton>(Form, "Button10"), Qt::LeftButton);
    else
      QTest::mouseClick(Find<QPushButton>(Form, "Button12"), Qt::LeftButton);
  }

  void Reshow() {
    ++Reshows;
    Form.show();
    Form.activateWindow();
  }

  void Act() {
    if (!Form.isVisible()) return Reshow();
    switch (Pick(0, 9)) {
      case 0:
      case 1:
        ClickAt(Form, QPoint(Pick(0, Form.width() - 1), Pick(0, Form.height() - 1)));
        break;
      case 2:
      case 3:
      case 4:
        // Aimed at a button, the click still goes to whatever lies on top.
        ClickOnTopOf(Frequent[Pick(0, int(Frequent.size()) - 1)]);
        break;
      case 5:
        ClickOnTopOf(Buttons[Pick(0, int(Buttons.size()) - 1)]);
        break;
      case 6:
      case 7: {
        static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Space,
                                       Qt::Key_Left, Qt::Key_Right,   Qt::Key_Home,   Qt::Key_End,
                                       Qt::Key_Up,   Qt::Key_Down,    Qt::Key_PageUp, Qt::Key_PageDown};
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &Form, keys[Pick(0, int(std::size(keys)) - 1)]);
        break;
      }
      default: {
        QScrollBar* slider = Sliders[Pick(0, int(Sliders.size()) - 1)];
        slider->setValue(Pick(slider->minimum(), slider->maximum()));
        break;
      }
    }
  }

  void ClickOnTopOf(const QWidget* control) { ClickAt(Form, control->mapTo(&Form, control->rect().center())); }

  // Every run starts its clock from zero, so a clock that went back tells
  // that a run started since the last look.
  void CountRuns() {
    const std::int64_t steps = StepsDone(Simulation);
    if (steps < LastSteps) ++Runs;
    LastSteps = steps;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

  TForm1& Form;
  const ProgramState& Simulation;
  QList<QAbstractButton*> Buttons;
  const QPushButton* Pause;
  const QPushButton* Weiter;
  // The buttons a user presses most: START, Pause, Weiter, Löschen and the
  // two that leave the pages.
  QList<const QAbstractButton*> Frequent;
  QList<QScrollBar*> Sliders;
  std::mt19937 Random{Seed};
  int Depth = 0;
  bool Done = false;
  std::int64_t LastSteps = 0;
};

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseProgramStyle(); }
  void randomActions();
  void startBurstBeyondTheNestingBound();
};

void SoakTest::randomActions() {
  std::printf("soak seed %u, %d actions\n", Seed, ActionCount);
  // "Ende" closes the window now and then; the soak shows it again instead
  // of letting the application quit.
  QApplication::setQuitOnLastWindowClosed(false);

  QStringList faults;
  MessageBoxReader faultReader(faults);
  ProgramState simulation;
  TForm1 form(simulation);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  Soak soak(form, simulation);
  QElapsedTimer clock;
  clock.start();
  // The soak's own event loop, not a test wait that sleeps between passes.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (soak.Finished() || clock.elapsed() > WallTimeLimitMs) loop.quit();
  });
  poll.start(5);
  soak.Start();
  loop.exec();
  QVERIFY(soak.Finished());
  std::printf(
      "soak done in %lld ms: %d actions, %d of them inside runs, %d runs, deepest nesting %d, "
      "window closed %d times\n",
      static_cast<long long>(clock.elapsed()), soak.ActionsDone, soak.ActionsInsideRuns, soak.Runs, soak.MaxDepth,
      soak.Reshows);

  QCOMPARE(soak.ActionsDone, ActionCount);
  // The soak must have done what it is for: many runs, many actions inside them.
  QVERIFY(soak.Runs >= 20);
  QVERIFY(soak.ActionsInsideRuns >= ActionCount / 4);
  QVERIFY(soak.Reshows >= 1);
  QCOMPARE(soak.PauseButtonViolations, 0);
  QCOMPARE(faults, QStringList());
}

// An autoclicker on START and the two "Null" buttons during a run without
// voltage, which never ends by itself: each click lands in the run the last
// accepted one started. The first clicks nest runs up to the bound; every
// later one returns at once and changes nothing. Löschen then ends them all,
// each outer run doing its one more step, and Ende closes the window.
void SoakTest::startBurstBeyondTheNestingBound() {
  constexpr int Clicks = 2000;
  constexpr std::uintptr_t QuarterOfTheStack = 2 * 1024 * 1024;
  QApplication::setQuitOnLastWindowClosed(false);
  ShownForm shown;
  QVERIFY(shown.ShownFine);
  TForm1& form = *shown.Form;
  shown.AtFullPace();
  Find<QScrollBar>(form, "ScrollBar2")->setValue(0);
  QPushButton* start = Find<QPushButton>(form, "Button6");
  QPushButton* voltageNull = Find<QPushButton>(form, "Button1");
  QPushButton* fieldNull = Find<QPushButton>(form, "Button3");
  QLineEdit* radius = Find<QLineEdit>(form, "Edit8");
  QScrollBar* field = Find<QScrollBar>(form, "ScrollBar3");

  int clicked = 0, ignored = 0, changedByIgnored = 0, unwound = 0;
  bool cleared = false;
  std::int64_t clearedAt = -1;
  std::vector<std::uintptr_t> stackAtDepth;
  std::function<void()> click = [&] {
    const int number = clicked++;
    if (clicked < Clicks) {
      QTimer::singleShot(0, &form, click);
    } else {
      AtStep(shown, StepsDone(shown) + 1000, [&] {
        clearedAt = StepsDone(shown);
        cleared = Click(form, "Button12");
      });
    }
    const int local = 0;
    if (ignored == 0) stackAtDepth.push_back(reinterpret_cast<std::uintptr_t>(&local));
    radius->setText("x");
    field->setValue(150);
    const std::int64_t stepsBefore = StepsDone(shown);
    switch (number % 3) {
      case 0:
        QTest::mouseClick(start, Qt::LeftButton);
        break;
      case 1:
        voltageNull->click();
        break;
      default:
        fieldNull->click();
    }
    if (cleared) {
      ++unwound;
      return;
    }
    ++ignored;
    if (radius->text() != "x" || field->value() != 150 || StepsDone(shown) < stepsBefore) ++changedByIgnored;
  };
  QTimer::singleShot(0, &form, click);
  QVERIFY(QTest::qWaitFor([&] { return cleared && unwound == TForm1::MostOpenRuns; }, 120000));

  const std::uintptr_t stackUsed = stackAtDepth.front() - stackAtDepth.back();
  std::printf("%d clicks: %d runs nested, %d ignored; %zu bytes of stack per nested run\n", Clicks, unwound, ignored,
              static_cast<std::size_t>(stackUsed / (stackAtDepth.size() - 1)));
  QCOMPARE(clicked, Clicks);
  QCOMPARE(ignored, Clicks - TForm1::MostOpenRuns);
  QCOMPARE(changedByIgnored, 0);
  QCOMPARE(static_cast<int>(stackAtDepth.size()), TForm1::MostOpenRuns + 1);
  QVERIFY(stackUsed < QuarterOfTheStack);
  QCOMPARE(StepsDone(shown), clearedAt + TForm1::MostOpenRuns);

  QVERIFY(Click(form, "Button2"));
  QVERIFY(!form.isVisible());
  QCOMPARE(shown.Faults, QStringList());
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
