// SPDX-License-Identifier: GPL-3.0-or-later
// The run controls and pages on the real window: START, Pause, Weiter,
// Löschen, Info, Zur Simulation, Konstanten, Schließen and Ende, idle and
// during runs. Actions during a run are scheduled into its message pump.

#include <QAbstractEventDispatcher>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <vector>

#include "simulation/view_geometry.h"
#include "tests/controls/form_fixture.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"

namespace {

const QString EightSpaces(8, ' ');
const QString SevenSpaces(7, ' ');

// Where the trail ends for the particle's position.
QPoint TrailPixel(const ParticleState& particle) {
  using namespace TrajectoryGeometry;
  return {static_cast<int>(std::llrint(particle.X * PixelsPerMetre + CentreColumn)),
          CentreRow - static_cast<int>(std::llrint(particle.Y * PixelsPerMetre))};
}

QList<QPoint> Differences(const QImage& a, const QImage& b) {
  QList<QPoint> points;
  const QImage left = AsRgb32(a);
  const QImage right = AsRgb32(b);
  for (int y = 0; y < left.height(); ++y)
    for (int x = 0; x < left.width(); ++x)
      if (left.pixel(x, y) != right.pixel(x, y)) points.append({x, y});
  return points;
}

bool GraphIsEmpty(const VoltageGraph& graph) {
  const QImage& overlay = graph.Overlay();
  for (int y = 0; y < overlay.height(); ++y)
    for (int x = 0; x < overlay.width(); ++x)
      if (qAlpha(overlay.pixel(x, y)) != 0) return false;
  return true;
}

void FillReadouts(TForm1& form, const QString& text) {
  for (const QString& name : ReadoutNames()) form.findChild<QLineEdit*>(name)->setText(text);
}

}  // namespace

class RunControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseProgramStyle(); }
  void init();
  void cleanup();

  void idleClicks_data();
  void idleClicks();
  void startResetsAndBlanksBeforeItsRun();
  void pauseWaitsAtTheNextDrawingStep();
  void aPausedRunSleepsUntilTheNextEvent();
  void clearingAPausedRunDrawsOneSegment();
  void clearingWhileIdle_data();
  void clearingWhileIdle();
  void infoEndsARunAndZurSimulationClears();
  void infoLeavesAPausedRunWaitingUntilZurSimulation();
  void constantsOverlayDuringARun();
  void endeDuringARun();
  void floatingPointFaultEndsTheRunAndTheWindowGoesOn();

 private:
  TForm1& Form() { return *Shown->Form; }
  std::unique_ptr<ShownForm> Shown;
};

void RunControlsTest::init() {
  Shown = std::make_unique<ShownForm>();
  QVERIFY(Shown->ShownFine);
  Shown->AtFullPace();
}

void RunControlsTest::cleanup() {
  QCOMPARE(Shown->Faults, QStringList());
  Shown.reset();
}

// Clicks made while no run is active, and the buttons, pages and flags they
// leave.
void RunControlsTest::idleClicks_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("hidden");
  QTest::addColumn<bool>("paused");
  QTest::addColumn<bool>("stopRequested");

  QTest::newRow("Pause") << QStringList{"Button7"} << QStringList{"Button5"} << QStringList{"Button7"} << true << false;
  QTest::newRow("Pause, Weiter") << QStringList{"Button7", "Button5"} << QStringList{"Button7"}
                                 << QStringList{"Button5"} << false << false;
  QTest::newRow("Pause, Löschen") << QStringList{"Button7", "Button12"} << QStringList{"Button7"}
                                  << QStringList{"Button5"} << false << true;
  QTest::newRow("Info") << QStringList{"Button4"} << QStringList{"Panel4"} << QStringList{"Button4"} << false << true;
  QTest::newRow("Info, Zur Simulation") << QStringList{"Button4", "Button8"} << QStringList{"Button4"}
                                        << QStringList{"Panel4"} << false << true;
  QTest::newRow("Konstanten") << QStringList{"Button11"} << QStringList{"Panel7"} << QStringList{} << false << false;
  QTest::newRow("Konstanten, Schließen") << QStringList{"Button11", "Button10"} << QStringList{}
                                         << QStringList{"Panel7"} << false << false;
}

