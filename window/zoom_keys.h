// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

// The keys that zoom a window of the program, the same in each: Ctrl+Plus
// (also Ctrl+=, for keyboards whose plus needs Shift), Ctrl+Minus and
// Ctrl+0, on the main keys and on the number pad.
namespace ZoomKeys {

inline QKeySequence Keypad(Qt::Key key) { return QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key); }

inline QList<QKeySequence> Larger() {
  return {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal), Keypad(Qt::Key_Plus)};
}
inline QList<QKeySequence> Smaller() { return {QKeySequence::ZoomOut, Keypad(Qt::Key_Minus)}; }
inline QList<QKeySequence> Designed() { return {QKeySequence(Qt::CTRL | Qt::Key_0), Keypad(Qt::Key_0)}; }

}  // namespace ZoomKeys
