// SPDX-License-Identifier: GPL-3.0-or-later
// The program started where no display can be opened: one line that says
// so and names where the display is looked for, exit status 1, nothing on
// standard output.

#include <QProcess>
#include <QTest>

class NoDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void oneLineAndExitStatus1_data();
  void oneLineAndExitStatus1();
};

void NoDisplayTest::oneLineAndExitStatus1_data() {
  QTest::addColumn<QStringList>("environment");

  QTest::newRow("no display named") << QStringList();
  QTest::newRow("a display without a server") << QStringList{QStringLiteral("DISPLAY=:97")};
  QTest::newRow("a Wayland display without a compositor")
      << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-97"), QStringLiteral("XDG_RUNTIME_DIR=/tmp")};
}

void NoDisplayTest::oneLineAndExitStatus1() {
  QFETCH(QStringList, environment);

  QProcess program;
  program.setEnvironment(environment << QStringLiteral("PATH=/usr/bin:/bin") << QStringLiteral("LC_ALL=C"));
  program.start(QStringLiteral(SYNCHROSPIRALOR_WINDOW), {});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 1);
  QCOMPARE(program.readAllStandardOutput(), QByteArray());
  const QList<QByteArray> lines = program.readAllStandardError().split('\n');
  QCOMPARE(lines.size(), 2);
  QCOMPARE(lines.last(), QByteArray());
  QVERIFY2(lines.first().startsWith("synchrospiralor: cannot open the window: no display could be opened ("),
           lines.first().constData());
  QVERIFY(lines.first().contains("DISPLAY"));
  QVERIFY(lines.first().contains("WAYLAND_DISPLAY"));
}

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"
