// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/gap_exit_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <vector>

#include "window/run_record.h"

namespace {

// The column names as the table shows them, in the runner's columns' order.
constexpr std::array<const char*, WorksheetTable::ColumnCount> ShownNames{
    QT_TRANSLATE_NOOP("GapExitTable", "Schritt"),
    QT_TRANSLATE_NOOP("GapExitTable", "Spaltdurchgänge"),
    QT_TRANSLATE_NOOP("GapExitTable", "Bahnradius (m)"),
    QT_TRANSLATE_NOOP("GapExitTable", "Geschwindigkeit (10⁸ m/s)"),
    QT_TRANSLATE_NOOP("GapExitTable", "v/c"),
    QT_TRANSLATE_NOOP("GapExitTable", "Spiralorfrequenz (MHz)"),
    QT_TRANSLATE_NOOP("GapExitTable", "Kinetische Energie (MeV)"),
    QT_TRANSLATE_NOOP("GapExitTable", "Zeit (µs)"),
    QT_TRANSLATE_NOOP("GapExitTable", "HF-Phase (°)"),
    QT_TRANSLATE_NOOP("GapExitTable", "Energiegewinn (MeV)"),
    QT_TRANSLATE_NOOP("GapExitTable", "Umlauffrequenz des Ions (MHz)"),
};

QString ShownName(int column) { return GapExitTable::tr(ShownNames[static_cast<std::size_t>(column)]); }

}  // namespace

void GapExitTable::Show(const RunRecord* record) {
  const int rows = record ? static_cast<int>(record->Rows().size()) : 0;
  if (record != Record || rows < Rows) {
    beginResetModel();
    Record = record;
    Rows = rows;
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
  return parent.isValid() ? 0 : static_cast<int>(WorksheetTable::ColumnCount);
}

QVariant GapExitTable::data(const QModelIndex& index, int role) const {
  if (!Record || !index.isValid() || index.row() >= Rows) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return QString::fromStdString(
        Record->Rows()[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant GapExitTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  }
  if (section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return ShownName(section);
  // The runner's name of the column, as the saved CSV heads it.
  if (role == Qt::ToolTipRole) {
    const std::string_view name = WorksheetTable::ColumnNames[static_cast<std::size_t>(section)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  return {};
}

QString GapExitTable::TabSeparated(const QModelIndexList& rows) const {
  std::vector<int> chosen;
  for (const QModelIndex& index : rows) chosen.push_back(index.row());
  if (chosen.empty()) {
    for (int row = 0; row < Rows; ++row) chosen.push_back(row);
  }
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  QStringList lines;
  QStringList names;
  for (int column = 0; column < columnCount(); ++column) names << ShownName(column);
  lines << names.join(QLatin1Char('\t'));
  for (const int row : chosen) {
    if (!Record || row >= Rows) continue;
    QStringList cells;
    for (const std::string& cell : Record->Rows()[static_cast<std::size_t>(row)]) cells << QString::fromStdString(cell);
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
