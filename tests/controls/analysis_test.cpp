// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window as a teacher uses it: F2 beside a run, its table and
// its saved CSV against the headless runner's output for the same settings,
// a slider moved during a run, what clears it and what it follows, copying
// and saving, the charts against the runner's drawing, and the main
// window's context menu against the keys it names.

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/analysis_plot.h"
#include "pictures/run_charts.h"
#include "pictures/run_plot.h"
#include "report/worksheet_table.h"
#include "simulation/frequency_modes.h"
#include "tests/controls/form_fixture.h"
#include "translations/locale_separator.h"
#include "translations/program_language.h"
#include "window/analysis_charts.h"
#include "window/gap_exit_table.h"
#include "window/zoom_steps.h"

namespace {

// Runs short enough for a test in every mode: the ion reaches the edge
// within some 800,000 steps.
constexpr int Kilovolts = 2000;
constexpr int FieldHundredths = 150;

QString ModeName(FrequencyMode mode) { return QString::fromLatin1(FrequencyModes::Of(mode).RunnerName.data()); }

// The runner's --csv output for the window's settings, and `more` options.
QByteArray RunnerCsv(FrequencyMode mode, int kilovolts = Kilovolts, const QStringList& more = {}) {
  QProcess runner;
  runner.start(
      QStringLiteral(SYNCHROSPIRALOR_CLI),
      QStringList{QStringLiteral("--csv"), QStringLiteral("--mode"), ModeName(mode), QStringLiteral("--voltage"),
                  QString::number(kilovolts), QStringLiteral("--field"), QString::number(FieldHundredths / 100.0)} +
          more);
  if (!runner.waitForFinished(120000) || runner.exitCode() != 0) qFatal("the runner did not run");
  return runner.readAllStandardOutput();
}

// The gap exits' rows of a CSV, each split into its cells.
std::vector<QStringList> RowsOf(const QByteArray& csv) {
  std::vector<QStringList> rows;
  const QList<QByteArray> lines = csv.split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty() || lines[i].startsWith('#')) continue;
    rows.push_back(QString::fromUtf8(lines[i]).split(QLatin1Char(',')));
  }
  return rows;
}

// The table's rows as it shows them.
std::vector<QStringList> RowsShown(const QAbstractItemModel& table) {
  std::vector<QStringList> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
      cells << table.data(table.index(row, column)).toString();
    }
    rows.push_back(cells);
  }
  return rows;
}

// Cells with the decimal point as the readouts show numbers.
QStringList WithSeparator(QStringList cells) {
  const QString separator = QString::fromStdString(LocaleDecimalSeparator());
  for (QString& cell : cells) cell.replace(QLatin1Char('.'), separator);
  return cells;
}

// The runner's column that each of the table's columns shows, by the name
// its header's tip gives, counted as the modulated machine's table has them.
std::vector<std::size_t> RunnerColumnsOf(const QAbstractItemModel& table) {
  std::vector<std::string_view> names(std::begin(WorksheetTable::ColumnNames), std::end(WorksheetTable::ColumnNames));
  names.insert(names.end(), std::begin(WorksheetTable::SweepColumnNames), std::end(WorksheetTable::SweepColumnNames));
  std::vector<std::size_t> columns;
  for (int column = 0; column < table.columnCount(); ++column) {
    const std::string name = table.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) qFatal("no runner's column %s", name.c_str());
    columns.push_back(static_cast<std::size_t>(found - names.begin()));
  }
  return columns;
}

// The runner's rows as the table shows them: in its columns' order, with
// the decimal sign of the language shown.
std::vector<QStringList> AsTableShows(const std::vector<QStringList>& runnerRows, const QAbstractItemModel& table) {
  const std::vector<std::size_t> columns = RunnerColumnsOf(table);
  const QString sign = QLocale(QString::fromStdString(ShownLanguageCode())).decimalPoint();
  std::vector<QStringList> rows;
  for (const QStringList& runnerRow : runnerRows) {
    QStringList cells;
    for (const std::size_t column : columns)
      cells << QString(runnerRow[static_cast<qsizetype>(column)]).replace(QLatin1Char('.'), sign);
    rows.push_back(cells);
  }
  return rows;
}

// Where a drawing puts its texts: each text with the rectangle its letters
// take on the device.
class TextPlaces final : public QPaintDevice {
 public:
  explicit TextPlaces(QSize size) : Size(size) {}
  struct Placed {
    QString Text;
    QRectF Rect;
  };
  std::vector<Placed> Texts;

