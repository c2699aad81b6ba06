// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the window's captions fit the room the layout gives them, in any
// language and at any size: the tests of the layout and of the translations
// ask the same.

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <optional>

inline QString Caption(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

// The right edge up to which a control's caption can be seen: its own, the
// parent's if the control starts inside it (the "Null" buttons lie wholly
// beyond theirs), and the left edge of any later sibling lying over it. A
// sibling in exactly the same place takes turns with it and hides nothing.
inline int VisibleRight(const QWidget* widget) {
  const QRect own = widget->geometry();
  int right = own.x() + own.width();
  if (own.x() < widget->parentWidget()->width()) right = qMin(right, widget->parentWidget()->width());
  const QObjectList& siblings = widget->parentWidget()->children();
  for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
    const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
    if (!sibling || sibling->geometry() == own || !sibling->geometry().intersects(own)) continue;
    if (sibling->x() > own.x()) right = qMin(right, sibling->x());
  }
  return right;
}

inline QString RightTrimmed(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

inline QRect ButtonTextArea(const QAbstractButton* button, QStyle::SubElement element) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(element, &option, button);
}

// A caption fits when its letters end before anything covers them and its
// line is no taller than the room for it; else what it needs and has.
inline std::optional<QString> CaptionOverflow(const QWidget* widget) {
  const QFontMetricsF metrics(widget->font());
  const QString ink = RightTrimmed(Caption(widget));

  QRect area;
  if (const auto* radio = qobject_cast<const QRadioButton*>(widget))
    area = ButtonTextArea(radio, QStyle::SE_RadioButtonContents);
  else if (const auto* button = qobject_cast<const QPushButton*>(widget))
    area = ButtonTextArea(button, QStyle::SE_PushButtonContents);
  else
    area = widget->contentsRect();
  const int right = qMin(area.x() + area.width(), VisibleRight(widget) - widget->x());
  if (metrics.horizontalAdvance(ink) > right - area.x()) {
    return QStringLiteral("%1: \"%2\" needs %3, has %4")
        .arg(widget->objectName(), ink)
        .arg(metrics.horizontalAdvance(ink))
        .arg(right - area.x());
  }
  if (metrics.height() > area.height()) {
    return QStringLiteral("%1: \"%2\" is %3 high, has %4")
        .arg(widget->objectName(), ink)
        .arg(metrics.height())
        .arg(area.height());
  }
  return std::nullopt;
}

// The index of Uₐ and the exponent of 10⁸ are labels of their own; the
// symbol's letters end just before them, whatever the face's widths; else
// where they end.
inline std::optional<QString> IndexMisplaced(const QLabel* symbol, const QLabel* index) {
  const qreal end = symbol->x() + QFontMetricsF(symbol->font()).horizontalAdvance(RightTrimmed(symbol->text()));
  if (end <= index->x() && end >= index->x() - 2) return std::nullopt;
  return QStringLiteral("%1 ends at %2, %3 starts at %4")
      .arg(symbol->objectName())
      .arg(end)
      .arg(index->objectName())
      .arg(index->x());
}
