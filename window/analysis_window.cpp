// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/analysis_window.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "pictures/analysis_plot.h"
#include "pictures/picture_encoding.h"
#include "pictures/picture_file.h"
#include "pictures/plot_style.h"
#include "pictures/run_plot.h"
#include "simulation/physical_constants.h"
#include "simulation/settings_table.h"
#include "translations/program_language.h"
#include "window/analysis_charts.h"
#include "window/gap_exit_table.h"
#include "window/run_analysis.h"
#include "window/save_dialog.h"
#include "window/spreadsheet_csv.h"
#include "window/zoom_keys.h"
#include "window/zoom_steps.h"

namespace {

using SavedAs = AnalysisWindow::SavedAs;

// The dialog's filters, in the order of SavedAs; a name's extension picks
// the first of its kind.
struct SaveFilter {
  // The kind that this filter saves.
  SavedAs What;
  // The extension without its dot. Both CSV kinds share "csv".
  const char* Suffix;
  // The filter's text to translate in the "AnalysisWindow" context, the same context tr uses in
  // SaveKey.
  const char* Text;
};
// SaveKey adds these in this order, and the dialog's filter index picks from this array, so the
// two must stay in step.
constexpr std::array<SaveFilter, 5> SaveFilters{{
    {SavedAs::Spreadsheet, "csv",
     QT_TRANSLATE_NOOP("AnalysisWindow", "Tabelle für Tabellenkalkulation (CSV, ;) (*.csv)")},
    {SavedAs::RunnerCsv, "csv", QT_TRANSLATE_NOOP("AnalysisWindow", "CSV wie synchrospiralor-cli --csv (*.csv)")},
    {SavedAs::Png, "png", QT_TRANSLATE_NOOP("AnalysisWindow", "Diagramme als PNG-Bild (*.png)")},
    {SavedAs::Pdf, "pdf", QT_TRANSLATE_NOOP("AnalysisWindow", "Diagramme als PDF-Dokument, A4 quer (*.pdf)")},
    {SavedAs::Svg, "svg", QT_TRANSLATE_NOOP("AnalysisWindow", "Diagramme als SVG-Grafik (*.svg)")},
}};

// The start phase as the analysis names it: the design's in rad, a chosen
// one in degrees with the decimals it has.
QString PhaseText(const std::optional<std::int32_t>& hundredths) {
  if (!hundredths) return PlotStyle::Number(static_cast<double>(Physics::DesignStartPhase), 1) + QStringLiteral(" rad");
  // The decimals are those the value needs. For example, 4500 shows 0 decimals, 4550 shows 1 and
  // 4555 shows 2.
  const int decimals = *hundredths % 100 == 0 ? 0 : *hundredths % 10 == 0 ? 1 : 2;
  return PlotStyle::Number(PlotStyle::ShownValue(Sliders::StartPhase, *hundredths), decimals) +
         PlotStyle::UnitOf(Sliders::StartPhase);
}

// A name for a file from `text`: what file systems refuse in a name made a
// hyphen.
QString FileNameOf(QString text) {
  // Each of the nine characters becomes a hyphen. For example, "a/b:c" becomes "a-b-c".
  for (const QChar refused : QStringLiteral("/\\:*?\"<>|")) text.replace(refused, QLatin1Char('-'));
  return text;
}

// Only the picture kinds reach this. SaveRecord builds the CSV kinds without it, and those kinds
// would fall to Png here.
PictureFormat FormatOf(SavedAs what) {
  switch (what) {
    case SavedAs::Pdf:
      return PictureFormat::Pdf;
    case SavedAs::Svg:
      return PictureFormat::Svg;
    default:
      return PictureFormat::Png;
  }
}

// The settings as the runner's picture titles name them; the analysis
// names the start phase itself, the design's too.
RunSettings SettingsOf(const RunSettings& settings) {
  // Every other member keeps its default value, so the title names no other setting.
  RunSettings run;
  run.Particle = settings.Particle;
  run.Positions.Voltage = settings.Positions.Voltage;
  run.Positions.Field = settings.Positions.Field;
  run.Mode = settings.Mode;
  return run;
}

// The settings that differ, as the analysis names them.
QString ChangeShown(const RunRecord::SettingsChange& change, const RunRecord& record) {
  const QString separator = QString::fromStdString(record.DecimalSeparator());
  // Rewrites the record's stored transit text with the record's own decimal sign.
  auto transits = [&](const std::string& text) {
    return PlotStyle::WithDecimalSign(QString::fromStdString(text), separator);
  };
  QStringList parts;
  const RunSettings &from = change.From, &to = change.To;
  // The new particle is named first, then the one it replaced.
  if (from.Particle != to.Particle) {
    parts << AnalysisWindow::tr("%1 statt %2")
                 .arg(PlotStyle::Text(to.Particle->PictureName), PlotStyle::Text(from.Particle->PictureName));
  }
  if (from.Positions.Voltage != to.Positions.Voltage) {
    parts << QStringLiteral("%1 → %2").arg(PlotStyle::SettingText(Sliders::Voltage, from.Positions.Voltage),
                                           PlotStyle::SettingText(Sliders::Voltage, to.Positions.Voltage));
  }
  if (from.Positions.Field != to.Positions.Field) {
    parts << QStringLiteral("%1 → %2").arg(PlotStyle::SettingText(Sliders::Field, from.Positions.Field),
                                           PlotStyle::SettingText(Sliders::Field, to.Positions.Field));
  }
  if (from.Mode != to.Mode) {
    parts << QStringLiteral("%1 → %2").arg(PlotStyle::Text(FrequencyModes::Of(from.Mode).PictureName),
                                           PlotStyle::Text(FrequencyModes::Of(to.Mode).PictureName));
  }
  // A change in row 0 came before any exit. Otherwise it is placed by the transit count after
  // which it came.
  QString where = change.AfterRow == 0
                      ? AnalysisWindow::tr("vor dem ersten Spaltausgang")
                      : AnalysisWindow::tr("nach Spaltdurchgang %1").arg(transits(change.AfterTransits));
  // A change dragged over several rows also names the transit count where it ended.
  if (change.UntilRow != change.AfterRow) {
    where += QLatin1Char(' ') + AnalysisWindow::tr("(gezogen bis %1)").arg(transits(change.UntilTransits));
  }
  return where + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

}  // namespace

// A window of the dialog kind, which alone the window system keeps in front
// of the window it is transient for, with a window's buttons.
AnalysisWindow::AnalysisWindow(const RunAnalysis& analysis)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint),
      Analysis(analysis),
      DesignedFont(QApplication::font()) {
  setWindowTitle(tr("Auswertung") + QStringLiteral(" – SynchroSpiralor"));
  setObjectName(QStringLiteral("Auswertung"));

  Heading = new QLabel(this);
  Heading->setWordWrap(true);
  // The heading's bold font is derived here and again in ZoomTo, because a font set on a widget is
  // not replaced by its window's font.
  QFont bold = Heading->font();
  bold.setBold(true);
  Heading->setFont(bold);
  StatusLine = new QLabel(this);
  StatusLine->setWordWrap(true);
  ChangesLine = new QLabel(this);
  ChangesLine->setWordWrap(true);
  // Stays hidden until ShowTexts finds a settings change in the shown run.
  ChangesLine->hide();

  PhaseLabel = new QLabel(this);
  PhaseBox = new QDoubleSpinBox(this);
  // The range and step come from the start-phase slider's positions, converted into the value the
  // box shows. One click moves by the slider's large change.
  PhaseBox->setDecimals(Sliders::StartPhase.Decimals);
  PhaseBox->setRange(PlotStyle::ShownValue(Sliders::StartPhase, Sliders::StartPhase.Minimum),
                     PlotStyle::ShownValue(Sliders::StartPhase, Sliders::StartPhase.Maximum));
  PhaseBox->setSingleStep(PlotStyle::ShownValue(Sliders::StartPhase, Sliders::StartPhase.LargeChange));
  PhaseBox->setSuffix(PlotStyle::UnitOf(Sliders::StartPhase));
  PhaseBox->setAccelerated(true);
  PhaseLabel->setBuddy(PhaseBox);
  DesignPhaseButton = new QPushButton(this);
  // Any change of value, typed or stepped, leaves the design's phase. ShowPhaseTexts sets the
  // value under a QSignalBlocker, so its own change does not clear DesignPhase.
  connect(PhaseBox, &QDoubleSpinBox::valueChanged, this, [this] {
    DesignPhase = false;
    ShowPhaseTexts();
  });
  connect(DesignPhaseButton, &QPushButton::clicked, this, [this] {
    DesignPhase = true;
    ShowPhaseTexts();
  });

  Charts = new AnalysisCharts(this);
  Charts->setAccessibleName(tr("Diagramme des Laufs"));
  Charts->setAccessibleDescription(
      tr("Kinetische Energie mit dem Energiegewinn je Durchgang, HF-Phase und Frequenzen über den Spaltdurchgängen"));
  // The charts take no focus, so Tab moves from the phase controls straight to the table.
  Charts->setFocusPolicy(Qt::NoFocus);

  Table = new GapExitTable(this);
  TableView = new QTableView(this);
  TableView->setModel(Table);
  TableView->setAccessibleName(tr("Spaltausgänge des Laufs"));
  TableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  TableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TableView->setAlternatingRowColors(true);
  TableView->setWordWrap(false);
  TableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The gap transits count the rows.
  TableView->verticalHeader()->hide();
  // Fixed row heights spare the header from measuring every row as rows come.
  TableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // eventFilter catches Ctrl+C on the table.
  TableView->installEventFilter(this);
  // Rows that come, or a window made smaller, move the newest row out of
  // view only by changing the range; a scroll of the user's changes the
  // value and decides whether the table follows: it does while the newest
  // row is in view.
  QScrollBar* rows = TableView->verticalScrollBar();
  // Following holds only while the bar stands at its maximum, which is true when the newest row is
  // in view.
  connect(rows, &QScrollBar::valueChanged, this, [this, rows](int value) { FollowsNewest = value >= rows->maximum(); });
  connect(rows, &QScrollBar::rangeChanged, this, [this, rows](int, int maximum) {
    // The setValue emits valueChanged at the maximum, so FollowsNewest stays true.
    if (FollowsNewest) rows->setValue(maximum);
  });

  // The charts keep the room their ticks and titles need; where the window
  // has less, they scroll.
  ChartsRoom = new QScrollArea(this);
  ChartsRoom->setWidget(Charts);
  // The charts are resized to the viewport, but never below their minimumSizeHint. Beyond that,
  // scroll bars appear.
  ChartsRoom->setWidgetResizable(true);
  ChartsRoom->setFrameShape(QFrame::NoFrame);
  ChartsRoom->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ChartsRoom->setFocusPolicy(Qt::NoFocus);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(ChartsRoom);
  splitter->addWidget(TableView);
  // Seven tenths for the charts, whatever their size hint, so that rows of
  // the table stay in view on a small screen too.
  splitter->setStretchFactor(0, 7);
  splitter->setStretchFactor(1, 3);
  // These are proportions only, set before the window's real height is known.
  splitter->setSizes({7000, 3000});
  // Neither pane can be dragged shut.
  splitter->setChildrenCollapsible(false);

  SaveButton = new QPushButton(tr("Messwerte speichern…"), this);
  CopyButton = new QPushButton(tr("Kopieren"), this);
  CloseButton = new QPushButton(tr("Schließen"), this);
  SaveButton->setToolTip(tr("Strg+S: die Messwerte als CSV oder die Diagramme als Bild"));
  PhaseBox->setToolTip(
      tr("Die Phase der Spannung beim Start, wie --phase des Kommandozeilenprogramms; gilt ab "
         "dem nächsten START"));
  CopyButton->setToolTip(tr("Strg+C: die gewählten Zeilen, sonst alle, für eine Tabellenkalkulation"));
  CloseButton->setToolTip(QStringLiteral("F2"));
  // The button and Ctrl+S take the same path.
  connect(SaveButton, &QPushButton::clicked, this, &AnalysisWindow::SaveKey);
  connect(CopyButton, &QPushButton::clicked, this, &AnalysisWindow::CopyRows);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SaveButton);
  buttons->addWidget(CopyButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  auto* phase = new QHBoxLayout;
  phase->addWidget(PhaseLabel);
  phase->addWidget(PhaseBox);
  phase->addWidget(DesignPhaseButton);
  phase->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading);
  layout->addLayout(phase);
  layout->addWidget(StatusLine);
  layout->addWidget(ChangesLine);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  setTabOrder(PhaseBox, DesignPhaseButton);
  setTabOrder(DesignPhaseButton, TableView);
  setTabOrder(TableView, SaveButton);
  setTabOrder(SaveButton, CopyButton);
  setTabOrder(CopyButton, CloseButton);

  // The keys of the window; Ctrl+C reaches the table through its filter.
  const std::pair<QList<QKeySequence>, void (AnalysisWindow::*)()> keys[] = {
      {{QKeySequence::Copy}, &AnalysisWindow::CopyRows},
      {{QKeySequence::Save}, &AnalysisWindow::SaveKey},
  };
  // Each action is added to the window, so its shortcut fires whichever child has focus.
  for (const auto& [sequences, handler] : keys) {
    auto* action = new QAction(this);
    action->setShortcuts(sequences);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
  }
  // Each step maps the current percent to the next one. The designed step ignores the current
  // percent.
  const std::pair<QList<QKeySequence>, int (*)(int)> zooms[] = {
      {ZoomKeys::Larger(), &ZoomSteps::Larger},
      {ZoomKeys::Smaller(), &ZoomSteps::Smaller},
      {ZoomKeys::Designed(), [](int) { return ZoomSteps::Designed; }},
  };
  for (const auto& [sequences, step] : zooms) {
    auto* action = new QAction(this);
    action->setShortcuts(sequences);
    // The structured binding is copied into its own capture, because a lambda cannot capture a
    // structured binding before C++20.
    connect(action, &QAction::triggered, this, [this, step = step] { ZoomTo(step(ZoomPercent)); });
    addAction(action);
  }
  auto* closeKey = new QAction(this);
  closeKey->setShortcut(Qt::Key_F2);
  connect(closeKey, &QAction::triggered, this, &QWidget::close);
  addAction(closeKey);

  Tick = new QTimer(this);
  // A single-shot timer: ShownChanged starts it only when it is idle, so every change within
  // FollowIntervalMs ends in one Follow.
  Tick->setSingleShot(true);
  Tick->setInterval(FollowIntervalMs);
  connect(Tick, &QTimer::timeout, this, &AnalysisWindow::Follow);

  resize(620, 760);
  ShowPhaseTexts();
  // Hidden at this point, Follow only hands the current record to the views.
  Follow();
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::ShownChanged() {
  // While the timer runs, nothing more is needed, because its Follow reads the newest state when
  // it fires.
  if (!Tick->isActive()) Tick->start();
}