  QPaintEngine* paintEngine() const override { return &Engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return Size.width();
      case PdmHeight:
        return Size.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      default:
        return 0;
    }
  }

 private:
  class Recorder final : public QPaintEngine {
   public:
    explicit Recorder(TextPlaces& device) : QPaintEngine(AllFeatures), Device(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyTransform) Transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      const QRectF letters = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(at);
      const QRectF placed = Transform.mapRect(letters);
      // A letter the font lacks comes from another font as an item of its
      // own, where the one before it ends: one text with it.
      const bool continues = !Device.Texts.empty() && Transform == LastTransform && at.y() == LastEnd.y() &&
                             std::abs(at.x() - LastEnd.x()) < 0.5;
      if (continues) {
        Device.Texts.back().Text += item.text();
        Device.Texts.back().Rect |= placed;
      } else {
        Device.Texts.push_back({item.text(), placed});
      }
      LastEnd = at + QPointF(item.width(), 0);
      LastTransform = Transform;
    }
    Type type() const override { return User; }

   private:
    TextPlaces& Device;
    QTransform Transform;
    // Where the last text item ended, and under which transform.
    QPointF LastEnd;
    QTransform LastTransform;
  };

  QSize Size;
  mutable Recorder Engine{*const_cast<TextPlaces*>(this)};
};

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class AnalysisTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void fullRunIsTheRunnersOutput_data();
  void fullRunIsTheRunnersOutput();
  void sliderMovedDuringARunIsNoted();
  void startClearAndModeChange();
  void followsTheRunThatRuns();
  void keepsTheNewestRowInViewOpenedDuringARun();
  void copiesRowsForASpreadsheet();
  void savesEachFormat_data();
  void savesEachFormat();
  void chartsAreTheRunnersDrawing();
  void contextMenuDoesWhatTheKeysDo();
  void zoomsAndIsReachableByKeyboard();
  void fitsTheScreen();
  void chartTextsStayApart();
  void fourChartsInViewOnAProjector();
  void staysInFrontOfTheSimulation();
  void leavesTheSimulationInView_data();
  void leavesTheSimulationInView();
  void spreadsheetFileReadsBack_data();
  void spreadsheetFileReadsBack();
  void startPhaseIsTheRunners_data();
  void startPhaseIsTheRunners();
  void changesDuringARunAreFew();

 private:
  TForm1& Form() { return *Shown->Form; }
  AnalysisWindow& Analysis() { return Form().Analysis(); }
  QAbstractItemModel& Table() { return *Analysis().findChild<GapExitTable*>(); }
  QTableView& TableView() { return *Analysis().findChild<QTableView*>(); }
  void SetVoltage(int kilovolts) { Find<QScrollBar>(Form(), "ScrollBar2")->setValue(kilovolts); }
  void OpenAnalysis() {
    QTest::keyClick(&Form(), Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowExposed(&Analysis()));
  }
  // Saves through the window's save, as its dialog does once a file is
  // chosen.
  bool Save(const QString& path, AnalysisWindow::SavedAs kind = AnalysisWindow::SavedAs::RunnerCsv) {
    const std::optional<QString> failure = Analysis().SaveTo(path, kind);
    if (failure) qWarning("not saved: %s", qPrintable(*failure));
    return !failure;
  }
  // Lets the analysis follow what it shows, as its display tick does.
  void Settle() { QTest::qWait(AnalysisWindow::FollowIntervalMs + 50); }

  std::unique_ptr<ShownForm> Shown;
  QTemporaryDir Folder;
};

void AnalysisTest::initTestCase() {
  UseProgramStyle();
  QVERIFY(Folder.isValid());
}

void AnalysisTest::init() {
  Shown = std::make_unique<ShownForm>();
  QVERIFY(Shown->ShownFine);
  Shown->AtFullPace();
  SetVoltage(Kilovolts);
}

void AnalysisTest::cleanup() {
  QCOMPARE(Shown->Faults, QStringList());
  Shown.reset();
}

void AnalysisTest::fullRunIsTheRunnersOutput_data() {
  QTest::addColumn<FrequencyMode>("mode");
  QTest::addColumn<QString>("button");
  QTest::newRow("constant") << FrequencyMode::Constant << "RadioButton4";
  QTest::newRow("synchronous") << FrequencyMode::Synchronous << "RadioButton5";
  QTest::newRow("isochronous") << FrequencyMode::Isochronous << "RadioButton6";
  QTest::newRow("modulated") << FrequencyMode::Modulated << "RadioButton7";
}

// The table shows each of the runner's cells, the modulated machine's two
// more among them, in its own order with the decimal sign of the language,
// whatever the readouts' separator, follows the newest row, and the saved
// runner's CSV is the runner's output byte for byte; the last row is what
// the readouts show at the end.
void AnalysisTest::fullRunIsTheRunnersOutput() {
  QFETCH(FrequencyMode, mode);
  QFETCH(QString, button);
  QVERIFY(Click(Form(), button));
  OpenAnalysis();
  QVERIFY(Click(Form(), "Button6"));
  Settle();

  const QByteArray expected = RunnerCsv(mode);
  const std::vector<QStringList> rows = RowsOf(expected);
  QVERIFY(rows.size() > 10);
  QCOMPARE(static_cast<qsizetype>(Table().columnCount()), rows.front().size());
  QCOMPARE(RowsShown(Table()), AsTableShows(rows, Table()));
  QScrollBar* scroll = TableView().verticalScrollBar();
  QCOMPARE(scroll->value(), scroll->maximum());
  const QStringList last = WithSeparator(rows.back());
  const std::map<QString, QString> readouts = Readouts(Form());
  QStringList shown{readouts.at("Edit4"), readouts.at("Edit8"), readouts.at("Edit1"),
                    readouts.at("Edit7"), readouts.at("Edit6"), readouts.at("Edit9")};
  QCOMPARE(shown.replaceInStrings(QStringLiteral(" "), QString()), last.mid(1, 6));

  const QString path = Folder.filePath(ModeName(mode) + QStringLiteral(".csv"));
  QVERIFY(Save(path));
  QCOMPARE(FileBytes(path), expected);
}

