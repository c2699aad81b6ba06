// SPDX-License-Identifier: GPL-3.0-or-later
// The window maximised on the screen it is given (CTest gives it screens
// from 640 x 480 to 1920 x 1080): where the layout does not fit, it is drawn
// smaller so that every control lies on the screen, and a click at the
// centre of a control as shown reaches that control; where it fits, it is
// drawn as designed at the window's top left.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "tests/controls/form_fixture.h"

namespace {

// Records which widget a mouse press reaches, and keeps it from there, so
// that no handler runs: a press on "Ende" must not close the window.
class PressCatcher final : public QObject {
 public:
  PressCatcher() { QCoreApplication::instance()->installEventFilter(this); }
  QWidget* Reached = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!mouse || !widget || widget->isWindow()) return false;
    if (event->type() == QEvent::MouseButtonPress) Reached = widget;
    return true;
  }
};

// The controls a user works with that can be seen on the page shown.
QList<QWidget*> ShownControls(const QWidget& window) {
  QList<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const bool works = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
                       qobject_cast<QLineEdit*>(widget);
    if (works && widget->isVisible() && !widget->visibleRegion().isEmpty()) controls << widget;
  }
  return controls;
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    UseProgramStyle();
    Form = std::make_unique<TForm1>(Simulation);
    Form->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QTRY_VERIFY(Form->geometry() == Form->screen()->availableGeometry() ||
                Form->frameGeometry() == Form->screen()->availableGeometry());
    qInfo("screen %dx%d, window %dx%d, layout at %.3f", Form->screen()->size().width(), Form->screen()->size().height(),
          Form->width(), Form->height(), Form->LayoutFactor());
  }

  void cleanupTestCase() { Form.reset(); }

  void designedSizeWhereItFits() {
    const QSize layout = Form->LayoutSize();
    const bool fits = Form->width() >= layout.width() && Form->height() >= layout.height();
    if (fits) {
      QCOMPARE(Form->LayoutFactor(), 1.0);
      QCOMPARE(Form->LayoutArea(), QRect(QPoint(0, 0), layout));
    } else {
      QVERIFY(Form->LayoutFactor() < 1);
      // As large as fits: one of the two sides fills the window.
      const QRect area = Form->LayoutArea();
      QVERIFY(Form->rect().contains(area));
      QVERIFY(area.width() >= Form->width() - 2 || area.height() >= Form->height() - 2);
    }
  }

  void informationPageReachable() { CheckEveryControlReachable(); }

  void simulationPageReachable() {
    // A real click at the shown centre of "Zur Simulation" leaves the page.
    QWidget* leave = Find(*Form, "Button8");
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, leave->mapTo(Form.get(), leave->rect().center()));
    QTRY_VERIFY(!Find(*Form, "Panel4")->isVisible());
    CheckEveryControlReachable();
  }

  // After a run, the view shows the whole trail picture at the layout's
  // size, reduced where the layout is, not a cut-out of it: the trail only
  // ever darkens the dees, so wherever the dee picture as shown is dark (the
  // chamber's rim, the dees' edges), the view is dark too.
  void viewShowsTheWholeTrail() {
    auto* pace = Find<QScrollBar>(*Form, "ScrollBar1");
    pace->setValue(pace->maximum());
    QVERIFY(Click(*Form, "Button6"));
    const QImage dees = AsRgb32(Find(*Form, "Image2")->grab().toImage());
    const QImage shown = AsRgb32(Find(*Form, "PaintBox1")->grab().toImage());
    QCOMPARE(shown.size(), dees.size());
    int dark = 0;
    int darkInView = 0;
    for (int y = 0; y < dees.height(); ++y) {
      for (int x = 0; x < dees.width(); ++x) {
        if (qGray(dees.pixel(x, y)) >= 60) continue;
        ++dark;
        darkInView += qGray(shown.pixel(x, y)) < 110;
      }
    }
    QVERIFY(dark > 500);
    QVERIFY2(
        darkInView > 0.95 * dark,
        qPrintable(QStringLiteral("%1 of the dees' %2 dark pixels are dark in the view").arg(darkInView).arg(dark)));
  }

 private:
  void CheckEveryControlReachable() {
    const QRect screen = Form->screen()->availableGeometry();
    const QList<QWidget*> controls = ShownControls(*Form);
    QVERIFY(!controls.isEmpty());
    PressCatcher catcher;
    for (QWidget* control : controls) {
      const QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
      QVERIFY2(screen.contains(shown), qPrintable(control->objectName()));
      catcher.Reached = nullptr;
      QTest::mousePress(Form->windowHandle(), Qt::LeftButton, {}, control->mapTo(Form.get(), control->rect().center()));
      QTest::mouseRelease(Form->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(Form.get(), control->rect().center()));
      QVERIFY2(catcher.Reached == control, qPrintable(control->objectName()));
    }
  }

  ProgramState Simulation;
  std::unique_ptr<TForm1> Form;
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