// Opened, the analysis shows the newest row, however many have come while
// it was closed and wherever the user had left the table.
void AnalysisWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FollowsNewest = true;
  // Follow also sets the texts that were skipped while the window was hidden.
  Follow();
}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The frame is pulled back inside the screen's free area. For example, with the area at 0–1919
  // and a frame 620 wide starting at 1500, min(1500, 1300) moves it to 1300. A frame wider than
  // the area is put at the area's left edge.
  if (!isVisible() || !screen()) return;
  const QRect room = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  const QPoint inside(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())),
                      std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
  if (inside != frame.topLeft()) move(inside);
}

void AnalysisWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    ShowPhaseTexts();
    ShowTexts();
  }
}

std::optional<std::int32_t> AnalysisWindow::StartPhase() const {
  if (DesignPhase) return std::nullopt;
  // No value means the design's phase. Otherwise the box's value is scaled to an integer. With 2
  // decimals, 45.5 becomes 4550; lround keeps 45.4999… from becoming 4549.
  return static_cast<std::int32_t>(std::lround(PhaseBox->value() * std::pow(10.0, Sliders::StartPhase.Decimals)));
}

// The box in the language's number format; at the design's phase it shows
// that phase in degrees, which its button names in rad.
void AnalysisWindow::ShowPhaseTexts() {
  PhaseLabel->setText(tr("&Startphase:"));
  PhaseBox->setAccessibleName(tr("Startphase"));
  // The box's locale decides its decimal sign, so it follows the language shown.
  PhaseBox->setLocale(QLocale(QString::fromStdString(ShownLanguageCode())));
  DesignPhaseButton->setText(tr("Vorgabe %1").arg(PhaseText(std::nullopt)));
  DesignPhaseButton->setToolTip(tr("Zurück zur voreingestellten Startphase"));
  DesignPhaseButton->setEnabled(!DesignPhase);
  if (DesignPhase) {
    const QSignalBlocker quiet(PhaseBox);
    // The design's phase in rad, converted to the degrees the box shows. The blocker keeps this
    // from clearing DesignPhase.
    PhaseBox->setValue(static_cast<double>(Physics::DesignStartPhase) * 180 / static_cast<double>(Physics::Pi));
  }
}

