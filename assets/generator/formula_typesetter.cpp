// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/generator/formula_typesetter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <algorithm>

#include "assets/generator/artwork_style.h"

namespace {

using ArtworkStyle::Face;
using ArtworkStyle::Serif;

// A run of text in one font, measured by its tight ink bounds rather than by the font's ascent and
// descent, so a formula's height follows what is actually drawn.
class Glyphs : public MathBox {
 public:
  Glyphs(QString text, QFont font) : Text(std::move(text)), Font(std::move(font)) {
    const QFontMetricsF metrics(Font);
    // The ink rectangle is relative to the start of the baseline, so its top is negative for ink
    // above the baseline and its left is negative for ink that leans back past the origin.
    const QRectF ink = metrics.tightBoundingRect(Text);
    // Italic letters and the integral sign lean past their advance on either
    // side; the neighbouring boxes must not touch them.
    Lead = std::max(-ink.left(), 0.0);
    // With an ink left of −1.5, an advance of 10 and an ink right of 11, Lead is 1.5 and Width is
    // 1.5 + 11 = 12.5.
    Width = Lead + std::max(metrics.horizontalAdvance(Text), ink.right());
    // The clamps keep both extents at zero or above, for a mark lying wholly below or wholly above
    // the baseline.
    Ascent = std::max(-ink.top(), 0.0);
    Descent = std::max(ink.bottom(), 0.0);
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    painter.setFont(Font);
    // Shifting by Lead puts the leftmost ink at the box's origin rather than before it.
    painter.drawText(QPointF(origin.x() + Lead, origin.y()), Text);
  }

 private:
  QString Text;
  QFont Font;
  qreal Lead = 0;
};

// An empty advance with no ascent or descent, used for spacing and as the base of a script.
class Space : public MathBox {
 public:
  explicit Space(qreal advance) { Width = advance; }
  void Draw(QPainter&, QPointF) const override {}
};

class Row : public MathBox {
 public:
  // An empty list gives a box of zero size; otherwise the row is as wide as its parts together and
  // as tall as the tallest of them above and below the baseline.
  explicit Row(std::vector<Math> parts) : Parts(std::move(parts)) {
    for (const Math& part : Parts) {
      Width += part->Width;
      Ascent = std::max(Ascent, part->Ascent);
      Descent = std::max(Descent, part->Descent);
    }
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    for (const Math& part : Parts) {
      part->Draw(painter, origin);
      // Each part starts where the previous one's advance ends, all on the one baseline.
      origin.rx() += part->Width;
    }
  }

 private:
  std::vector<Math> Parts;
};

// Numerator and denominator centred over and under a bar on the math axis.
class Fraction : public MathBox {
 public:
  Fraction(Math numerator, Math denominator, qreal em, qreal rule, qreal axis)
      : Numerator(std::move(numerator)), Denominator(std::move(denominator)), Rule(rule), Axis(axis) {
    // At an em of 20 the gap is 2.8 pixels and the overhang 2.
    const qreal gap = 0.14 * em;
    // The bar reaches a little beyond the wider of the two.
    Overhang = 0.1 * em;
    Width = std::max(Numerator->Width, Denominator->Width) + 2 * Overhang;
    // The numerator's baseline is raised so that its descent clears the top of the bar by the gap;
    // the bar is centred on the axis, half a rule above and below it.
    NumeratorShift = axis + rule / 2 + gap + Numerator->Descent;
    // The denominator's baseline is lowered so that its ascent clears the bar's underside by the
    // gap; the axis is subtracted because the bar sits above the baseline.
    DenominatorShift = Denominator->Ascent + gap + rule / 2 - axis;
    Ascent = NumeratorShift + Numerator->Ascent;
    Descent = DenominatorShift + Denominator->Descent;
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    // The bar starts half an overhang into the box and stops half an overhang before its end, so
    // it reaches half an overhang beyond the wider part on each side; it is filled in the pen's
    // colour.
    painter.fillRect(QRectF(origin.x() + Overhang / 2, origin.y() - Axis - Rule / 2, Width - Overhang, Rule),
                     painter.pen().color());
    Numerator->Draw(painter, {origin.x() + (Width - Numerator->Width) / 2, origin.y() - NumeratorShift});
    Denominator->Draw(painter, {origin.x() + (Width - Denominator->Width) / 2, origin.y() + DenominatorShift});
  }

