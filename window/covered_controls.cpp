// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/covered_controls.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

CoveredControls::CoveredControls(QWidget& cover, QList<QWidget*> covered)
    : QObject(&cover), Cover(cover), Covered(std::move(covered)) {
  cover.installEventFilter(this);
  // isHidden, unlike isVisible, is false for a cover not explicitly hidden, so a cover created
  // before its window is shown already hides what it covers.
  Follow(!cover.isHidden());
}

bool CoveredControls::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &Cover) {
    // These events come only when the cover itself is shown or hidden, not when its whole window
    // is.
    if (event->type() == QEvent::ShowToParent) Follow(true);
    if (event->type() == QEvent::HideToParent) Follow(false);
  }
  // Returning false lets the cover handle every event as usual.
  return false;
}

void CoveredControls::Follow(bool coverShown) {
  if (coverShown) {
    // The focus moves before the controls go, so that Qt does not pass it
    // on to some other control first.
    if (FocusIsCovered()) {
      FocusBeforeCover = QApplication::focusWidget();
      // The first child, searched recursively, whose focus policy accepts Tab takes the focus.
      for (QWidget* control : Cover.findChildren<QWidget*>()) {
        if (control->focusPolicy() & Qt::TabFocus) {
          control->setFocus(Qt::OtherFocusReason);
          break;
        }
      }
    }
    for (QWidget* control : Covered) control->hide();
    return;
  }
  for (QWidget* control : Covered) control->show();
  // The QPointer is null if the earlier focus widget was deleted while covered.
  if (FocusBeforeCover && FocusBeforeCover->isVisible() && FocusBeforeCover->isEnabled())
    FocusBeforeCover->setFocus(Qt::OtherFocusReason);
  FocusBeforeCover.clear();
}

bool CoveredControls::FocusIsCovered() const {
  const QWidget* focus = QApplication::focusWidget();
  for (const QWidget* control : Covered)
    if (focus && (focus == control || control->isAncestorOf(focus))) return true;
  return false;
}
