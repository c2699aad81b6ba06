// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "window/zoom_steps.h"

class QAction;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;
class QTimer;
class AnalysisCharts;
class GapExitTable;
class RunAnalysis;
class RunRecord;

// The analysis, a window of its own beside the simulation's: the run the
// analysis shows, live while it runs, in three charts over its gap transits
// (energy with the gain of each crossing, RF phase, the voltage's and the
// ion's frequencies) and the table of its gap exits, every number in the
// language's format; and the start phase of the simulation's next runs.
// Ctrl+C copies the selected rows (all when none is selected) as
// tab-separated text, Ctrl+S saves the rows as a spreadsheet's CSV or the
// runner's, or the charts as PNG, PDF or SVG, Ctrl+Plus, Ctrl+Minus and
// Ctrl+0 zoom its text and charts, F2 closes it. What is shown is followed
// on a tick, never on every step of a run.
class AnalysisWindow final : public QWidget {
  Q_OBJECT

 public:
  // A fast run has a gap exit every few dozen milliseconds, and redrawing
  // the charts, the table and the status of this large window takes a few:
  // the changes of each tenth of a second are shown together, which a
  // reader cannot tell from each exit shown, while the run keeps its pace.
  static constexpr int FollowIntervalMs = 100;

  // The line of the settings changed during a run names the newest this many.
  static constexpr std::size_t ChangesNamed = 3;

  // What Ctrl+S writes, in the order of the dialog's filters: the table as
  // a spreadsheet of the language shown reads it, the runner's CSV, and the
  // charts' picture.
  enum class SavedAs { Spreadsheet, RunnerCsv, Png, Pdf, Svg };

  explicit AnalysisWindow(const RunAnalysis& analysis);
  ~AnalysisWindow() override;

  // The start phase of the next run, in hundredths of a degree as the
  // runner's --phase gives it; none for the design's -0.2 rad, which it is
  // until another is set.
  std::optional<std::int32_t> StartPhase() const;

  // What the analysis shows changed; followed at the next tick, at most
  // FollowIntervalMs from now.
  void ShownChanged();

  // The rows as Ctrl+C copies them, and the save dialog of Ctrl+S.
  void CopyRows();
  void SaveKey();
  // Writes what the dialog chose of the run shown: `chosen`, unless the
  // name's extension is another kind's (the spreadsheet's for .csv); the
  // reason if it could not. By the rules of the runner's pictures
  // (picture_file.h).
  std::optional<QString> SaveTo(const QString& path, SavedAs chosen);

  double ZoomFactor() const { return ZoomPercent / 100.0; }

 protected:
  void showEvent(QShowEvent* event) override;
  // A zoom that makes its rows wider than the window moves the window back
  // inside its screen, as far as it fits.
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow();
  void ShowTexts();
  void ZoomTo(int percent);
  void ShowPhaseTexts();
  std::optional<QString> SaveRecord(const RunRecord& record, const QString& path, SavedAs chosen) const;
  QByteArray SpreadsheetOf(const RunRecord& record) const;
  static QString TitleOf(const RunRecord* record);
  static QString StatusOf(const RunRecord* record);

  const RunAnalysis& Analysis;
  // The record shown, kept until the next one is, so that the table and the
  // charts never point at a record that has gone.
  std::shared_ptr<const RunRecord> Shown;
  GapExitTable* Table;
  QTableView* TableView;
  // Whether the table keeps its newest row in view as rows come.
  bool FollowsNewest = true;
  AnalysisCharts* Charts;
  QScrollArea* ChartsRoom;
  QLabel* Heading;
  QLabel* PhaseLabel;
  QDoubleSpinBox* PhaseBox;
  QPushButton* DesignPhaseButton;
  // Whether the start phase is the design's, which no setting of the box is.
  bool DesignPhase = true;
  QLabel* StatusLine;
  QLabel* ChangesLine;
  QPushButton* SaveButton;
  QPushButton* CopyButton;
  QPushButton* CloseButton;
  QTimer* Tick;
  QString LastSaveFolder;
  int ZoomPercent = ZoomSteps::Designed;
  QFont DesignedFont;
};
