// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// While `cover` is shown, the controls it covers are hidden, so that neither
// the keyboard nor a screen reader reaches what nobody can see. Hiding them
// changes no pixel, since the cover lies over them; they come back as they
// were when the cover goes. If the keyboard focus was under the cover, it
// moves to the cover's first control that takes it, and returns when the
// cover goes, if that control can still take it.
class CoveredControls final : public QObject {
 public:
  CoveredControls(QWidget& cover, QList<QWidget*> covered);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(bool coverShown);
  bool FocusIsCovered() const;

  QWidget& Cover;
  QList<QWidget*> Covered;
  QPointer<QWidget> FocusBeforeCover;
};