void AnalysisWindow::Follow() {
  std::shared_ptr<const RunRecord> newest = Analysis.Shown();
  // Another run is followed, wherever the user had left the last one's rows.
  if (newest != Shown) FollowsNewest = true;
  // The views still point at the record they show until they are told of
  // the next: it must outlive that, or they would read a freed record, and
  // a new one made where it was would pass for the same.
  const std::shared_ptr<const RunRecord> previous = std::exchange(Shown, std::move(newest));
  // While hidden only the record is kept, so that none shown has gone.
  if (!isVisible()) {
    Table->Show(Shown.get());
    Charts->Show(Shown.get());
    return;
  }
  Table->Show(Shown.get());
  Charts->Show(Shown.get());
  // Scrolled only while following. A user who scrolled up keeps their place.
  if (FollowsNewest) TableView->scrollToBottom();
  ShowTexts();
}

void AnalysisWindow::ShowTexts() {
  Heading->setText(TitleOf(Shown.get()));
  StatusLine->setText(StatusOf(Shown.get()));
  // The line shows at most the newest ChangesNamed changes. For example, with 5 changes and
  // ChangesNamed 3, i runs over 2, 3 and 4.
  const std::size_t count = Shown ? Shown->Changes().size() : 0;
  ChangesLine->setVisible(count > 0);
  if (count == 0) return;
  QStringList newest;
  for (std::size_t i = count - std::min(count, ChangesNamed); i < count; ++i) {
    newest << ChangeShown(Shown->Changes()[i], *Shown);
  }
  const QString named = newest.join(QStringLiteral("; "));
  // Up to ChangesNamed changes, all are named. With more, the count and the newest ones are named.
  ChangesLine->setText(count <= ChangesNamed ? tr("Während des Laufs geändert: %1").arg(named)
                                             : tr("Während des Laufs geändert: %1-mal, zuletzt %2")
                                                   .arg(PlotStyle::Count(static_cast<std::int64_t>(count)), named));
}