// The voltage slider moved during a run: the rows up to the change are the
// runner's for the start setting, the ones after it are what the run
// reported (the last one what the readouts show), and a comment line before
// the first row after the change names it.
void AnalysisTest::sliderMovedDuringARunIsNoted() {
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  AtStep(*Shown, 300000, [this] { SetVoltage(1200); });
  QVERIFY(Click(Form(), "Button6"));
  Settle();

  const QString path = Folder.filePath(QStringLiteral("changed.csv"));
  QVERIFY(Save(path));
  const QByteArray saved = FileBytes(path);
  const std::vector<QStringList> unchanged = RowsOf(RunnerCsv(FrequencyMode::Synchronous));
  const std::vector<QStringList> run = RowsOf(saved);
  const QList<QByteArray> lines = saved.split('\n');
  qsizetype noted = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith("# changed")) noted = i;
  }
  if (noted < 2) {
    QFAIL(saved.constData());
    return;
  }
  const std::size_t before = static_cast<std::size_t>(noted - 1);
  const QString transits = RowsOf(lines.mid(0, noted).join('\n')).back()[1];
  QCOMPARE(QString::fromUtf8(lines[noted]),
           QStringLiteral("# changed after gap_transits %1: voltage_kv 2000 -> 1200").arg(transits));
  QCOMPARE(std::vector<QStringList>(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(before)),
           std::vector<QStringList>(unchanged.begin(), unchanged.begin() + static_cast<std::ptrdiff_t>(before)));
  QVERIFY(run.size() > before + 2);
  QVERIFY(run[before + 1] != unchanged[before + 1]);
  QCOMPARE(Readouts(Form()).at("Edit9").trimmed(), run.back()[6]);
  QCOMPARE(RowsShown(Table()).size(), run.size());
  QStringList said;
  for (const QLabel* label : Analysis().findChildren<QLabel*>()) {
    if (label->isVisible() && label->text().startsWith(QStringLiteral("Während des Laufs geändert: "))) {
      said << label->text();
    }
  }
  QCOMPARE(said.size(), 1);
  QVERIFY2(said[0].contains(QStringLiteral("1200")) && said[0].contains(QString(transits).replace('.', ',')),
           qPrintable(said[0]));
}

// START shows a new run from its first exit; "Löschen" and a mode change
// clear the analysis as they clear the readouts, while the last run stays
// shown after it ends.
void AnalysisTest::startClearAndModeChange() {
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  QCOMPARE(Table().rowCount(), 0);
  StopAtStep(*Shown, 200000);
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  const int firstRun = Table().rowCount();
  QVERIFY(firstRun > 0);

  int rowsAtNextExit = -1;
  AtStep(*Shown, 20000, [&] {
    Settle();
    rowsAtNextExit = Table().rowCount();
    Shown->Simulation.StopRequested = true;
  });
  QVERIFY(Click(Form(), "Button6"));
  QCOMPARE(rowsAtNextExit, 1);
  Settle();
  QCOMPARE(Table().rowCount(), 1);

  QVERIFY(Click(Form(), "Button12"));
  Settle();
  QCOMPARE(Table().rowCount(), 0);
  QVERIFY(!QFile::exists(Folder.filePath(QStringLiteral("none.csv"))));
  QCOMPARE(Analysis().SaveTo(Folder.filePath(QStringLiteral("none.csv")), AnalysisWindow::SavedAs::RunnerCsv),
           std::optional<QString>(QStringLiteral("es gibt keinen Lauf zu speichern")));
  QVERIFY(!QFile::exists(Folder.filePath(QStringLiteral("none.csv"))));

  StopAtStep(*Shown, 200000);
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  QCOMPARE(Table().rowCount(), firstRun);
  QVERIFY(Click(Form(), "RadioButton6"));
  Settle();
  QCOMPARE(Table().rowCount(), 0);
}

// A START during a run: the analysis shows the inner run alone, a whole
// run from its start, and keeps it once the outer run has ended too.
void AnalysisTest::followsTheRunThatRuns() {
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  int rowsOfInnerAtStart = -1;
  AtStep(*Shown, 300000, [&] {
    AtStep(*Shown, 20000, [&] {
      Settle();
      rowsOfInnerAtStart = Table().rowCount();
    });
    QVERIFY(Click(Form(), "Button6"));
  });
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  QCOMPARE(rowsOfInnerAtStart, 1);
  const QString path = Folder.filePath(QStringLiteral("inner.csv"));
  QVERIFY(Save(path));
  QCOMPARE(FileBytes(path), RunnerCsv(FrequencyMode::Synchronous));
}

