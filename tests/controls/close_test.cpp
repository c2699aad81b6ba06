// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program while a run is going on, as the program's entry runs
// it: the window inside the application's event loop, a run started with
// START and the window closed from inside that run, by "Ende" or by the
// window's close button. The runs must end at their next loop test and the
// event loop must then end with status 0, the window still alive until then.

#include <QCloseEvent>
#include <QTest>
#include <QWindow>

#include "form_fixture.h"

class CloseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseProgramStyle(); }
  void closingDuringARun_data();
  void closingDuringARun();
};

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

QTEST_MAIN(CloseTest)
#include "close_test.moc"
