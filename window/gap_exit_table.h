// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>

class RunRecord;

// The gap exits of the run the analysis shows, as a table: the runner's
// columns, each row as the run reported it with the readouts' decimal
// separator, the newest at the bottom.
class GapExitTable final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows `record`, none for an empty table; the same record again only
  // adds the rows it has gained since.
  void Show(const RunRecord* record);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows `rows` (all for none) as tab-separated text with the column
  // names, which a spreadsheet pastes into cells.
  QString TabSeparated(const QModelIndexList& rows) const;

 private:
  const RunRecord* Record = nullptr;
  int Rows = 0;
};
