// SPDX-License-Identifier: GPL-3.0-or-later
// What the information page and the constants overlay cover can be reached
// neither with the keyboard nor by a screen reader, and comes back as it was
// when they go.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QSet>
#include <QTest>
#include <memory>

#include "controls/tform1.h"
#include "simulation/program_state.h"
#include "window/form_window_operations.h"
#include "window/program_style.h"

namespace {

bool Within(const QWidget* widget, const QWidget* container) {
  return widget && (widget == container || container->isAncestorOf(widget));
}

// The widgets a screen reader is told are showing: the accessibility tree
// below the window, without the objects that say they are invisible.
void CollectShowing(QAccessibleInterface* node, QList<QWidget*>& showing) {
  if (!node || node->state().invisible) return;
  if (auto* widget = qobject_cast<QWidget*>(node->object())) showing << widget;
  for (int i = 0; i < node->childCount(); ++i) CollectShowing(node->child(i), showing);
}

}  // namespace

class CoversTest : public QObject {
  Q_OBJECT

 private:
  ProgramState Simulation;
  std::unique_ptr<TForm1> Form;

  QWidget* Control(const QString& name) const { return Form->findChild<QWidget*>(name); }

  // Presses a button with the mouse if a user could see it.
  bool Click(const QString& name) const {
    auto* button = Form->findChild<QAbstractButton*>(name);
    if (!button || !button->isVisible() || button->visibleRegion().isEmpty()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }

  // Every control the Tab key reaches, walking a full round and more.
  QSet<QString> TabStops() const {
    QSet<QString> reached;
    for (int press = 0; press < 24; ++press) {
      QWidget* focus = QApplication::focusWidget();
      if (!focus) break;
      reached << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    return reached;
  }

 private slots:
  void initTestCase() { UseProgramStyle(); }

  void init() {
    Form = std::make_unique<TForm1>(Simulation);
    Form->show();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() { Form.reset(); }

  void onlyWhatCanBeSeenIsReachable_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("tabStop");
    QTest::newRow("information page at start") << QStringList{} << "Panel4"
                                               << "Button8";
    QTest::newRow("information page by Info") << QStringList{"Button8", "Button4"} << "Panel4"
                                              << "Button8";
    QTest::newRow("constants overlay") << QStringList{"Button8", "Button11"} << "Panel7"
                                       << "Button10";
  }

  // The cover's button is the one Tab stop, and nothing the cover lies over
  // is showing in the accessibility tree.
  void onlyWhatCanBeSeenIsReachable() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, cover);
    QFETCH(QString, tabStop);
    for (const QString& name : clicks) QVERIFY2(Click(name), qPrintable(name));
    const QWidget* covering = Control(cover);
    QVERIFY(covering->isVisible());

    QList<QWidget*> showing;
    CollectShowing(QAccessible::queryAccessibleInterface(Form.get()), showing);
    QVERIFY(showing.contains(Control(tabStop)));
    const QRect coverArea(covering->mapTo(Form.get(), QPoint(0, 0)), covering->size());
    for (const QWidget* widget : showing) {
      if (widget == Form.get() || Within(widget, covering)) continue;
      const QRect area(widget->mapTo(Form.get(), QPoint(0, 0)), widget->size());
      QVERIFY2(!coverArea.contains(area), qPrintable(widget->objectName()));
    }

    QCOMPARE(QApplication::focusWidget(), Control(tabStop));
    QCOMPARE(TabStops(), QSet<QString>{tabStop});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(covering->isHidden());
  }

  // Once the simulation shows again, Tab walks its controls again and the
  // focus is back where it was before the overlay came.
  void keyboardReturnsWhenTheCoverGoes() {
    QVERIFY(Click("Button8"));
    QVERIFY(TabStops().contains("ScrollBar2"));
    Control("Button11")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Control("Button11"), Qt::Key_Space);
    QVERIFY(Control("Panel7")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(Control("Panel7")->isHidden());
    QCOMPARE(QApplication::focusWidget(), Control("Button11"));
    const QSet<QString> stops = TabStops();
    for (const char* name : {"ScrollBar2", "ScrollBar3", "Button1", "Button3", "Button6", "ScrollBar1"})
      QVERIFY2(stops.contains(name), name);
  }

  // Each control keeps its own visibility under the page, also when a run's
  // window layer changes it meanwhile; here the test is the run.
  void controlsComeBackAsTheyWere() {
    FormWindowOperations run(*Form);
    QVERIFY(Click("Button8"));
    run.ShowBackgroundPicture(false);
    run.SetControlVisible(ControlName::Panel10, true);
    QVERIFY(QTest::qWaitFor([&] { return Control("Panel10")->isVisible(); }));
    QVERIFY(Click("Button7"));

    QVERIFY(Click("Button4"));
    run.SetControlVisible(ControlName::Panel11, true);
    QVERIFY(QTest::qWaitFor([&] { return !Control("Panel11")->isHidden(); }));
    QVERIFY(!Control("Panel11")->isVisible());
    QVERIFY(Click("Button8"));

    QVERIFY(Control("Image2")->isHidden());
    QVERIFY(Control("Panel10")->isVisible());
    QVERIFY(Control("Panel11")->isVisible());
    QVERIFY(Control("Panel7")->isHidden());
    // Zur Simulation clears the pause, as Löschen does.
    QVERIFY(Control("Button7")->isVisible());
    QVERIFY(Control("Button5")->isHidden());
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel6", "PaintBox1", "PaintBox2"})
      QVERIFY2(Control(name)->isVisible(), name);
  }
};

QTEST_MAIN(CoversTest)
#include "covers_test.moc"
