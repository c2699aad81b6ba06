// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// Formula setting: boxes measured from the left end of their baseline, with
// their advance and the extent of their ink above and below the baseline.

struct MathBox {
  virtual ~MathBox() = default;
  virtual void Draw(QPainter& painter, QPointF origin) const = 0;
  qreal Width = 0;
  qreal Ascent = 0;
  qreal Descent = 0;
};
using Math = std::unique_ptr<MathBox>;

// The boxes one after the other on one baseline.
Math Joined(std::vector<Math> parts);

template <typename... Parts>
Math Line(Parts... parts) {
  std::vector<Math> row;
  (row.push_back(std::move(parts)), ...);
  return Joined(std::move(row));
}

// A displayed equation: its two sides, so that several can share the column
// of their equals signs.
struct Equation {
  Math Left;
  Math Right;
};

// Builds formulas in Liberation Serif at one size: italic variables, upright
// digits, units, labels and operators, scripts at 70 %.
class Typesetter {
 public:
  explicit Typesetter(int em);

  Math Upright(const QString& text) const;
  Math Italic(const QString& text) const;
  Math SmallUpright(const QString& text) const;
  Math Gap(qreal ems) const;

  // Digits grouped in threes by thin spaces, as "1,602 176 565" is written.
  Math Number(const QString& digits) const;
  Math Relation(const QString& sign) const;
  Math Operator(const QString& sign) const;
  Math Unit(const QString& unit) const;

  Math Over(Math numerator, Math denominator) const;
  Math SquareRoot(Math radicand) const;
  Math Power(Math base, Math exponent) const;
  Math Index(Math base, Math index) const;
  Math Parenthesised(Math inner) const;
  // The integral sign from the font, enlarged to span a fraction's height and
  // centred on the math axis.
  Math IntegralSign() const;

 private:
  qreal Em;
  QFont UprightFont;
  QFont ItalicFont;
  QFont ScriptFont;
  qreal Rule;
  qreal Axis = 0;
};