// F2 during a run, once the run has more rows than the table shows: the
// newest row is in view at once and stays so as rows come; a user who then
// scrolls to the first row keeps it in view while the run goes on.
void AnalysisTest::keepsTheNewestRowInViewOpenedDuringARun() {
  // A slow run, for the rows to overfill the table before it opens.
  SetVoltage(800);
  QVERIFY(Click(Form(), "RadioButton5"));
  const auto inView = [this](int row) {
    const QRect place = TableView().visualRect(Table().index(row, 0));
    return place.isValid() && TableView().viewport()->rect().contains(place);
  };
  struct Seen {
    int Rows = -1;
    bool Overfilled = false;
    bool FirstInView = false;
    bool NewestInView = false;
  };
  Seen opened, followed, scrolledUp;
  const auto look = [&](Seen& seen) {
    Settle();
    seen = {Table().rowCount(), TableView().verticalScrollBar()->maximum() > 0, inView(0),
            inView(Table().rowCount() - 1)};
  };
  AtStep(*Shown, 1000000, [&] {
    OpenAnalysis();
    look(opened);
    AtStep(*Shown, 1300000, [&] {
      look(followed);
      QTest::keyClick(&TableView(), Qt::Key_Home, Qt::ControlModifier);
      AtStep(*Shown, 1600000, [&] {
        look(scrolledUp);
        Shown->Simulation.StopRequested = true;
      });
    });
  });
  QVERIFY(Click(Form(), "Button6"));

  QVERIFY2(opened.Overfilled, "the table shows every row: too few for the test");
  QVERIFY(opened.NewestInView);
  QVERIFY(followed.Rows > opened.Rows);
  QVERIFY(followed.NewestInView);
  QVERIFY(scrolledUp.Rows > followed.Rows);
  QVERIFY(scrolledUp.FirstInView);
  QVERIFY(!scrolledUp.NewestInView);
}

