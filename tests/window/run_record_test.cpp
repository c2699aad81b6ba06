// SPDX-License-Identifier: GPL-3.0-or-later
// What the analysis keeps of a run left going for hours, and the file a
// spreadsheet reads: the record holds the newest gap exits and says in its
// CSV how many it let go; the spreadsheet's cells are quoted where they
// must be.

#include "window/run_record.h"

#include <QTest>
#include <string>

#include "window/spreadsheet_csv.h"

namespace {

// A gap exit as a run reports it, its texts made from its number.
struct ReportedExit {
  std::string Transits, Radius = "0.5", Speed = "0.7", Beta = "0.23", Frequency = "22.2", Energy = "1.5";
  GapExit Exit;
  explicit ReportedExit(std::int64_t number) : Transits(std::to_string(number) + ".5") {
    Exit.Step = number * 1000;
    Exit.GapTransits = static_cast<double>(number) + 0.5;
    Exit.KineticEnergyMeV = 1.5;
    Exit.RadiusText = Radius;
    Exit.SpeedText = Speed;
    Exit.BetaText = Beta;
    Exit.FrequencyText = Frequency;
    Exit.KineticEnergyText = Energy;
    Exit.GapTransitsText = Transits;
    Exit.SynchronousKineticEnergyMeV = static_cast<double>(number);
  }
};

}  // namespace

class RunRecordTest : public QObject {
  Q_OBJECT

 private slots:
  void keepsTheNewestRows_data() {
    QTest::addColumn<FrequencyMode>("mode");
    QTest::newRow("constant") << FrequencyMode::Constant;
    QTest::newRow("modulated") << FrequencyMode::Modulated;
  }

  // Past its bound the record lets the oldest rows go, never more than a
  // hundredth beyond it, keeps the newest, the modulated machine's columns
  // with their rows, and its CSV says so before them; a change made among
  // the rows let go is still named.
  void keepsTheNewestRows() {
    QFETCH(FrequencyMode, mode);
    RunRecord record({.Mode = mode}, std::nullopt, ".");
    record.OnGapExit(ReportedExit(0).Exit);
    record.SettingsNow({.Voltage = 1200, .Mode = mode});
    const std::size_t reported = RunRecord::KeptRows * 3 + 12345;
    for (std::size_t i = 1; i < reported; ++i) {
      record.OnGapExit(ReportedExit(static_cast<std::int64_t>(i)).Exit);
      QVERIFY(record.Rows().size() <= RunRecord::KeptRows + RunRecord::KeptRows / 100);
    }
    QCOMPARE(record.AllRows(), reported);
    QCOMPARE(record.Rows().size() + record.FirstKeptRow(), reported);
    QCOMPARE(record.Trace().GapExits.size(), record.Rows().size());
    QCOMPARE(record.Rows().back()[1], std::to_string(reported - 1) + ".5");
    QCOMPARE(record.Rows().front()[1], std::to_string(record.FirstKeptRow()) + ".5");
    const bool sweeps = mode == FrequencyMode::Modulated;
    QCOMPARE(record.SweepRows().size(), sweeps ? record.Rows().size() : 0);
    if (sweeps) {
      QCOMPARE(record.SweepRows().front()[0], std::to_string(record.FirstKeptRow()) + ".000");
      QCOMPARE(record.SweepRows().back()[0], std::to_string(reported - 1) + ".000");
    }

    const std::string csv = record.Csv();
    const std::string firstKept = std::to_string(record.FirstKeptRow());
    std::string note = "# not kept: the ";
    note += firstKept;
    note += " gap exits before these, of which the window keeps the newest ";
    note += std::to_string(RunRecord::KeptRows);
    note += '\n';
    const std::size_t noted = csv.find(note);
    QVERIFY(noted != std::string::npos);
    QVERIFY(csv.find("# changed after gap_transits 0.5: voltage_kv 800 -> 1200\n") < noted);
    std::string firstRow = ",";
    firstRow += firstKept;
    firstRow += ".5,";
    const std::size_t first = csv.find(firstRow);
    QVERIFY(first > noted && first != std::string::npos);
    // The row ends in its synchronous ion's energy and the deviation from
    // it, 1.5 MeV less that energy, or in the revolution frequency.
    std::string rowEnd = ",0.000\n";
    if (sweeps) {
      rowEnd = "," + firstKept + ".000,";
      rowEnd += FormatFixed(1.5L - static_cast<long double>(record.FirstKeptRow()), 3, ".").View();
      rowEnd += '\n';
    }
    const std::string row = csv.substr(first, csv.find('\n', first) + 1 - first);
    QVERIFY2(row.ends_with(rowEnd), row.c_str());
  }

  void spreadsheetCells_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("written");
    QTest::newRow("a number") << "12,5"
                              << "12,5";
    QTest::newRow("the separator") << "a;b"
                                   << "\"a;b\"";
    QTest::newRow("a quote") << "10\" wide"
                             << "\"10\"\" wide\"";
    QTest::newRow("a line break") << "two\nlines"
                                  << "\"two\nlines\"";
    QTest::newRow("empty") << ""
                           << "";
  }

  // Each cell as a spreadsheet reads it back, after a byte-order mark, each
  // line ended by CR LF.
  void spreadsheetCells() {
    QFETCH(QString, cell);
    QFETCH(QString, written);
    const QByteArray file = SpreadsheetCsv({QStringLiteral("Name"), QStringLiteral("Wert")},
                                           {{QStringLiteral("x"), cell}}, SpreadsheetSeparator(QStringLiteral(",")));
    QCOMPARE(file, QByteArray("\xEF\xBB\xBF") + "Name;Wert\r\nx;" + written.toUtf8() + "\r\n");
  }

  void separatorFollowsTheDecimalSign() {
    QCOMPARE(SpreadsheetSeparator(QStringLiteral(",")), QChar(u';'));
    QCOMPARE(SpreadsheetSeparator(QStringLiteral(".")), QChar(u','));
  }
};

QTEST_MAIN(RunRecordTest)
#include "run_record_test.moc"
