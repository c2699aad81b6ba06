// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The save dialog of both windows: Qt's own, which adds the chosen filter's
// extension to a name without one before it asks whether to replace a file,
// so that it asks about the file that will be written (a desktop's dialog
// does not promise that). It opens in `folder`, or the pictures folder (the
// home folder) while that is empty, and does not hold up a run, which goes
// on while the user chooses.
struct SaveChoices {
  QString Title;
  // The filters, "PNG-Bild (*.png)", with the extension each gives.
  QStringList Filters;
  QStringList Suffixes;
  int Chosen = 0;
  QString FileName;
};

// Opens the dialog over `parent`; once a file is chosen, `folder` becomes its
// folder and `chosen` is told its path and the index of the filter.
void OpenSaveDialog(QWidget* parent, const SaveChoices& choices, QString& folder,
                    const std::function<void(const QString& path, int filter)>& chosen);

// Tells the user in a box over `parent` that `path` could not be written,
// with `lead` and the reason.
void ShowSaveFailure(QWidget* parent, const QString& lead, const QString& path, const QString& reason);