QString AnalysisWindow::TitleOf(const RunRecord* record) {
  if (!record) return tr("Kein Lauf");
  return tr("%1, Startphase %2")
      .arg(RunPlotTitle(SettingsOf(record->StartSettings())), PhaseText(record->StartPhase()));
}

QString AnalysisWindow::StatusOf(const RunRecord* record) {
  if (!record) return tr("START beginnt einen Lauf; die Auswertung folgt ihm.");
  QString exits = tr("Spaltausgänge: %1").arg(PlotStyle::Count(static_cast<std::int64_t>(record->AllRows())));
  // A first kept row above 0 means older rows were dropped, so the status says only the newest are
  // shown and saved.
  if (record->FirstKeptRow() > 0) {
    exits += QLatin1Char(' ') + tr("(gezeigt und gespeichert die neuesten %1)")
                                    .arg(PlotStyle::Count(static_cast<std::int64_t>(RunRecord::KeptRows)));
  }
  const std::optional<RunRecord::Ending>& end = record->Ended();
  // A run without an ending is still going.
  if (!end) return tr("Der Lauf läuft – %1").arg(exits);
  const QString steps = PlotStyle::Count(end->Steps);
  switch (end->How) {
    case RunEnding::LeftChamber:
      // The total time is stored as text. It is trimmed and given the record's decimal sign.
      return tr("Am Rand nach %1 Schritten, Gesamtzeit %2 µs – %3")
          .arg(steps,
               PlotStyle::WithDecimalSign(QString::fromStdString(end->TotalTime).trimmed(),
                                          QString::fromStdString(record->DecimalSeparator())),
               exits);
    case RunEnding::FloatingPointFault:
      return tr("Durch einen Gleitkommafehler beendet nach %1 Schritten – %2").arg(steps, exits);
    // Any other ending reads as stopped.
    default:
      return tr("Angehalten nach %1 Schritten – %2").arg(steps, exits);
  }
}

