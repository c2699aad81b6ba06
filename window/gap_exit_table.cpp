// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/gap_exit_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <string_view>

#include "pictures/plot_style.h"
#include "report/worksheet_table.h"
#include "window/run_record.h"

namespace {

// The table's columns: the runner's column each shows and its name, in the
// order a lesson reads them; the header breaks a name at its spaces, or as
// `Header` has it. The runner's columns are numbered as its modulated
// machine's table has them, its two columns after the others; the table of
// another machine leaves them out.
struct ShownColumn {
  std::size_t Runner;
  const char* Name;
  const char* Header = nullptr;
};
constexpr std::size_t AllColumns = WorksheetTable::ColumnCount + WorksheetTable::SweepColumnCount;
// The modulated machine's two columns follow the five a lesson reads: the
// deviation is what its phase plane draws over the phase.
constexpr std::size_t FirstSweepColumn = 5;
constexpr std::array<ShownColumn, AllColumns> ShownColumns{{
    // Broken as the readout's label is.
    {1, QT_TRANSLATE_NOOP("GapExitTable", "Spaltdurchgänge"), QT_TRANSLATE_NOOP("GapExitTable", "Spalt-\ndurchgänge")},
    {6, QT_TRANSLATE_NOOP("GapExitTable", "Kinetische Energie (MeV)")},
    {9, QT_TRANSLATE_NOOP("GapExitTable", "Energiegewinn (MeV)")},
    {8, QT_TRANSLATE_NOOP("GapExitTable", "HF-Phase (°)")},
    {2, QT_TRANSLATE_NOOP("GapExitTable", "Bahnradius (m)")},
    {11, QT_TRANSLATE_NOOP("GapExitTable", "Energie des synchronen Teilchens (MeV)"),
     QT_TRANSLATE_NOOP("GapExitTable", "Energie des\nsynchronen\nTeilchens\n(MeV)")},
    // The formula on a line of its own.
    {12, QT_TRANSLATE_NOOP("GapExitTable", "Abweichung W = E − Eₛ (MeV)"),
     QT_TRANSLATE_NOOP("GapExitTable", "Abweichung\nW = E − Eₛ\n(MeV)")},
    {3, QT_TRANSLATE_NOOP("GapExitTable", "Geschwindigkeit (10⁸ m/s)")},
    {4, QT_TRANSLATE_NOOP("GapExitTable", "v/c")},
    {5, QT_TRANSLATE_NOOP("GapExitTable", "Spiralorfrequenz (MHz)")},
    {10, QT_TRANSLATE_NOOP("GapExitTable", "Umlauffrequenz des Ions (MHz)")},
    {7, QT_TRANSLATE_NOOP("GapExitTable", "Zeit (µs)")},
    {0, QT_TRANSLATE_NOOP("GapExitTable", "Schritt")},
}};

constexpr bool ShowsEveryColumnOnce() {
  std::array<bool, AllColumns> shown{};
  for (const ShownColumn& column : ShownColumns) {
    if (column.Runner >= shown.size() || shown[column.Runner]) return false;
    shown[column.Runner] = true;
  }
  return true;
}
static_assert(ShowsEveryColumnOnce(), "the table shows each of the runner's columns once");

constexpr bool SweepColumnsStandTogether() {
  for (std::size_t i = 0; i < ShownColumns.size(); ++i) {
    const bool sweep = ShownColumns[i].Runner >= WorksheetTable::ColumnCount;
    const bool there = i >= FirstSweepColumn && i < FirstSweepColumn + WorksheetTable::SweepColumnCount;
    if (sweep != there) return false;
  }
  return true;
}
static_assert(SweepColumnsStandTogether(), "a table without the modulated machine's columns closes up where they are");

std::string_view RunnerName(std::size_t runner) {
  return runner < WorksheetTable::ColumnCount ? WorksheetTable::ColumnNames[runner]
                                              : WorksheetTable::SweepColumnNames[runner - WorksheetTable::ColumnCount];
}

// The table's `column`, in a table with the modulated machine's columns or
// without.
const ShownColumn& ColumnOf(int column, bool sweepColumns) {
  std::size_t at = static_cast<std::size_t>(column);
  if (!sweepColumns && at >= FirstSweepColumn) at += WorksheetTable::SweepColumnCount;
  return ShownColumns[at];
}

QString ShownName(int column, bool sweepColumns) { return GapExitTable::tr(ColumnOf(column, sweepColumns).Name); }

}  // namespace

void GapExitTable::Show(const RunRecord* record) {
  const int rows = record ? static_cast<int>(record->Rows().size()) : 0;
  const std::size_t firstKept = record ? record->FirstKeptRow() : 0;
  if (record != Record || rows < Rows || firstKept != FirstKept) {
    beginResetModel();
    Record = record;
    SweepColumns = record && record->HasSweepColumns();
    Rows = rows;
    FirstKept = firstKept;
    endResetModel();
    return;
  }
  if (rows == Rows) return;
  beginInsertRows({}, Rows, rows - 1);
  Rows = rows;
  endInsertRows();
}

int GapExitTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows; }

int GapExitTable::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(WorksheetTable::ColumnCount + (SweepColumns ? WorksheetTable::SweepColumnCount : 0));
}

QString GapExitTable::Cell(int row, int column) const {
  const std::size_t runner = ColumnOf(column, SweepColumns).Runner;
  const std::size_t at = static_cast<std::size_t>(row);
  const std::string& cell = runner < WorksheetTable::ColumnCount
                                ? Record->Rows()[at][runner]
                                : Record->SweepRows()[at][runner - WorksheetTable::ColumnCount];
  return PlotStyle::WithDecimalSign(QString::fromStdString(cell), QString::fromStdString(Record->DecimalSeparator()));
}

QVariant GapExitTable::data(const QModelIndex& index, int role) const {
  if (!Record || !index.isValid() || index.row() >= Rows) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Cell(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant GapExitTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  }
  if (section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) {
    const char* header = ColumnOf(section, SweepColumns).Header;
    return header ? tr(header) : ShownName(section, SweepColumns).replace(QLatin1Char(' '), QLatin1Char('\n'));
  }
  if (role == Qt::AccessibleTextRole) return ShownName(section, SweepColumns);
  // The runner's name of the column, as the runner's CSV heads it.
  if (role == Qt::ToolTipRole) {
    const std::string_view name = RunnerName(ColumnOf(section, SweepColumns).Runner);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  return {};
}

QStringList GapExitTable::ColumnNames() const {
  QStringList names;
  for (int column = 0; column < columnCount(); ++column) names << ShownName(column, SweepColumns);
  return names;
}

std::vector<QStringList> GapExitTable::ShownRows() const {
  std::vector<QStringList> rows;
  rows.reserve(static_cast<std::size_t>(Rows));
  for (int row = 0; row < Rows; ++row) {
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) cells << Cell(row, column);
    rows.push_back(std::move(cells));
  }
  return rows;
}

QString GapExitTable::TabSeparated(const QModelIndexList& rows) const {
  std::vector<int> chosen;
  for (const QModelIndex& index : rows) chosen.push_back(index.row());
  if (chosen.empty()) {
    for (int row = 0; row < Rows; ++row) chosen.push_back(row);
  }
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  QStringList lines{ColumnNames().join(QLatin1Char('\t'))};
  for (const int row : chosen) {
    if (!Record || row >= Rows) continue;
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column) cells << Cell(row, column);
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