 private:
  Math Numerator;
  Math Denominator;
  qreal Rule;
  qreal Axis;
  qreal Overhang = 0;
  qreal NumeratorShift = 0;
  qreal DenominatorShift = 0;
};

// The radical sign drawn as a path, its vinculum reaching over the whole radicand.
class Root : public MathBox {
 public:
  // The box adds room for the sign on the left, 0.16 em of clearance on the right, and above the
  // radicand 0.16 em plus the vinculum's thickness.
  Root(Math radicand, qreal em, qreal rule) : Radicand(std::move(radicand)), Em(em), Rule(rule) {
    SignWidth = 0.62 * em;
    Width = SignWidth + Radicand->Width + 0.16 * em;
    Ascent = Radicand->Ascent + 0.16 * em + rule;
    Descent = Radicand->Descent + 0.1 * em;
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    const QColor ink = painter.pen().color();
    // The vinculum's centre line sits half a rule below the box's top, so the stroke, centred on
    // its path, stays inside the ascent.
    const qreal top = origin.y() - Ascent + Rule / 2;
    const qreal bottom = origin.y() + Descent;
    const qreal height = bottom - top;
    const qreal x = origin.x();
    // A short rising tick, a heavy stroke down to below the baseline, a thin
    // one up to the vinculum.
    painter.save();
    QPen thin(ink, Rule, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(thin);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x + 0.02 * Em, bottom - 0.40 * height),
                     QPointF(x + 0.16 * SignWidth, bottom - 0.47 * height));
    QPen heavy = thin;
    heavy.setWidthF(2.2 * Rule);
    painter.setPen(heavy);
    painter.drawLine(QPointF(x + 0.16 * SignWidth, bottom - 0.47 * height),
                     QPointF(x + 0.5 * SignWidth, bottom - Rule));
    painter.setPen(thin);
    const QPointF stroke[] = {{x + 0.5 * SignWidth, bottom}, {x + SignWidth, top}, {x + Width, top}};
    painter.drawPolyline(stroke, 3);
    // Restoring brings back the caller's pen and brush, so the radicand and the boxes drawn after
    // it use them rather than the sign's pens.
    painter.restore();
    Radicand->Draw(painter, {x + SignWidth + 0.08 * Em, origin.y()});
  }

 private:
  Math Radicand;
  qreal Em;
  qreal Rule;
  qreal SignWidth = 0;
};

// A base with a raised or lowered script after it.
class Script : public MathBox {
 public:
  Script(Math base, Math script, qreal shift, qreal gap)
      : Base(std::move(base)), Raised(std::move(script)), Shift(shift), Spacing(gap) {
    Width = Base->Width + gap + Raised->Width;
    // A positive shift raises the script, a negative one lowers it; the extents grow only as far
    // as the moved script reaches past the base.
    Ascent = std::max(Base->Ascent, shift + Raised->Ascent);
    Descent = std::max(Base->Descent, Raised->Descent - shift);
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    Base->Draw(painter, origin);
    // Screen y grows downwards, so a raised script is drawn at a smaller y.
    Raised->Draw(painter, {origin.x() + Base->Width + Spacing, origin.y() - Shift});
  }

 private:
  Math Base;
  Math Raised;
  qreal Shift;
  qreal Spacing;
};

// Parentheses drawn as paths, as tall as what they enclose, symmetric about
// the math axis.
class Fenced : public MathBox {
 public:
  Fenced(Math inner, qreal em, qreal axis) : Inner(std::move(inner)) {
    // Half the height is taken from the axis to whichever extent of the contents reaches further
    // from it, plus 0.1 em, so both parentheses are symmetric about the axis.
    const qreal half = std::max(Inner->Ascent - axis, Inner->Descent + axis) + 0.1 * em;
    // The curvature grows with the height: 8 % of the half-height on top of 0.16 em.
    Depth = 0.16 * em + 0.08 * half;
    Stroke = 0.075 * em;
    Spacing = 0.08 * em;
    Width = 2 * (Depth + Stroke + Spacing) + Inner->Width;
    Ascent = axis + half;
    Descent = half - axis;
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    const qreal top = origin.y() - Ascent;
    const qreal bottom = origin.y() + Descent;
    const qreal middle = (top + bottom) / 2;
    // A crescent whose ends lie `Depth` inside its outermost point: the
    // outer curve bulges further than the inner one, so the stroke swells
    // to `Stroke` in the middle and tapers towards the ends.
    auto paren = [&](qreal outermost, qreal inwards) {
      // `inwards` is +1 for the left parenthesis and −1 for the right one, mirroring the shape
      // about the vertical line through `outermost`.
      const qreal end = outermost + inwards * Depth;
      const qreal tip = end + inwards * 0.3 * Stroke;
      QPainterPath path;
      path.moveTo(end, top);
      // A quadratic curve reaches half way to its control point at its middle: end −
      // inwards·2·Depth gives a middle at end − inwards·Depth, which is exactly `outermost`.
      path.quadTo(end - inwards * 2 * Depth, middle, end, bottom);
      path.lineTo(tip, bottom);
      // The inner curve runs back from the tip, so the ends are 0.3 Stroke wide, cut flat at the
      // top and bottom of the box.
      path.quadTo(end - inwards * 2 * (Depth - Stroke), middle, tip, top);
      path.closeSubpath();
      return path;
    };
    const QColor ink = painter.pen().color();
    painter.fillPath(paren(origin.x(), 1), ink);
    painter.fillPath(paren(origin.x() + Width, -1), ink);
    Inner->Draw(painter, {origin.x() + Depth + Stroke + Spacing, origin.y()});
  }