// Ctrl+C in the table: the column names and the selected rows, else all,
// tab-separated, which a spreadsheet pastes cell by cell.
void AnalysisTest::copiesRowsForASpreadsheet() {
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  const std::vector<QStringList> shown = RowsShown(Table());
  QVERIFY(shown.size() > 3);
  auto pasted = [] {
    std::vector<QStringList> cells;
    for (const QString& line : QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      cells.push_back(line.split(QLatin1Char('\t')));
    }
    return cells;
  };
  QStringList header;
  for (int column = 0; column < Table().columnCount(); ++column) {
    header << Table().headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
  }

  TableView().setFocus();
  TableView().clearSelection();
  QTest::keyClick(&TableView(), Qt::Key_C, Qt::ControlModifier);
  std::vector<QStringList> all{header};
  all.insert(all.end(), shown.begin(), shown.end());
  QCOMPARE(pasted(), all);

  TableView().selectRow(1);
  QTest::keyClick(&TableView(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&TableView(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(pasted(), (std::vector<QStringList>{header, shown[1], shown[2]}));
}

void AnalysisTest::savesEachFormat_data() {
  using SavedAs = AnalysisWindow::SavedAs;
  QTest::addColumn<QString>("name");
  QTest::addColumn<SavedAs>("kind");
  QTest::newRow("png by its name") << "charts.png" << SavedAs::Spreadsheet;
  QTest::newRow("pdf by its name") << "charts.pdf" << SavedAs::RunnerCsv;
  QTest::newRow("svg by its name") << "charts.svg" << SavedAs::Png;
  QTest::newRow("svg by the filter chosen") << "charts" << SavedAs::Svg;
}

// The charts saved in each format decode as the picture of A4's shape.
void AnalysisTest::savesEachFormat() {
  QFETCH(QString, name);
  QFETCH(AnalysisWindow::SavedAs, kind);
  QVERIFY(Click(Form(), "RadioButton5"));
  StopAtStep(*Shown, 300000);
  QVERIFY(Click(Form(), "Button6"));

  const QString path = Folder.filePath(name);
  QVERIFY(Save(path, kind));
  const QByteArray bytes = FileBytes(path);
  if (name.endsWith(QLatin1String(".png"))) {
    const QImage picture = QImage::fromData(bytes, "PNG");
    QCOMPARE(picture.size(), QSize(AnalysisPlotLayout::Width, AnalysisPlotLayout::Height));
    int inked = 0;
    for (int y = AnalysisPlotLayout::ChartRoom.top(); y < picture.height(); y += 3) {
      for (int x = 0; x < picture.width(); x += 3) inked += picture.pixel(x, y) != qRgb(255, 255, 255);
    }
    QVERIFY(inked > 2000);
  } else if (name.endsWith(QLatin1String(".pdf"))) {
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY2(QString::fromLatin1(bytes).contains(
                 QRegularExpression(QStringLiteral("/MediaBox\\s*\\[0 0 842(\\.0*)? 595(\\.0*)?\\]"))),
             "not A4 landscape");
  } else {
    QSvgRenderer svg(bytes);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox().size(), QSize(AnalysisPlotLayout::Width, AnalysisPlotLayout::Height));
  }
}

// The window's charts are DrawAnalysisCharts at the widget's size, and
// the energy chart inside is the runner picture's energy chart.
void AnalysisTest::chartsAreTheRunnersDrawing() {
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  StopAtStep(*Shown, 600000);
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  auto* charts = Analysis().findChild<AnalysisCharts*>();
  QVERIFY(charts->ShownRecord() && charts->ShownRecord()->Rows().size() > 5);
  const RunTrace& trace = charts->ShownRecord()->Trace();
  QImage expected(charts->size(), QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    DrawAnalysisCharts(painter, expected.rect(), trace);
  }
  QCOMPARE(AsRgb32(charts->grab().toImage()), expected);

  RunSettings settings;
  settings.Positions.Voltage = Kilovolts;
  settings.Mode = FrequencyMode::Synchronous;
  QImage runnerPicture(PlotLayout::Width, PlotLayout::Height, QImage::Format_RGB32);
  runnerPicture.fill(Qt::white);
  {
    QPainter painter(&runnerPicture);
    DrawRunPlot(painter, settings, {&settings.Mode, 1}, {trace});
  }
  QImage energyAlone(PlotLayout::Width, PlotLayout::Height, QImage::Format_RGB32);
  energyAlone.fill(Qt::white);
  {
    QPainter painter(&energyAlone);
    const std::vector<const RunTrace*> runs{&trace};
    RunCharts::DrawEnergy(painter, PlotLayout::EnergyChart, runs, RunCharts::ScalesOf(runs));
  }
  const QRect area = PlotLayout::EnergyChart + RunCharts::Margins;
  QCOMPARE(runnerPicture.copy(area), energyAlone.copy(area));
}

// Every action of the context menu names its key and does what the key
// does: the same zoom, full screen, analysis and copied picture.
void AnalysisTest::contextMenuDoesWhatTheKeysDo() {
  // The menu as it shows, read before it closes.
  QList<QAction*> listed;
  WhenReady(
      &Form(),
      [&] {
        const QMenu* menu = Form().findChild<QMenu*>();
        return menu && menu->isVisible();
      },
      [&] {
        auto* menu = Form().findChild<QMenu*>();
        listed = menu->actions();
        menu->close();
      });
  QContextMenuEvent right(QContextMenuEvent::Keyboard, QPoint(100, 100), Form().mapToGlobal(QPoint(100, 100)));
  QCoreApplication::sendEvent(&Form(), &right);
  QTRY_VERIFY(!listed.isEmpty());
  QCOMPARE(listed, Form().ClassroomActions());
  QStringList texts;
  for (const QAction* action : listed) {
    QVERIFY(!action->shortcut().isEmpty());
    QVERIFY(action->isShortcutVisibleInContextMenu());
    texts << action->text();
  }
  QCOMPARE(texts, (QStringList{"Auswertung", "Bild kopieren", "Bild speichern…", "Vergrößern", "Verkleinern",
                               "Originalgröße", "Vollbild"}));
  QCOMPARE(listed[0]->shortcut(), QKeySequence(Qt::Key_F2));
  const QList<QAction*>& actions = Form().ClassroomActions();

  // The analysis, by its action and by F2.
  actions[0]->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&Analysis()));
  QTest::keyClick(&Form(), Qt::Key_F2);
  QVERIFY(!Analysis().isVisible());
  Form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Form()));

  // The copied picture, by its action and by Ctrl+C.
  actions[1]->trigger();
  const QImage byAction = AsRgb32(QGuiApplication::clipboard()->image());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&Form(), Qt::Key_C, Qt::ControlModifier);
  QVERIFY(!byAction.isNull());
  QCOMPARE(AsRgb32(QGuiApplication::clipboard()->image()), byAction);

  // The zoom, action against key, from the designed size each time.
  const std::pair<int, Qt::Key> zooms[] = {{3, Qt::Key_Plus}, {4, Qt::Key_Minus}};
  for (const auto& [index, key] : zooms) {
    actions[index]->trigger();
    const QSize byZoomAction = Find(Form(), "Panel1")->size();
    actions[5]->trigger();
    const QSize designed = Find(Form(), "Panel1")->size();
    QTest::keyClick(&Form(), key, Qt::ControlModifier);
    QCOMPARE(Find(Form(), "Panel1")->size(), byZoomAction);
    QVERIFY(byZoomAction != designed);
    QTest::keyClick(&Form(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(Find(Form(), "Panel1")->size(), designed);
  }

  actions[6]->trigger();
  QTRY_VERIFY(Form().isFullScreen());
  QTest::keyClick(&Form(), Qt::Key_F11);
  QTRY_VERIFY(!Form().isFullScreen());
}

// The analysis zooms its text and charts with the main window's keys, and
// every control a keyboard reaches has a name for a screen reader.
void AnalysisTest::zoomsAndIsReachableByKeyboard() {
  OpenAnalysis();
  Analysis().activateWindow();
  QTest::keyClick(&Analysis(), Qt::Key_Plus, Qt::ControlModifier);
  QVERIFY(Analysis().ZoomFactor() > 1);
  QTest::keyClick(&Analysis(), Qt::Key_0, Qt::ControlModifier);
  QCOMPARE(Analysis().ZoomFactor(), 1.0);
  QTest::keyClick(&Analysis(), Qt::Key_Minus, Qt::ControlModifier);
  QVERIFY(Analysis().ZoomFactor() < 1);

  QStringList reached;
  QWidget* first = Analysis().nextInFocusChain();
  QWidget* widget = first;
  do {
    // A control that hands its focus on is reached as the one it hands it to.
    if (widget->isVisible() && widget->focusPolicy() & Qt::TabFocus && widget->window() == &Analysis() &&
        !widget->focusProxy()) {
      const QString name =
          widget->accessibleName().isEmpty()
              ? (qobject_cast<QAbstractButton*>(widget) ? static_cast<QAbstractButton*>(widget)->text() : QString())
              : widget->accessibleName();
      QVERIFY2(!name.isEmpty(), qPrintable(widget->metaObject()->className()));
      reached << name;
    }
    widget = widget->nextInFocusChain();
  } while (widget != first);
  QCOMPARE(reached, (QStringList{"Startphase", "Vorgabe −0,2 rad", "Spaltausgänge des Laufs", "Messwerte speichern…",
                                 "Kopieren", "Schließen"}));
  QTest::keyClick(&Analysis(), Qt::Key_F2);
  QVERIFY(!Analysis().isVisible());
}

// F2 places the analysis inside the screen, at its right, with its
// buttons, its charts and rows of its table in view: on a 1024 x 768
// screen too.
void AnalysisTest::fitsTheScreen() {
  OpenAnalysis();
  const QRect screen = Analysis().screen()->availableGeometry();
  QVERIFY2(screen.contains(Analysis().frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                       .arg(Analysis().width())
                                                                       .arg(Analysis().height())
                                                                       .arg(Analysis().x())
                                                                       .arg(Analysis().y())));
  QCOMPARE(Analysis().frameGeometry().right(), screen.right());
  for (const QString caption : {"Messwerte speichern…", "Kopieren", "Schließen"}) {
    const auto buttons = Analysis().findChildren<QPushButton*>();
    const auto button =
        std::find_if(buttons.begin(), buttons.end(), [&](const QPushButton* each) { return each->text() == caption; });
    QVERIFY(button != buttons.end());
    QVERIFY2(Clickable(*button), qPrintable(caption));
  }
  auto* charts = Analysis().findChild<AnalysisCharts*>();
  QVERIFY(charts->width() >= charts->minimumSizeHint().width());
  QVERIFY(charts->height() >= charts->minimumSizeHint().height());
  QVERIFY(TableView().viewport()->height() >= 3 * TableView().verticalHeader()->defaultSectionSize());
}

// At every zoom step of the analysis on the screen it is placed on, every
// number, title and name of the charts lies whole in their room and clear
// of the others, the modulated machine's four charts too.
void AnalysisTest::chartTextsStayApart() {
  auto* charts = Analysis().findChild<AnalysisCharts*>();
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  QVERIFY(charts->ShownRecord() && charts->ShownRecord()->Rows().size() > 10);
  const RunTrace synchronous = charts->ShownRecord()->Trace();
  // The modulated run last: its four charts take the room it is shown in.
  QVERIFY(Click(Form(), "RadioButton7"));
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  QVERIFY(charts->ShownRecord() && charts->ShownRecord()->Rows().size() > 5);
  // The run shown, and a long one, whose ticks across have four digits.
  RunTrace longRun;
  longRun.Mode = FrequencyMode::Constant;
  for (int exit = 0; exit < 2500; ++exit) {
    GapExitValues values;
    values.GapTransits = exit + 0.5;
    values.KineticEnergyMeV = 21.7 * std::sin(exit / 800.0);
    values.EnergyGainMeV = 0.8 * std::cos(exit / 800.0);
    values.RfPhaseDegrees = std::fmod(exit * 0.2, 360) - 180;
    values.FrequencyMHz = 22.87;
    values.RevolutionFrequencyMHz = 22.87 - exit * 0.0004;
    longRun.GapExits.push_back(values);
  }
  const std::vector<const RunTrace*> traces{&synchronous, &longRun, &charts->ShownRecord()->Trace()};
  Analysis().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Analysis()));
  QTest::keyClick(&Analysis(), Qt::Key_0, Qt::ControlModifier);
  for (int step = 0; step < static_cast<int>(ZoomSteps::Percent.size()); ++step) {
    QTest::keyClick(&Analysis(), Qt::Key_Minus, Qt::ControlModifier);
  }
  for (const int percent : ZoomSteps::Percent) {
    QCOMPARE(Analysis().ZoomFactor(), percent / 100.0);
    Settle();
    const QSize room = (QSizeF(charts->size()) / Analysis().ZoomFactor()).toSize();
    for (const RunTrace* trace : traces) {
      TextPlaces places(room);
      {
        QPainter painter(&places);
        DrawAnalysisCharts(painter, QRect(QPoint(0, 0), room), *trace);
      }
      QVERIFY(places.Texts.size() > 20);
      const QRectF whole(QPointF(0, 0), QSizeF(room));
      for (std::size_t i = 0; i < places.Texts.size(); ++i) {
        const TextPlaces::Placed& text = places.Texts[i];
        QVERIFY2(whole.contains(text.Rect), qPrintable(QStringLiteral("%1 %: %2").arg(percent).arg(text.Text)));
        for (std::size_t j = i + 1; j < places.Texts.size(); ++j) {
          QVERIFY2(!text.Rect.intersects(places.Texts[j].Rect),
                   qPrintable(QStringLiteral("%1 %: %2 on %3").arg(percent).arg(text.Text, places.Texts[j].Text)));
        }
      }
    }
    QTest::keyClick(&Analysis(), Qt::Key_Plus, Qt::ControlModifier);
  }
}