// Each zoom scales DesignedFont, not the current font, so repeated steps do not compound rounding.
// pointSizeF() is not positive when the font was sized in pixels, so the pixel size is scaled
// then.
void AnalysisWindow::ZoomTo(int percent) {
  ZoomPercent = percent;
  const double factor = ZoomFactor();
  QFont font = DesignedFont;
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(DesignedFont.pointSizeF() * factor);
  } else {
    font.setPixelSize(static_cast<int>(std::lround(DesignedFont.pixelSize() * factor)));
  }
  setFont(font);
  QFont bold = font;
  bold.setBold(true);
  // The heading has its own font, so the window's new font does not reach it; it is set again in
  // bold.
  Heading->setFont(bold);
  Charts->SetZoom(factor);
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
  // The table would copy only its current cell.
  if (watched == TableView && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
      if (event->type() == QEvent::KeyPress) CopyRows();
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AnalysisWindow::CopyRows() {
  QGuiApplication::clipboard()->setText(Table->TabSeparated(TableView->selectionModel()->selectedIndexes()));
}

void AnalysisWindow::SaveKey() {
  SaveChoices choices;
  choices.Title = tr("Messwerte speichern");
  for (const SaveFilter& filter : SaveFilters) {
    // tr finds these texts because QT_TRANSLATE_NOOP marked them in the same "AnalysisWindow"
    // context.
    choices.Filters << tr(filter.Text);
    choices.Suffixes << QString::fromLatin1(filter.Suffix);
  }
  // The run shown at the key press, however many rows it has gained by the
  // time the file is chosen.
  const std::shared_ptr<const RunRecord> record = Analysis.Shown();
  // The name uses the shown run's phase, or the box's phase when there is no run. It ends in
  // ".csv" because the first filter is the spreadsheet.
  choices.FileName =
      FileNameOf(tr("Auswertung, Startphase %1").arg(PhaseText(record ? record->StartPhase() : StartPhase()))) +
      QStringLiteral(".csv");
  // The callback holds the shared pointer, so the record lives until the file is written, even if
  // another run is shown meanwhile.
  OpenSaveDialog(this, choices, LastSaveFolder, [this, record](const QString& path, int filter) {
    const SavedAs chosen =
        SaveFilters[static_cast<std::size_t>(std::clamp<int>(filter, 0, SaveFilters.size() - 1))].What;
    const std::optional<QString> failure =
        record ? SaveRecord(*record, path, chosen) : std::optional<QString>(tr("es gibt keinen Lauf zu speichern"));
    if (failure) {
      ShowSaveFailure(this, tr("Die Auswertung konnte nicht gespeichert werden:"), path, *failure);
    }
  });
}

// Saves without a dialog, using the run shown now.
std::optional<QString> AnalysisWindow::SaveTo(const QString& path, SavedAs chosen) {
  const std::shared_ptr<const RunRecord> record = Analysis.Shown();
  if (!record) return tr("es gibt keinen Lauf zu speichern");
  return SaveRecord(*record, path, chosen);
}

QByteArray AnalysisWindow::SpreadsheetOf(const RunRecord& record) const {
  // A table of its own shows the record, so the file holds the columns and rows as the window's
  // table shows them. The separator follows the decimal sign.
  GapExitTable table;
  table.Show(&record);
  return SpreadsheetCsv(table.ColumnNames(), table.ShownRows(), SpreadsheetSeparator(PlotStyle::DecimalSign()));
}

std::optional<QString> AnalysisWindow::SaveRecord(const RunRecord& record, const QString& path, SavedAs chosen) const {
  SavedAs what = chosen;
  const QString suffix = QFileInfo(path).suffix().toLower();
  const auto filterOf = [](SavedAs kind) {
    // Dereferenced without a check. Each of the five kinds has an entry, so a match is always
    // found.
    return *std::find_if(SaveFilters.begin(), SaveFilters.end(),
                         [&](const SaveFilter& each) { return each.What == kind; });
  };
  // A name's extension overrides the filter chosen. PNG named "x.pdf" saves a PDF. PNG named
  // "x.csv" saves the spreadsheet, the first csv filter. The runner's CSV named "x.csv" keeps its
  // kind, and an unknown extension keeps the filter chosen.
  if (suffix != QLatin1String(filterOf(chosen).Suffix)) {
    const auto named = std::find_if(SaveFilters.begin(), SaveFilters.end(),
                                    [&](const SaveFilter& each) { return suffix == QLatin1String(each.Suffix); });
    if (named != SaveFilters.end()) what = named->What;
  }
  // The file is decided first, as the runner decides its picture's; the
  // window never waits for a FIFO's reader, which could be never.
  PictureFile file(QFile::encodeName(path).toStdString(), QCoreApplication::applicationName().toStdString());
  // A failure to open is returned before anything is drawn or encoded.
  if (const std::optional<std::string> problem = file.Open(PictureFile::FifoReader::MustBeThere)) {
    return QString::fromLocal8Bit(*problem);
  }
  std::optional<QByteArray> bytes;
  if (what == SavedAs::Spreadsheet) {
    bytes = SpreadsheetOf(record);
  } else if (what == SavedAs::RunnerCsv) {
    bytes = QByteArray::fromStdString(record.Csv());
  } else {
    const QString title = TitleOf(&record);
    const QString status = StatusOf(&record);
    // The picture has a fixed size, independent of the window's size and zoom.
    bytes = EncodePicture(FormatOf(what), QSize(AnalysisPlotLayout::Width, AnalysisPlotLayout::Height), title,
                          QStringLiteral("SynchroSpiralor"),
                          [&](QPainter& painter) { DrawAnalysisPlot(painter, title, status, record.Trace()); });
  }
  // EncodePicture gives no bytes when drawing fails.
  if (!bytes) return tr("das Bild ließ sich nicht zeichnen");
  if (const std::optional<std::string> problem = file.Write(*bytes)) return QString::fromLocal8Bit(*problem);
  return std::nullopt;
}
