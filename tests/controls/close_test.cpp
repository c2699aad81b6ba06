// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program while a run is going on, as the program's entry runs
// it: the window inside the application's event loop, a run started with
// START and the window closed from inside that run, by "Ende" or by the
// window's close button. The runs must end at their next loop test and the
// event loop must then end with status 0, the window still alive until then.
// A START that arrives together with the close starts nothing.

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "tests/controls/form_fixture.h"

class CloseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseProgramStyle(); }
  void closingDuringARun_data();
  void closingDuringARun();
  void startQueuedBehindTheClose_data();
  void startQueuedBehindTheClose();
};

namespace {

// Queues a left click on the centre of `button`, as the window system queues
// it for a program too busy to take it at once.
void PostClick(QWidget* button) {
  const QPointF centre = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(centre);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(button, new QMouseEvent(type, centre, global, Qt::LeftButton, held, Qt::NoModifier));
  }
}

// Queues a press of the space bar on `button`, which has the focus.
void PostSpace(QWidget* button) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QCoreApplication::postEvent(button, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
  }
}

}  // namespace

void CloseTest::closingDuringARun_data() {
  QTest::addColumn<bool>("byEnde");
  QTest::addColumn<bool>("paused");
  QTest::addColumn<bool>("nested");

  QTest::newRow("Ende") << true << false << false;
  QTest::newRow("close button") << false << false << false;
  QTest::newRow("Ende while paused") << true << true << false;
  QTest::newRow("close button while paused") << false << true << false;
  QTest::newRow("Ende in a run inside a run") << true << false << true;
  QTest::newRow("close button in a paused run inside a run") << false << true << true;
}

void CloseTest::closingDuringARun() {
  QFETCH(bool, byEnde);
  QFETCH(bool, paused);
  QFETCH(bool, nested);

  ShownForm shown;
  QVERIFY(shown.ShownFine);
  shown.AtFullPace();
  TForm1& form = *shown.Form;

  std::int64_t closedAt = -1;
  std::int64_t innerEndedAt = -1;
  std::int64_t outerEndedAt = -1;
  auto close = [&] {
    closedAt = StepsDone(shown);
    if (byEnde) {
      if (!Click(form, "Button2")) closedAt = -1;
    } else {
      // What the window system sends when the user closes the window.
      QCloseEvent event;
      QCoreApplication::sendEvent(form.windowHandle(), &event);
    }
  };
  auto pauseAndClose = [&] {
    if (!paused) return close();
    if (Click(form, "Button7")) QTimer::singleShot(10, &form, close);
  };
  QTimer::singleShot(0, &form, [&] {
    AtStep(shown, 20000, [&] {
      if (!nested) return pauseAndClose();
      AtStep(shown, 20000, pauseAndClose);
      if (Click(form, "Button6")) innerEndedAt = StepsDone(shown);
    });
    if (Click(form, "Button6")) outerEndedAt = StepsDone(shown);
  });
  const int status = QApplication::exec();

  QCOMPARE(status, 0);
  QVERIFY(closedAt > 0);
  if (paused) QCOMPARE(closedAt % 200, 0);
  if (nested) QCOMPARE(innerEndedAt, closedAt + 1);
  QCOMPARE(outerEndedAt, closedAt + (nested ? 2 : 1));
  QVERIFY(!form.isVisible());
  QCOMPARE(shown.Faults, QStringList());
}

void CloseTest::startQueuedBehindTheClose_data() {
  QTest::addColumn<bool>("byEnde");
  QTest::addColumn<bool>("bySpace");

  QTest::newRow("Ende, then a click on START") << true << false;
  QTest::newRow("Ende, then Space on START") << true << true;
  QTest::newRow("close button, then a click on START") << false << false;
  QTest::newRow("close button, then Space on START") << false << true;
}

// A busy machine delivers the close and a START right behind it in one
// pass of the message pump: the START must start nothing, and the program
// must end at once. The run of the start-up settings would go on for a
// minute and more; one that is still going after a second is a failure.
void CloseTest::startQueuedBehindTheClose() {
  QFETCH(bool, byEnde);
  QFETCH(bool, bySpace);

  ShownForm shown;
  QVERIFY(shown.ShownFine);
  TForm1& form = *shown.Form;
  auto* start = Find<QPushButton>(form, "Button6");

  QElapsedTimer sinceClose;
  bool ranOn = false;
  QTimer::singleShot(0, &form, [&] {
    AtStep(shown, 2000, [&] {
      if (bySpace) start->setFocus();
      if (byEnde) {
        PostClick(Find(form, "Button2"));
      } else {
        // What the window system sends for the close button and Alt+F4.
        QCoreApplication::postEvent(form.windowHandle(), new QCloseEvent);
      }
      if (bySpace) {
        PostSpace(start);
      } else {
        PostClick(start);
      }
      sinceClose.start();
      QTimer::singleShot(1000, &form, [&] {
        ranOn = true;
        shown.Simulation.StopRequested = true;
      });
    });
    (void)Click(start);
  });
  const int status = QApplication::exec();

  QCOMPARE(status, 0);
  QVERIFY(sinceClose.isValid());
  QVERIFY2(!ranOn, "a run went on in the closed window");
  QVERIFY(sinceClose.elapsed() < 1000);
  QVERIFY(!form.isVisible());
}

QTEST_MAIN(CloseTest)
#include "close_test.moc"
