// SPDX-License-Identifier: GPL-3.0-or-later
// The readouts on a system whose decimal separator is a comma. The test runs
// under a German locale (see the test's environment), and the handlers and
// the run must both take the separator from it.

#include <QLocale>
#include <QTest>

#include "tests/controls/form_fixture.h"

class GermanLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startUp();
  void readouts_data();
  void readouts();
};

void GermanLocaleTest::initTestCase() {
  UseProgramStyle();
  QCOMPARE(QLocale::system().decimalPoint(), QString(","));
}

void GermanLocaleTest::startUp() {
  ProgramState simulation;
  TForm1 form(simulation);
  QCOMPARE(Find<QLineEdit>(form, "Edit3")->text(), QString("1,5"));
  QCOMPARE(Find<QLineEdit>(form, "Edit6")->text(), QString("22,868"));
}

// Each row starts from a fresh window on the simulation page.
void GermanLocaleTest::readouts_data() {
  QTest::addColumn<QString>("actions");
  QTest::addColumn<QStringList>("texts");

  QTest::newRow("field slider") << "field 237" << QStringList{"Edit3=2,37", "Edit6=36,13"};
  QTest::newRow("deuterons") << "deuterons" << QStringList{"Edit6=11,440"};
  QTest::newRow("Löschen") << "clear" << QStringList{"Edit6=22,87"};
  QTest::newRow("synchronous protons to the chamber edge")
      << "run" << QStringList{"Edit4=33,5", "Edit7=0,2335", "Edit8=0,501", "Edit6=22,24", "Edit9=26,67", "Edit5=0,74"};
}

void GermanLocaleTest::readouts() {
  QFETCH(QString, actions);
  QFETCH(QStringList, texts);

  ShownForm shown;
  QVERIFY(shown.ShownFine);
  TForm1& form = *shown.Form;
  if (actions == "field 237") {
    Find<QScrollBar>(form, "ScrollBar3")->setValue(237);
  } else if (actions == "deuterons") {
    QVERIFY(Click(form, "RadioButton3"));
  } else if (actions == "clear") {
    QVERIFY(Click(form, "Button12"));
  } else if (actions == "run") {
    shown.AtFullPace();
    QVERIFY(Click(form, "RadioButton5"));
    QVERIFY(Click(form, "Button6"));
  }

  for (const QString& pair : texts)
    QCOMPARE(form.findChild<QLineEdit*>(pair.section('=', 0, 0))->text(), pair.section('=', 1));
  QCOMPARE(shown.Faults, QStringList());
}

QTEST_MAIN(GermanLocaleTest)
#include "german_locale_test.moc"