void RunControlsTest::idleClicks() {
  QFETCH(QStringList, clicks);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, hidden);
  QFETCH(bool, paused);
  QFETCH(bool, stopRequested);

  // As a run that reached the chamber edge leaves it; Zur Simulation set it.
  Shown->Simulation.StopRequested = false;
  for (const QString& name : clicks) QVERIFY2(Click(Form().findChild<QPushButton*>(name)), qPrintable(name));
  for (const QString& name : shown) QVERIFY2(!Form().findChild<QWidget*>(name)->isHidden(), qPrintable(name));
  for (const QString& name : hidden) QVERIFY2(Form().findChild<QWidget*>(name)->isHidden(), qPrintable(name));
  QCOMPARE(Shown->Simulation.Paused, paused);
  QCOMPARE(Shown->Simulation.StopRequested, stopRequested);
}

// START blanks four readouts, keeps v/c and the energy, resets the run
// buttons and the graph pen and restores the picture before its run draws.
void RunControlsTest::startResetsAndBlanksBeforeItsRun() {
  QVERIFY(Click(Form(), "Button7"));
  FillReadouts(Form(), "x");
  Find<VoltageGraph>(Form(), "PaintBox2")->SetPen(QPen(Qt::green, 3));
  const QRect scribble(10, 10, 20, 20);
  Scribble(Form(), scribble);

  std::map<QString, QString> readouts;
  bool weiterHidden = false, pauseShown = false, paused = true;
  QPen graphPen;
  QImage scribbleArea;
  AtStep(*Shown, 1000, [&] {
    readouts = Readouts(Form());
    weiterHidden = Find<QPushButton>(Form(), "Button5")->isHidden();
    pauseShown = !Find<QPushButton>(Form(), "Button7")->isHidden();
    paused = Shown->Simulation.Paused;
    graphPen = Find<VoltageGraph>(Form(), "PaintBox2")->Pen();
    scribbleArea = AsRgb32(TrailPicture(Form())).copy(scribble);
    Shown->Simulation.StopRequested = true;
  });
  QVERIFY(Click(Form(), "Button6"));

  const std::map<QString, QString> expected{{"Edit1", EightSpaces}, {"Edit4", SevenSpaces}, {"Edit5", EightSpaces},
                                            {"Edit6", "22.87"},     {"Edit7", "x"},         {"Edit8", SevenSpaces},
                                            {"Edit9", "x"}};
  QCOMPARE(readouts, expected);
  QVERIFY(weiterHidden);
  QVERIFY(pauseShown);
  QVERIFY(!paused);
  QCOMPARE(graphPen.color(), QColor(Qt::white));
  QCOMPARE(graphPen.width(), 1);
  QCOMPARE(scribbleArea, AsRgb32(DeePicture(Form())).copy(scribble));
}

// Pause is pressed three times in one run, each time at a step count that is
// no multiple of 200. The run computes on to the next multiple and waits
// there, running events meanwhile, until Weiter lets it go on.
void RunControlsTest::pauseWaitsAtTheNextDrawingStep() {
  struct PauseRecord {
    std::int64_t Pressed = -1;
    std::int64_t Waiting = -1;
    std::int64_t Later = -1;
    bool WeiterShown = false;
  };
  std::vector<PauseRecord> pauses(3);
  constexpr std::int64_t StepsApart = 30000;
  constexpr int SettleMs = 10;
  constexpr int WaitMs = 40;

  // Pause, and after a while (the loop reaches its next drawing step within
  // microseconds) note where the run is; then again later; then Weiter.
  std::function<void(std::size_t)> pauseAt = [&](std::size_t index) {
    AtStep(*Shown, StepsDone(*Shown) + StepsApart, [&, index] {
      PauseRecord& record = pauses[index];
      record.Pressed = StepsDone(*Shown);
      if (!Click(Form(), "Button7")) return;
      QTimer::singleShot(SettleMs, &Form(), [&, index] {
        record.Waiting = StepsDone(*Shown);
        QTimer::singleShot(WaitMs, &Form(), [&, index] {
          record.Later = StepsDone(*Shown);
          record.WeiterShown =
              Clickable(Find<QPushButton>(Form(), "Button5")) && Find<QPushButton>(Form(), "Button7")->isHidden();
          if (!Click(Form(), "Button5")) return;
          if (index + 1 < pauses.size())
            pauseAt(index + 1);
          else
            StopAtStep(*Shown, StepsDone(*Shown) + StepsApart);
        });
      });
    });
  };
  pauseAt(0);
  QVERIFY(Click(Form(), "Button6"));

  for (const PauseRecord& record : pauses) {
    QVERIFY(record.Pressed % 200 != 0);
    QCOMPARE(record.Waiting, (record.Pressed / 200 + 1) * 200);
    QCOMPARE(record.Later, record.Waiting);
    QVERIFY(record.WeiterShown);
  }
  QVERIFY(StepsDone(*Shown) > pauses.back().Waiting + StepsApart);
  QVERIFY(Find<QPushButton>(Form(), "Button5")->isHidden());
  QVERIFY(!Shown->Simulation.Paused);
}

