// SPDX-License-Identifier: GPL-3.0-or-later
// The program started where no display can be opened: one line that says
// so and names where the display is looked for, exit status 1, nothing on
// standard output. A command line it does not take is a usage error all the
// same, exit status 2 with its own line: the options are read before the
// toolkit looks for a display, and the toolkit's own options pass.

#include <QProcess>
#include <QTest>

class NoDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void oneLineAndExitStatus1_data();
  void oneLineAndExitStatus1();
  void usageErrorsNeedNoDisplay_data();
  void usageErrorsNeedNoDisplay();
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

void NoDisplayTest::usageErrorsNeedNoDisplay_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("line");

  const QString zoom = QStringLiteral("synchrospiralor: --zoom takes a percentage from 50 to 300 or 'fit', not '%1'");
  QTest::newRow("no zoom") << QStringList{"--zoom", "0"} << 2 << zoom.arg("0");
  QTest::newRow("a zoom with a sign") << QStringList{"--zoom", "+100"} << 2 << zoom.arg("+100");
  QTest::newRow("a zoom with a leading zero") << QStringList{"--zoom=0100"} << 2 << zoom.arg("0100");
  QTest::newRow("a zoom after the toolkit's option")
      << QStringList{"-platform", "xcb", "--zoom", " 100"} << 2 << zoom.arg(" 100");
  QTest::newRow("a language the program does not speak")
      << QStringList{"--language", "fr"} << 2 << QStringLiteral("synchrospiralor: --language takes de or en, not 'fr'");
  QTest::newRow("an option it does not know")
      << QStringList{"--speed", "9"} << 2 << QStringLiteral("synchrospiralor: Unknown option 'speed'.");
  QTest::newRow("an argument") << QStringList{"-reverse", "Bild.png"} << 2
                               << QStringLiteral("synchrospiralor: takes no arguments, not 'Bild.png'");
  QTest::newRow("good options and the toolkit's")
      << QStringList{"--zoom", "fit", "-reverse", "-style", "fusion", "--full-screen"} << 1
      << QStringLiteral(
             "synchrospiralor: cannot open the window: no display could be opened (DISPLAY is not set, "
             "WAYLAND_DISPLAY is not set)");
}

void NoDisplayTest::usageErrorsNeedNoDisplay() {
  QFETCH(QStringList, arguments);
  QFETCH(int, status);
  QFETCH(QString, line);

  QProcess program;
  program.setEnvironment({QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("LC_ALL=C")});
  program.start(QStringLiteral(SYNCHROSPIRALOR_WINDOW), arguments);
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), status);
  QCOMPARE(program.readAllStandardOutput(), QByteArray());
  QCOMPARE(QString::fromUtf8(program.readAllStandardError()), line + QLatin1Char('\n'));
}

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"
