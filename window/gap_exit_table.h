// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

class RunRecord;

// The gap exits of the run the analysis shows, as a table, the newest at
// the bottom: first the columns a lesson reads (gap transits, kinetic
// energy, the gain of the crossing, the RF phase, the orbit radius), then
// the others, the integration step last, and for the modulated machine its
// synchronous ion's energy and the deviation from it beside the first; each
// number with the decimal sign of the language shown. The saved runner's CSV
// keeps the runner's order.
class GapExitTable final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows `record`, none for an empty table; the same record again only
  // adds the rows it has gained since, unless it has let old ones go.
  void Show(const RunRecord* record);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The header shows each name broken into lines at its spaces, so that the
  // columns stay narrow; the accessible text and the copies keep it whole.
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The column names on one line each, and every row's cells as shown.
  QStringList ColumnNames() const;
  std::vector<QStringList> ShownRows() const;

  // The rows `rows` (all for none) as tab-separated text with the column
  // names, which a spreadsheet pastes into cells.
  QString TabSeparated(const QModelIndexList& rows) const;

 private:
  QString Cell(int row, int column) const;

  const RunRecord* Record = nullptr;
  bool SweepColumns = false;
  int Rows = 0;
  std::size_t FirstKept = 0;
};