// On a projector's screen the modulated machine's four charts stand in two
// columns, the phase plane in view without scrolling, at their least room
// or more.
void AnalysisTest::fourChartsInViewOnAProjector() {
  QCOMPARE(Form().screen()->geometry().size(), QSize(1920, 1080));
  QVERIFY(Click(Form(), "RadioButton7"));
  OpenAnalysis();
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  const auto* charts = Analysis().findChild<AnalysisCharts*>();
  const auto* room = Analysis().findChild<QScrollArea*>();
  QVERIFY(charts->ShownRecord() && !charts->ShownRecord()->Rows().empty());
  QVERIFY2(charts->height() <= room->viewport()->height(),
           qPrintable(QStringLiteral("%1 of %2").arg(charts->height()).arg(room->viewport()->height())));
  QVERIFY(charts->height() >= charts->minimumSizeHint().height());
  QVERIFY(charts->width() >= charts->minimumSizeHint().width());
}

// The analysis is a window the window system keeps in front of the
// simulation's, a click into the simulation included; F2 closes it where it
// is seen and brings it back where it was minimised.
void AnalysisTest::staysInFrontOfTheSimulation() {
  OpenAnalysis();
  QCOMPARE(Analysis().windowHandle()->transientParent(), Form().windowHandle());
  QCOMPARE(Analysis().windowHandle()->type(), Qt::Dialog);
  StopAtStep(*Shown, 20000);
  QVERIFY(Click(Form(), "Button6"));
  QVERIFY(Analysis().isVisible());
  QCOMPARE(Analysis().windowHandle()->transientParent(), Form().windowHandle());

  Analysis().showMinimized();
  QTRY_VERIFY(Analysis().isMinimized());
  Form().ClassroomActions().constFirst()->trigger();
  QTRY_VERIFY(Analysis().isVisible() && !Analysis().isMinimized());
  Form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Form()));
  QTest::keyClick(&Form(), Qt::Key_F2);
  QVERIFY(!Analysis().isVisible());
}

