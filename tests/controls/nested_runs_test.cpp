// SPDX-License-Identifier: GPL-3.0-or-later
// Runs started from inside a run: START or a "Null" button pressed while a
// run is going on runs a new run inside the message pump of the first. The
// inner run takes over the shared state; when it returns, every outer run
// finishes the iteration it was in, one more step on that state, and ends.

#include <QTest>
#include <vector>

#include "simulation/frequency_modes.h"
#include "tests/controls/form_fixture.h"

class NestedRunsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startsDuringARun_data();
  void startsDuringARun();
  void nullDuringARunKeepsTheReadouts();

 private:
  TForm1& Form() { return *Shown->Form; }
  std::unique_ptr<ShownForm> Shown;
  // Steps and readouts of one synchronous proton run to the chamber edge.
  std::int64_t FullRunSteps = 0;
  std::map<QString, QString> FullRunReadouts;
};

void NestedRunsTest::initTestCase() {
  UseProgramStyle();
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  HeadlessWindow window(state, 1000, 800, 150, FrequencyMode::Synchronous);
  RunSimulation(state, window);
  FullRunSteps = StepsDone(state);
  FullRunReadouts = window.Readouts;
}

void NestedRunsTest::init() {
  Shown = std::make_unique<ShownForm>();
  QVERIFY(Shown->ShownFine);
  Shown->AtFullPace();
  QVERIFY(Click(Form(), "RadioButton5"));
}

void NestedRunsTest::cleanup() {
  QCOMPARE(Shown->Faults, QStringList());
  Shown.reset();
}

void NestedRunsTest::startsDuringARun_data() {
  QTest::addColumn<int>("presses");
  QTest::newRow("one START inside a run") << 1;
  QTest::newRow("forty, each inside the run the last one started") << 40;
  QTest::newRow("as many runs open as the window allows") << TForm1::MostOpenRuns - 1;
}

// Each START press lands in the run the previous press started, after it
// has done some steps and a gap exit. The innermost run reaches the chamber
// edge; each outer run then adds its one step and writes the total time
// again, as it found the particle outside the chamber.
void NestedRunsTest::startsDuringARun() {
  QFETCH(int, presses);

  int pressed = 0;
  std::vector<QString> blankedGapCount;
  std::function<void()> press = [&] {
    blankedGapCount.push_back(Find<QLineEdit>(Form(), "Edit4")->text());
    ++pressed;
    if (pressed < presses) AtStep(*Shown, 20000, press);
    QVERIFY(Click(Form(), "Button6"));
  };
  AtStep(*Shown, 20000, press);
  QVERIFY(Click(Form(), "Button6"));

  QCOMPARE(pressed, presses);
  // Each run began afresh: START blanked the transits, and by the press the
  // run had made its own first gap exit.
  for (const QString& gapCount : blankedGapCount) QCOMPARE(gapCount, QString("0.5"));
  QCOMPARE(StepsDone(*Shown), FullRunSteps + presses);
  QCOMPARE(Readouts(Form()), FullRunReadouts);
}

// "Null" for the voltage pressed with the keyboard during a run: the inner
// run keeps the outer run's readouts and picture and, without voltage, goes
// on until Löschen ends it; the outer run then does its one step and ends.
void NestedRunsTest::nullDuringARunKeepsTheReadouts() {
  std::map<QString, QString> atNull, innerBeforeClearing;
  std::int64_t clearedAt = -1;
  AtStep(*Shown, 100000, [&] {
    atNull = Readouts(Form());
    AtStep(*Shown, 30000, [&] {
      innerBeforeClearing = Readouts(Form());
      clearedAt = StepsDone(*Shown);
      if (!Click(Form(), "Button12")) clearedAt = -1;
    });
    QPushButton* voltageNull = Find<QPushButton>(Form(), "Button1");
    Find<QScrollBar>(Form(), "ScrollBar2")->setFocus(Qt::MouseFocusReason);
    for (int presses = 0; presses < 10 && QApplication::focusWidget() != voltageNull; ++presses)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == voltageNull) QTest::keyClick(voltageNull, Qt::Key_Space);
  });
  QVERIFY(Click(Form(), "Button6"));

  QVERIFY(clearedAt > 0);
  QCOMPARE(Find<QLineEdit>(Form(), "Edit2")->text(), QString("0"));
  atNull["Edit6"] = "22.87";  // written by the inner run's start
  QCOMPARE(innerBeforeClearing, atNull);
  QCOMPARE(StepsDone(*Shown), clearedAt + 2);
}

QTEST_MAIN(NestedRunsTest)
#include "nested_runs_test.moc"