// A paused run waits for the next event in the window's event loop: every
// pass of event processing while it waits is one that may sleep until
// something happens, and only the few timers of the window and the test wake
// it. A run that spun through the events instead would pass thousands of
// times without sleeping once.
void RunControlsTest::aPausedRunSleepsUntilTheNextEvent() {
  constexpr int SettleMs = 20;
  constexpr int WatchedMs = 200;
  int passes = 0, sleeps = 0;
  bool watching = false;
  std::int64_t pausedAt = -1, stepsAfter = -1;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  const QMetaObject::Connection awake =
      connect(dispatcher, &QAbstractEventDispatcher::awake, &Form(), [&] { passes += watching; });
  const QMetaObject::Connection blocking =
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &Form(), [&] { sleeps += watching; });
  AtStep(*Shown, 1000, [&] {
    if (!Click(Form(), "Button7")) return;
    QTimer::singleShot(SettleMs, &Form(), [&] {
      pausedAt = StepsDone(*Shown);
      watching = true;
      QTimer::singleShot(WatchedMs, &Form(), [&] {
        watching = false;
        stepsAfter = StepsDone(*Shown);
        QVERIFY(Click(Form(), "Button12"));
      });
    });
  });
  QVERIFY(Click(Form(), "Button6"));
  disconnect(awake);
  disconnect(blocking);

  QCOMPARE(pausedAt % 200, 0);
  QCOMPARE(stepsAfter, pausedAt);
  QVERIFY2(sleeps > 0, "the paused run never waited for an event");
  QVERIFY2(passes <= sleeps + 1,
           qPrintable(QStringLiteral("%1 passes, %2 of them could sleep").arg(passes).arg(sleeps)));
}

