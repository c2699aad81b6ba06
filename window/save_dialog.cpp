// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

void OpenSaveDialog(QWidget* parent, const SaveChoices& choices, QString& folder,
                    const std::function<void(const QString& path, int filter)>& chosen) {
  auto* dialog = new QFileDialog(parent, choices.Title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(choices.Filters);
  dialog->selectNameFilter(choices.Filters.value(choices.Chosen));
  dialog->setDefaultSuffix(choices.Suffixes.value(choices.Chosen));
  const QStringList filters = choices.Filters, suffixes = choices.Suffixes;
  QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, filters, suffixes](const QString& filter) {
    dialog->setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(filter))));
  });
  if (folder.isEmpty()) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    dialog->setDirectory(pictures.isEmpty() ? QDir::homePath() : pictures);
  } else {
    dialog->setDirectory(folder);
  }
  dialog->selectFile(choices.FileName);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [dialog, filters, &folder, chosen](const QString& path) {
    folder = QFileInfo(path).absolutePath();
    chosen(path, static_cast<int>(filters.indexOf(dialog->selectedNameFilter())));
  });
  dialog->open();
}

void ShowSaveFailure(QWidget* parent, const QString& lead, const QString& path, const QString& reason) {
  auto* box = new QMessageBox(QMessageBox::Warning, parent->window()->windowTitle().trimmed(),
                              lead + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason,
                              QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