void AnalysisTest::leavesTheSimulationInView_data() {
  QTest::addColumn<bool>("fullScreen");
  QTest::newRow("maximised") << false;
  QTest::newRow("full screen") << true;
}

// With the analysis open, every control and readout of the simulation lies
// whole beside it and on the screen, maximised and in full screen, at the
// designed size and fitted; the five columns a lesson reads fit the table
// without scrolling; closing it gives the layout its room back.
void AnalysisTest::leavesTheSimulationInView() {
  QFETCH(bool, fullScreen);
  if (fullScreen) {
    Form().showFullScreen();
  } else {
    Form().showMaximized();
  }
  const QRect screen = fullScreen ? Form().screen()->geometry() : Form().screen()->availableGeometry();
  QTRY_COMPARE(Form().frameGeometry().united(Form().geometry()), screen);
  const QRect alone = Find(Form(), "Panel1")->geometry();
  OpenAnalysis();
  QVERIFY(Click(Form(), "RadioButton5"));
  StopAtStep(*Shown, 300000);
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  const QRect cover = Analysis().frameGeometry();
  QVERIFY(screen.contains(cover));
  int seen = 0;
  // Every part of the layout that can be seen, but the backdrop and the
  // plane the controls lie on, which fill the window.
  for (const QWidget* control : Form().findChildren<QWidget*>()) {
    if (!control->isVisible() || control->visibleRegion().isEmpty() || control->parentWidget() == &Form()) continue;
    const QRect placed(control->mapToGlobal(QPoint(0, 0)), control->size());
    QVERIFY2(!placed.intersects(cover) && screen.contains(placed), qPrintable(control->objectName()));
    ++seen;
  }
  QVERIFY(seen > 40);

  QHeaderView* header = TableView().horizontalHeader();
  QVERIFY2(header->sectionPosition(4) + header->sectionSize(4) <= TableView().viewport()->width(),
           qPrintable(QStringLiteral("%1 of %2")
                          .arg(header->sectionPosition(4) + header->sectionSize(4))
                          .arg(TableView().viewport()->width())));

  QTest::keyClick(&Form(), Qt::Key_F2);
  QTRY_COMPARE(Find(Form(), "Panel1")->geometry(), alone);
}

void AnalysisTest::spreadsheetFileReadsBack_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<FrequencyMode>("mode");
  QTest::addColumn<QString>("button");
  QTest::newRow("German") << "de" << QChar(u';') << FrequencyMode::Synchronous << "RadioButton5";
  QTest::newRow("English") << "en" << QChar(u',') << FrequencyMode::Synchronous << "RadioButton5";
  QTest::newRow("German, modulated") << "de" << QChar(u';') << FrequencyMode::Modulated << "RadioButton7";
  QTest::newRow("English, modulated") << "en" << QChar(u',') << FrequencyMode::Modulated << "RadioButton7";
}