// Löschen releases a paused run: the run draws the one segment it was
// waiting to draw, on the restored picture, with the marker at its end, and
// ends without writing the total time.
void RunControlsTest::clearingAPausedRunDrawsOneSegment() {
  QVERIFY(Click(Form(), "RadioButton5"));
  std::int64_t waitingAt = -1;
  std::map<QString, QString> beforeClearing;
  AtStep(*Shown, 1'500'000, [&] {
    if (!Click(Form(), "Button7")) return;
    QTimer::singleShot(10, &Form(), [&] {
      waitingAt = StepsDone(*Shown);
      beforeClearing = Readouts(Form());
      if (!Click(Form(), "Button12")) waitingAt = -1;
    });
  });
  QVERIFY(Click(Form(), "Button6"));

  QVERIFY(waitingAt > 0);
  QCOMPARE(waitingAt % 200, 0);
  QCOMPARE(StepsDone(*Shown), waitingAt + 1);

  const QPoint end = TrailPixel(Shown->Simulation.Particle);
  const QList<QPoint> drawn = Differences(TrailPicture(Form()), DeePicture(Form()));
  QVERIFY(!drawn.isEmpty());
  // 200 steps take the particle at most 3 pixels at a quarter of the speed of light.
  const QRect reach(end - QPoint(4, 4), end + QPoint(4, 4));
  for (const QPoint& point : drawn)
    QVERIFY2(reach.contains(point), qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
  QCOMPARE(Find<TrajectoryView>(Form(), "PaintBox1")->MarkerPosition().value_or(QPoint(-1, -1)), end);

  std::map<QString, QString> expected{{"Edit1", SevenSpaces},
                                      {"Edit4", SevenSpaces},
                                      {"Edit5", SevenSpaces},
                                      {"Edit6", "22.87"},
                                      {"Edit7", SevenSpaces},
                                      {"Edit8", SevenSpaces},
                                      {"Edit9", beforeClearing["Edit9"]}};
  QVERIFY(!beforeClearing["Edit9"].trimmed().isEmpty());
  QCOMPARE(Readouts(Form()), expected);
}

// Löschen while idle: picture restored, view and graph cleared, readouts but
// the energy blanked, and the rest-mass frequency of the current particle
// and field with two decimals.
void RunControlsTest::clearingWhileIdle_data() {
  QTest::addColumn<QString>("particle");
  QTest::addColumn<int>("fieldHundredths");
  QTest::addColumn<QString>("frequency");
  QTest::newRow("protons at 1.5 T") << "RadioButton1" << 150 << "22.87";
  QTest::newRow("deuterons at 1.5 T") << "RadioButton3" << 150 << "11.44";
  QTest::newRow("alpha particles at 1.5 T") << "RadioButton2" << 150 << "11.51";
  QTest::newRow("protons at 3 T") << "RadioButton1" << 300 << "45.74";
  QTest::newRow("no field") << "RadioButton1" << 0 << "0.00";
}

void RunControlsTest::clearingWhileIdle() {
  QFETCH(QString, particle);
  QFETCH(int, fieldHundredths);
  QFETCH(QString, frequency);

  StopAtStep(*Shown, 300000);
  QVERIFY(Click(Form(), "Button6"));
  QVERIFY(!GraphIsEmpty(*Find<VoltageGraph>(Form(), "PaintBox2")));
  auto* particleButton = Form().findChild<QRadioButton*>(particle);
  if (!particleButton->isChecked()) QVERIFY(Click(particleButton));
  Find<QScrollBar>(Form(), "ScrollBar3")->setValue(fieldHundredths);
  FillReadouts(Form(), "x");
  Scribble(Form(), QRect(10, 10, 20, 20));

  QVERIFY(Click(Form(), "Button12"));

  std::map<QString, QString> expected{{"Edit1", SevenSpaces}, {"Edit4", SevenSpaces}, {"Edit5", SevenSpaces},
                                      {"Edit6", frequency},   {"Edit7", SevenSpaces}, {"Edit8", SevenSpaces},
                                      {"Edit9", "x"}};
  QCOMPARE(Readouts(Form()), expected);
  QCOMPARE(AsRgb32(TrailPicture(Form())), AsRgb32(DeePicture(Form())));
  QVERIFY(GraphIsEmpty(*Find<VoltageGraph>(Form(), "PaintBox2")));
  QVERIFY(!Find<TrajectoryView>(Form(), "PaintBox1")->MarkerPosition());
}

// Info ends the run at its next loop test and covers the window; Zur
// Simulation uncovers it and clears as Löschen does.
void RunControlsTest::infoEndsARunAndZurSimulationClears() {
  std::int64_t pressed = -1;
  AtStep(*Shown, 20000, [&] {
    pressed = StepsDone(*Shown);
    if (!Click(Form(), "Button4")) pressed = -1;
  });
  QVERIFY(Click(Form(), "Button6"));

  QVERIFY(pressed > 0);
  QCOMPARE(StepsDone(*Shown), pressed + 1);
  QVERIFY(!Find(Form(), "Panel4")->isHidden());
  QVERIFY(Find<QPushButton>(Form(), "Button4")->isHidden());
  QCOMPARE(Find<QLineEdit>(Form(), "Edit5")->text(), EightSpaces);
  QVERIFY(!Clickable(Find<QPushButton>(Form(), "Button6")));

  QVERIFY(Click(Form(), "Button8"));
  QVERIFY(Find(Form(), "Panel4")->isHidden());
  QVERIFY(Clickable(Find<QPushButton>(Form(), "Button4")));
  QCOMPARE(Find<QLineEdit>(Form(), "Edit8")->text(), SevenSpaces);
  QCOMPARE(Find<QLineEdit>(Form(), "Edit6")->text(), QString("22.87"));
  QCOMPARE(AsRgb32(TrailPicture(Form())), AsRgb32(DeePicture(Form())));
}

// Info sets only the stop flag: a paused run keeps waiting behind the page;
// Zur Simulation clears Paused through Löschen, and the run draws once and ends.
void RunControlsTest::infoLeavesAPausedRunWaitingUntilZurSimulation() {
  std::int64_t waitingAt = -1;
  std::int64_t waitingBehindPage = -1;
  bool runReturned = false;
  AtStep(*Shown, 20000, [&] {
    if (!Click(Form(), "Button7")) return;
    QTimer::singleShot(10, &Form(), [&] {
      waitingAt = StepsDone(*Shown);
      if (!Click(Form(), "Button4")) return;
      QTimer::singleShot(40, &Form(), [&] {
        waitingBehindPage = runReturned ? -1 : StepsDone(*Shown);
        if (!Click(Form(), "Button8")) waitingBehindPage = -1;
      });
    });
  });
  QVERIFY(Click(Form(), "Button6"));
  runReturned = true;

  QCOMPARE(waitingAt % 200, 0);
  QCOMPARE(waitingBehindPage, waitingAt);
  QCOMPARE(StepsDone(*Shown), waitingAt + 1);
  QVERIFY(Find(Form(), "Panel4")->isHidden());
  QVERIFY(!Shown->Simulation.Paused);
}

// The constants overlay covers the settings and run buttons while the run
// goes on; Schließen takes it away, and the repaint leaves the trajectory
// view bare until the run's next drawing step.
void RunControlsTest::constantsOverlayDuringARun() {
  std::int64_t shownAt = -1, stepsWhileShown = -1;
  bool startCovered = false, overlayGone = false, viewBare = false;
  AtStep(*Shown, 10000, [&] {
    if (!Click(Form(), "Button11")) return;
    shownAt = StepsDone(*Shown);
    startCovered = !Find(Form(), "Panel7")->isHidden() && !Clickable(Find<QPushButton>(Form(), "Button6")) &&
                   !Clickable(Find<QScrollBar>(Form(), "ScrollBar2"));
    QTimer::singleShot(20, &Form(), [&] {
      stepsWhileShown = StepsDone(*Shown) - shownAt;
      overlayGone = Click(Form(), "Button10") && Find(Form(), "Panel7")->isHidden() &&
                    Clickable(Find<QPushButton>(Form(), "Button6"));
      viewBare = !Find<TrajectoryView>(Form(), "PaintBox1")->MarkerPosition().has_value();
      Shown->Simulation.StopRequested = true;
    });
  });
  QVERIFY(Click(Form(), "Button6"));

  QVERIFY(startCovered);
  QVERIFY(stepsWhileShown > 1000);
  QVERIFY(overlayGone);
  QVERIFY(viewBare);
}

// Ende ends the run at its next loop test and closes the window.
void RunControlsTest::endeDuringARun() {
  std::int64_t pressed = -1;
  AtStep(*Shown, 20000, [&] {
    pressed = StepsDone(*Shown);
    if (!Click(Form(), "Button2")) pressed = -1;
  });
  QVERIFY(Click(Form(), "Button6"));

  QVERIFY(pressed > 0);
  QCOMPARE(StepsDone(*Shown), pressed + 1);
  QVERIFY(!Form().isVisible());
  QVERIFY(Shown->Simulation.StopRequested);
  QVERIFY(!Shown->Simulation.Paused);
}

// A particle without mass makes the first frequency a division by zero: the
// run ends with the German message in a message box, which the test reads
// and closes, and the window carries on idle; with a real particle chosen
// again, START runs as before.
void RunControlsTest::floatingPointFaultEndsTheRunAndTheWindowGoesOn() {
  Shown->Simulation.RestMass = 0;
  QVERIFY(Click(Form(), "Button6"));
  QCOMPARE(Shown->Faults, QStringList{"Gleitkommadivision durch Null"});
  Shown->Faults.clear();

  QVERIFY(Click(Form(), "RadioButton3"));
  QVERIFY(Click(Form(), "RadioButton1"));
  StopAtStep(*Shown, 20000);
  QVERIFY(Click(Form(), "Button6"));
  QVERIFY(StepsDone(*Shown) > 20000);
  QCOMPARE(Find<QLineEdit>(Form(), "Edit6")->text(), QString("22.87"));
}

QTEST_MAIN(RunControlsTest)
#include "run_controls_test.moc"