 private:
  Math Inner;
  qreal Depth = 0;
  qreal Stroke = 0;
  qreal Spacing = 0;
};

}  // namespace

Math Joined(std::vector<Math> parts) { return std::make_unique<Row>(std::move(parts)); }

// At an em of 20 the scripts are 14 pixels and the rule is 1.2 pixels; below an em of about 17 the
// rule stays at one pixel.
Typesetter::Typesetter(int em)
    : Em(em),
      UprightFont(Face(Serif, em)),
      ItalicFont(Face(Serif, em, false, true)),
      ScriptFont(Face(Serif, qRound(0.7 * em))),
      Rule(std::max(1.0, 0.06 * em)) {
  const QRectF minus = QFontMetricsF(UprightFont).tightBoundingRect(QStringLiteral("\u2212"));
  // The middle of the minus sign's ink is where the math axis lies; its top and bottom are
  // negative above the baseline, so a minus from −7 to −5 gives an axis 6 pixels up.
  Axis = -(minus.top() + minus.bottom()) / 2;
}

Math Typesetter::Upright(const QString& text) const { return std::make_unique<Glyphs>(text, UprightFont); }

Math Typesetter::Italic(const QString& text) const { return std::make_unique<Glyphs>(text, ItalicFont); }

Math Typesetter::SmallUpright(const QString& text) const { return std::make_unique<Glyphs>(text, ScriptFont); }

Math Typesetter::Gap(qreal ems) const { return std::make_unique<Space>(ems * Em); }

// Groups are the pieces between single spaces; two spaces in a row give an empty group, still
// preceded by its thin space of a sixth of an em.
Math Typesetter::Number(const QString& digits) const {
  std::vector<Math> groups;
  for (const QString& group : digits.split(u' ')) {
    if (!groups.empty()) groups.push_back(Gap(1.0 / 6));
    groups.push_back(Upright(group));
  }
  return Joined(std::move(groups));
}

// Relations get 5/18 em on either side and operators, below, 4/18 em.
Math Typesetter::Relation(const QString& sign) const { return Line(Gap(5.0 / 18), Upright(sign), Gap(5.0 / 18)); }

Math Typesetter::Operator(const QString& sign) const { return Line(Gap(4.0 / 18), Upright(sign), Gap(4.0 / 18)); }

Math Typesetter::Unit(const QString& unit) const { return Line(Gap(0.22), Upright(unit)); }

Math Typesetter::Over(Math numerator, Math denominator) const {
  return std::make_unique<Fraction>(std::move(numerator), std::move(denominator), Em, Rule, Axis);
}

Math Typesetter::SquareRoot(Math radicand) const { return std::make_unique<Root>(std::move(radicand), Em, Rule); }

Math Typesetter::Power(Math base, Math exponent) const {
  // The raise is the larger of the base's ascent less three quarters of the exponent's ascent, or
  // 0.38 em: with an em of 20, a base ascent of 14 and an exponent ascent of 10 it is max(6.5,
  // 7.6) = 7.6.
  const qreal shift = std::max(base->Ascent - 0.75 * exponent->Ascent, 0.38 * Em);
  return std::make_unique<Script>(std::move(base), std::move(exponent), shift, 0.04 * Em);
}

Math Typesetter::Index(Math base, Math index) const {
  return std::make_unique<Script>(std::move(base), std::move(index), -0.22 * Em, 0.02 * Em);
}

Math Typesetter::Parenthesised(Math inner) const { return std::make_unique<Fenced>(std::move(inner), Em, Axis); }

Math Typesetter::IntegralSign() const {
  // The sign is taken from the italic face at 1.9 em, 38 pixels at an em of 20, tall enough to
  // span a fraction.
  const QFont large = Face(Serif, qRound(1.9 * Em), false, true);
  const QRectF ink = QFontMetricsF(large).tightBoundingRect(QStringLiteral("\u222b"));
  // Raising the glyph by this amount moves the middle of its ink from (top + bottom) / 2 to −Axis,
  // onto the math axis.
  const qreal lift = Axis + (ink.top() + ink.bottom()) / 2;
  auto sign = std::make_unique<Glyphs>(QStringLiteral("\u222b"), large);
  // A script on an empty base with no gap gives a box as wide as the sign whose ascent and descent
  // include the lift.
  return std::make_unique<Script>(std::make_unique<Space>(0), std::move(sign), lift, 0);
}