// The spreadsheet's file in each language: a byte-order mark, the table's
// column names, and cells between the language's separators that read, with
// its decimal sign, as the runner's numbers, each of the runner's columns.
void AnalysisTest::spreadsheetFileReadsBack() {
  QFETCH(QString, language);
  QFETCH(QChar, separator);
  QFETCH(FrequencyMode, mode);
  QFETCH(QString, button);
  UseProgramLanguage(language.toStdString());
  const struct German {
    ~German() { UseProgramLanguage("de"); }
  } back;
  QVERIFY(Click(Form(), button));
  OpenAnalysis();
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  const QString path = Folder.filePath(language + QStringLiteral(".csv"));
  QVERIFY(Save(path, AnalysisWindow::SavedAs::Spreadsheet));
  const QByteArray bytes = FileBytes(path);
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  QCOMPARE(lines.takeLast(), QString());
  QStringList header;
  for (int column = 0; column < Table().columnCount(); ++column) {
    header << Table().headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
  }
  QCOMPARE(lines.takeFirst().split(separator), header);

  const QLocale spreadsheet(language);
  const std::vector<QStringList> runner = RowsOf(RunnerCsv(mode));
  const std::vector<std::size_t> columns = RunnerColumnsOf(Table());
  QCOMPARE(static_cast<std::size_t>(lines.size()), runner.size());
  for (qsizetype row = 0; row < lines.size(); ++row) {
    const QStringList cells = lines[row].split(separator);
    QCOMPARE(cells.size(), runner[static_cast<std::size_t>(row)].size());
    for (std::size_t column = 0; column < columns.size(); ++column) {
      const QString expected = runner[static_cast<std::size_t>(row)][static_cast<qsizetype>(columns[column])];
      if (expected.isEmpty()) {
        QCOMPARE(cells[static_cast<qsizetype>(column)], QString());
        continue;
      }
      bool read = false;
      const double value = spreadsheet.toDouble(cells[static_cast<qsizetype>(column)], &read);
      QVERIFY2(read, qPrintable(cells[static_cast<qsizetype>(column)]));
      QCOMPARE(value, expected.toDouble());
    }
  }
}

void AnalysisTest::startPhaseIsTheRunners_data() {
  QTest::addColumn<double>("degrees");
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("named");
  QTest::newRow("a quarter turn") << 90.0 << "90"
                                  << "Startphase 90°";
  QTest::newRow("against the crest, in hundredths") << -137.25 << "-137.25"
                                                    << "Startphase −137,25°";
  QTest::newRow("the end of the range") << 180.0 << "180"
                                        << "Startphase 180°";
}

// A start phase set in the analysis gives the next run the runner's rows
// for that --phase, names it in the heading, and "Vorgabe" brings back the
// design's, which "Löschen" leaves as it is.
void AnalysisTest::startPhaseIsTheRunners() {
  QFETCH(double, degrees);
  QFETCH(QString, option);
  QFETCH(QString, named);
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  auto* phase = Analysis().findChild<QDoubleSpinBox*>();
  phase->setValue(degrees);
  QVERIFY(Click(Form(), "Button12"));
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  const QString path = Folder.filePath(QStringLiteral("phase.csv"));
  QVERIFY(Save(path));
  QCOMPARE(FileBytes(path), RunnerCsv(FrequencyMode::Synchronous, Kilovolts, {QStringLiteral("--phase"), option}));
  const QString heading = Analysis().findChildren<QLabel*>().constFirst()->text();
  QVERIFY2(heading.endsWith(named), qPrintable(heading));

  const auto buttons = Analysis().findChildren<QPushButton*>();
  const auto design = std::find_if(buttons.begin(), buttons.end(), [](const QPushButton* button) {
    return button->text() == QStringLiteral("Vorgabe −0,2 rad");
  });
  QVERIFY(design != buttons.end() && Click(*design));
  QCOMPARE(Analysis().StartPhase(), std::nullopt);
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  QVERIFY(Save(path));
  QCOMPARE(FileBytes(path), RunnerCsv(FrequencyMode::Synchronous));
}

// A slider dragged through many positions during a run is one change, and
// the line names the newest few with the count of them all.
void AnalysisTest::changesDuringARunAreFew() {
  QVERIFY(Click(Form(), "RadioButton5"));
  OpenAnalysis();
  auto* voltage = Find<QScrollBar>(Form(), "ScrollBar2");
  AtStep(*Shown, 300000, [&] {
    voltage->setSliderDown(true);
    for (int kilovolts = Kilovolts; kilovolts >= 1000; kilovolts -= 10) voltage->setValue(kilovolts);
    voltage->setSliderDown(false);
    for (int kilovolts : {1100, 1200, 1300, 1400}) SetVoltage(kilovolts);
  });
  QVERIFY(Click(Form(), "Button6"));
  Settle();
  QStringList said;
  for (const QLabel* label : Analysis().findChildren<QLabel*>()) {
    if (label->isVisible() && label->text().startsWith(QStringLiteral("Während des Laufs geändert: "))) {
      said << label->text();
    }
  }
  QCOMPARE(said.size(), 1);
  QVERIFY2(said[0].startsWith(QStringLiteral("Während des Laufs geändert: 5-mal, zuletzt ")), qPrintable(said[0]));
  QCOMPARE(said[0].count(QStringLiteral(" → ")), static_cast<qsizetype>(AnalysisWindow::ChangesNamed));
  QVERIFY2(said[0].endsWith(QStringLiteral("1300 kV → 1400 kV")), qPrintable(said[0]));
  const QString path = Folder.filePath(QStringLiteral("dragged.csv"));
  QVERIFY(Save(path));
  const QByteArray saved = FileBytes(path);
  QCOMPARE(saved.count("# changed"), 5);
  QVERIFY(saved.contains(": voltage_kv 2000 -> 1000\n"));
}

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
