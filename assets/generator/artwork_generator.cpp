// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the window and writes each twice into the output
// directory: at its designed size and, painter scaled, at twice that size
// (NAME@2x) for screens scaled to 200 %. Each further whole-number scale N
// given draws the program icon once more, as icon@Nx.png, for the desktop's
// icon theme. Stops with an error when a font is missing or a text does not
// fit its place, which stops the build.
//
// Usage: artwork_generator OUTPUT_DIRECTORY [ICON_SCALE...]

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "artwork.h"
#include "palette.h"
#include "physical_constants.h"
#include "view_geometry.h"

namespace {

// The program's colours, and the inks of the pages' text.
const QColor PaleBlue(Palette::PaleBlue.Rgb());
const QColor DeeGrey(Palette::DeeGrey.Rgb());
const QColor WindowGrey(Palette::DarkGrey.Rgb());
const QColor Slate(Palette::Slate.Rgb());
const QColor IconGrey(Palette::IconGrey.Rgb());
const QColor SignRed(Palette::Red.Rgb());
const QColor SignBlue(Palette::Blue.Rgb());
const QColor Ink(28, 28, 28);
const QColor HeadingInk(30, 66, 66);
const QColor FormulaTint(236, 241, 245);

const QString Sans = QStringLiteral("Liberation Sans");
const QString Serif = QStringLiteral("Liberation Serif");

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "artwork_generator: %s\n", qPrintable(message));
  std::exit(EXIT_FAILURE);
}

void Require(bool condition, const QString& message) {
  if (!condition) Fail(message);
}

// A font of one of the two Liberation families; a substitute would change
// every measurement the layouts below rely on.
QFont Face(const QString& family, int pixelSize, bool bold = false, bool italic = false) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  Require(QFontInfo(font).family() == family, family + QStringLiteral(" is not installed"));
  return font;
}

// ---------------------------------------------------------------------------
// Formula setting: boxes measured from the left end of their baseline, with
// their advance and the extent of their ink above and below the baseline.

struct MathBox {
  virtual ~MathBox() = default;
  virtual void Draw(QPainter& painter, QPointF origin) const = 0;
  qreal width = 0;
  qreal ascent = 0;
  qreal descent = 0;
};
using Math = std::unique_ptr<MathBox>;

class Glyphs : public MathBox {
 public:
  Glyphs(QString text, QFont font) : text_(std::move(text)), font_(std::move(font)) {
    const QFontMetricsF metrics(font_);
    const QRectF ink = metrics.tightBoundingRect(text_);
    // Italic letters and the integral sign lean past their advance on either
    // side; the neighbouring boxes must not touch them.
    lead_ = std::max(-ink.left(), 0.0);
    width = lead_ + std::max(metrics.horizontalAdvance(text_), ink.right());
    ascent = std::max(-ink.top(), 0.0);
    descent = std::max(ink.bottom(), 0.0);
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    painter.setFont(font_);
    painter.drawText(QPointF(origin.x() + lead_, origin.y()), text_);
  }

 private:
  QString text_;
  QFont font_;
  qreal lead_ = 0;
};

class Space : public MathBox {
 public:
  explicit Space(qreal advance) { width = advance; }
  void Draw(QPainter&, QPointF) const override {}
};

class Row : public MathBox {
 public:
  explicit Row(std::vector<Math> parts) : parts_(std::move(parts)) {
    for (const Math& part : parts_) {
      width += part->width;
      ascent = std::max(ascent, part->ascent);
      descent = std::max(descent, part->descent);
    }
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    for (const Math& part : parts_) {
      part->Draw(painter, origin);
      origin.rx() += part->width;
    }
  }

 private:
  std::vector<Math> parts_;
};

template <typename... Parts>
Math Line(Parts... parts) {
  std::vector<Math> row;
  (row.push_back(std::move(parts)), ...);
  return std::make_unique<Row>(std::move(row));
}

// Numerator and denominator centred over and under a bar on the math axis.
class Fraction : public MathBox {
 public:
  Fraction(Math numerator, Math denominator, qreal em, qreal rule, qreal axis)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)), rule_(rule), axis_(axis) {
    const qreal gap = 0.14 * em;
    // The bar reaches a little beyond the wider of the two.
    overhang_ = 0.1 * em;
    width = std::max(numerator_->width, denominator_->width) + 2 * overhang_;
    numerator_shift_ = axis + rule / 2 + gap + numerator_->descent;
    denominator_shift_ = denominator_->ascent + gap + rule / 2 - axis;
    ascent = numerator_shift_ + numerator_->ascent;
    descent = denominator_shift_ + denominator_->descent;
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    painter.fillRect(QRectF(origin.x() + overhang_ / 2, origin.y() - axis_ - rule_ / 2, width - overhang_, rule_),
                     painter.pen().color());
    numerator_->Draw(painter, {origin.x() + (width - numerator_->width) / 2, origin.y() - numerator_shift_});
    denominator_->Draw(painter, {origin.x() + (width - denominator_->width) / 2, origin.y() + denominator_shift_});
  }

 private:
  Math numerator_;
  Math denominator_;
  qreal rule_;
  qreal axis_;
  qreal overhang_ = 0;
  qreal numerator_shift_ = 0;
  qreal denominator_shift_ = 0;
};

// The radical sign drawn as a path, its vinculum reaching over the whole radicand.
class Root : public MathBox {
 public:
  Root(Math radicand, qreal em, qreal rule) : radicand_(std::move(radicand)), em_(em), rule_(rule) {
    sign_ = 0.62 * em;
    width = sign_ + radicand_->width + 0.16 * em;
    ascent = radicand_->ascent + 0.16 * em + rule;
    descent = radicand_->descent + 0.1 * em;
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    const QColor ink = painter.pen().color();
    const qreal top = origin.y() - ascent + rule_ / 2;
    const qreal bottom = origin.y() + descent;
    const qreal height = bottom - top;
    const qreal x = origin.x();
    // A short rising tick, a heavy stroke down to below the baseline, a thin
    // one up to the vinculum.
    painter.save();
    QPen thin(ink, rule_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(thin);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x + 0.02 * em_, bottom - 0.40 * height),
                     QPointF(x + 0.16 * sign_, bottom - 0.47 * height));
    QPen heavy = thin;
    heavy.setWidthF(2.2 * rule_);
    painter.setPen(heavy);
    painter.drawLine(QPointF(x + 0.16 * sign_, bottom - 0.47 * height), QPointF(x + 0.5 * sign_, bottom - rule_));
    painter.setPen(thin);
    const QPointF stroke[] = {{x + 0.5 * sign_, bottom}, {x + sign_, top}, {x + width, top}};
    painter.drawPolyline(stroke, 3);
    painter.restore();
    radicand_->Draw(painter, {x + sign_ + 0.08 * em_, origin.y()});
  }

 private:
  Math radicand_;
  qreal em_;
  qreal rule_;
  qreal sign_ = 0;
};

// A base with a raised or lowered script after it.
class Script : public MathBox {
 public:
  Script(Math base, Math script, qreal shift, qreal gap)
      : base_(std::move(base)), script_(std::move(script)), shift_(shift), gap_(gap) {
    width = base_->width + gap + script_->width;
    ascent = std::max(base_->ascent, shift + script_->ascent);
    descent = std::max(base_->descent, script_->descent - shift);
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    base_->Draw(painter, origin);
    script_->Draw(painter, {origin.x() + base_->width + gap_, origin.y() - shift_});
  }

 private:
  Math base_;
  Math script_;
  qreal shift_;
  qreal gap_;
};

// Parentheses drawn as paths, as tall as what they enclose, symmetric about
// the math axis.
class Fenced : public MathBox {
 public:
  Fenced(Math inner, qreal em, qreal axis) : inner_(std::move(inner)) {
    const qreal half = std::max(inner_->ascent - axis, inner_->descent + axis) + 0.1 * em;
    depth_ = 0.16 * em + 0.08 * half;
    stroke_ = 0.075 * em;
    gap_ = 0.08 * em;
    width = 2 * (depth_ + stroke_ + gap_) + inner_->width;
    ascent = axis + half;
    descent = half - axis;
  }
  void Draw(QPainter& painter, QPointF origin) const override {
    const qreal top = origin.y() - ascent;
    const qreal bottom = origin.y() + descent;
    const qreal middle = (top + bottom) / 2;
    // A crescent whose ends lie `depth_` inside its outermost point: the
    // outer curve bulges further than the inner one, so the stroke swells
    // to `stroke_` in the middle and tapers towards the ends.
    auto paren = [&](qreal outermost, qreal inwards) {
      const qreal end = outermost + inwards * depth_;
      const qreal tip = end + inwards * 0.3 * stroke_;
      QPainterPath path;
      path.moveTo(end, top);
      path.quadTo(end - inwards * 2 * depth_, middle, end, bottom);
      path.lineTo(tip, bottom);
      path.quadTo(end - inwards * 2 * (depth_ - stroke_), middle, tip, top);
      path.closeSubpath();
      return path;
    };
    const QColor ink = painter.pen().color();
    painter.fillPath(paren(origin.x(), 1), ink);
    painter.fillPath(paren(origin.x() + width, -1), ink);
    inner_->Draw(painter, {origin.x() + depth_ + stroke_ + gap_, origin.y()});
  }

 private:
  Math inner_;
  qreal depth_ = 0;
  qreal stroke_ = 0;
  qreal gap_ = 0;
};

// Builds formulas in Liberation Serif at one size: italic variables, upright
// digits, units, labels and operators, scripts at 70 %.
class Typesetter {
 public:
  explicit Typesetter(int em)
      : em_(em),
        upright_(Face(Serif, em)),
        italic_(Face(Serif, em, false, true)),
        script_upright_(Face(Serif, qRound(0.7 * em))),
        rule_(std::max(1.0, 0.06 * em)) {
    const QRectF minus = QFontMetricsF(upright_).tightBoundingRect(QStringLiteral("\u2212"));
    axis_ = -(minus.top() + minus.bottom()) / 2;
  }

  Math Upright(const QString& text) const { return std::make_unique<Glyphs>(text, upright_); }
  Math Italic(const QString& text) const { return std::make_unique<Glyphs>(text, italic_); }
  Math SmallUpright(const QString& text) const { return std::make_unique<Glyphs>(text, script_upright_); }
  Math Gap(qreal ems) const { return std::make_unique<Space>(ems * em_); }

  // Digits grouped in threes by thin spaces, as "1,602 176 565" is written.
  Math Number(const QString& digits) const {
    std::vector<Math> groups;
    for (const QString& group : digits.split(u' ')) {
      if (!groups.empty()) groups.push_back(Gap(1.0 / 6));
      groups.push_back(Upright(group));
    }
    return std::make_unique<Row>(std::move(groups));
  }
  Math Relation(const QString& sign) const { return Line(Gap(5.0 / 18), Upright(sign), Gap(5.0 / 18)); }
  Math Operator(const QString& sign) const { return Line(Gap(4.0 / 18), Upright(sign), Gap(4.0 / 18)); }
  Math Unit(const QString& unit) const { return Line(Gap(0.22), Upright(unit)); }

  Math Over(Math numerator, Math denominator) const {
    return std::make_unique<Fraction>(std::move(numerator), std::move(denominator), em_, rule_, axis_);
  }
  Math SquareRoot(Math radicand) const { return std::make_unique<Root>(std::move(radicand), em_, rule_); }
  Math Power(Math base, Math exponent) const {
    const qreal shift = std::max(base->ascent - 0.75 * exponent->ascent, 0.38 * em_);
    return std::make_unique<Script>(std::move(base), std::move(exponent), shift, 0.04 * em_);
  }
  Math Index(Math base, Math index) const {
    return std::make_unique<Script>(std::move(base), std::move(index), -0.22 * em_, 0.02 * em_);
  }
  Math Parenthesised(Math inner) const { return std::make_unique<Fenced>(std::move(inner), em_, axis_); }
  // The integral sign from the font, enlarged to span a fraction's height and
  // centred on the math axis.
  Math IntegralSign() const {
    const QFont large = Face(Serif, qRound(1.9 * em_), false, true);
    const QRectF ink = QFontMetricsF(large).tightBoundingRect(QStringLiteral("\u222b"));
    const qreal lift = axis_ + (ink.top() + ink.bottom()) / 2;
    auto sign = std::make_unique<Glyphs>(QStringLiteral("\u222b"), large);
    return std::make_unique<Script>(std::make_unique<Space>(0), std::move(sign), lift, 0);
  }

 private:
  qreal em_;
  QFont upright_;
  QFont italic_;
  QFont script_upright_;
  qreal rule_;
  qreal axis_ = 0;
};

// A displayed equation: its two sides, so that several can share the column
// of their equals signs.
struct Equation {
  Math left;
  Math right;
};

// The formulas of the information page.
Equation RevolutionFrequency(const Typesetter& t) {
  return {t.Italic("ω"), Line(t.Over(t.Italic("q"), t.Italic("m")), t.Operator("·"), t.Italic("B"))};
}

Equation FollowingFrequency(const Typesetter& t) {
  auto of_time = [&](const char* quantity) {
    return Line(t.Italic(quantity), t.Upright("("), t.Italic("t"), t.Upright(")"));
  };
  return {of_time("ω"),
          Line(t.Over(t.Italic("q"), t.Index(t.Italic("m"), t.SmallUpright("0"))), t.Operator("·"), t.Italic("B"),
               t.Operator("·"),
               t.SquareRoot(Line(t.Upright("1"), t.Operator("\u2212"),
                                 t.Power(t.Parenthesised(t.Over(of_time("v"), t.Italic("c"))), t.SmallUpright("2")))))};
}

Equation GapVoltage(const Typesetter& t) {
  return {Line(t.Italic("U"), t.Upright("("), t.Italic("t"), t.Upright(")")),
          Line(t.Index(t.Italic("U"), t.SmallUpright("0")), t.Operator("·"), t.Upright("cos"), t.Gap(0.08),
               t.Parenthesised(Line(t.IntegralSign(), t.Gap(0.1), t.Italic("ω"), t.Upright("("), t.Italic("t"),
                                    t.Upright(")"), t.Gap(1.0 / 6), t.Upright("d"), t.Italic("t"))))};
}

// ---------------------------------------------------------------------------
// The pictures, each drawn in its own logical pixels.

// Image2: the chamber with its two dees, seen from above, placed where the
// run maps the chamber: its centre is the middle of pixel (270, 270), 500
// pixels to the metre. The gap columns, the source and the centre are
// pixel-exact, for the trail drawn over them.
void DrawDees(QPainter& painter) {
  using namespace TrajectoryGeometry;
  painter.fillRect(QRect(0, 0, ViewSize, ViewSize), PaleBlue);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(CentreColumn + 0.5, CentreRow + 0.5);
  // The outline's three pixels straddle the chamber's edge.
  constexpr qreal radius = ChamberRadius + 1;
  QPainterPath chamber;
  chamber.addEllipse(centre, radius, radius);
  painter.fillPath(chamber, DeeGrey);

  // The gap between the dees, |x| <= 0.02 m: white from the middle of the
  // column of x = -0.02 m to the middle of that of x = +0.02 m, rounded to
  // whole pixels towards the left as the pixels of the old dees were, with a
  // black edge on either side, as far as the chamber reaches.
  const int gapPixels = static_cast<int>(2 * Physics::GapHalfWidth * PixelsPerMetre + 0.5L);
  const int gapLeft = CentreColumn - gapPixels / 2;
  painter.save();
  painter.setClipPath(chamber);
  painter.fillRect(QRect(gapLeft - 1, 0, gapPixels + 2, ViewSize), Qt::black);
  painter.fillRect(QRect(gapLeft, 0, gapPixels, ViewSize), Qt::white);
  painter.restore();

  painter.setPen(QPen(Qt::black, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);

  // The ion source just above the centre: red, edged black, its lower edge
  // in the row of the source, where every trail starts.
  painter.fillRect(QRect(SourceColumn - 2, SourceRow - 3, 5, 4), Qt::black);
  painter.fillRect(QRect(SourceColumn - 1, SourceRow - 2, 3, 2), SignRed);

  // The centre: a ring of pixels around it.
  static const char* const ring[] = {".###.", "#...#", "#...#", "#...#", ".###."};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      if (ring[row][column] == '#')
        painter.fillRect(QRect(CentreColumn - 2 + column, CentreRow - 2 + row, 1, 1), Qt::black);
    }
  }
}

// Image3 and Image8: the polarity sign of a positive dee.
void DrawPlus(QPainter& painter) {
  painter.fillRect(QRect(0, 0, 26, 26), DeeGrey);
  painter.fillRect(QRect(5, 11, 16, 4), SignRed);
  painter.fillRect(QRect(11, 5, 4, 16), SignRed);
}

// Image4 and Image7: the polarity sign of a negative dee.
void DrawMinus(QPainter& painter) {
  painter.fillRect(QRect(0, 0, 26, 26), DeeGrey);
  painter.fillRect(QRect(5, 11, 16, 4), SignBlue);
}

// Image9: the field B points out of the screen, towards the viewer.
void DrawFieldLegend(QPainter& painter) {
  painter.fillRect(QRect(0, 0, 62, 62), PaleBlue);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::black);
  painter.setFont(Face(Serif, 28, true, true));
  painter.drawText(QPointF(5, 25), QStringLiteral("B"));
  const QPointF centre(42, 42);
  painter.setPen(QPen(Qt::black, 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 12, 12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(centre, 3.5, 3.5);
}

// The program icon: "Syn-", "chro", "Spiralor" in white pixel letters. Each
// glyph is nine rows: ascender rows 0-1, x-height rows 2-6, descender rows 7-8.
void DrawIcon(QPainter& painter) {
  struct Glyph {
    QChar letter;
    const char* rows[9];
  };
  static const Glyph font[] = {
      {u'S', {".##", "#..", "#..", ".#.", "..#", "..#", "##.", "...", "..."}},
      {u'y', {"...", "...", "#.#", "#.#", "#.#", "#.#", ".##", "..#", "##."}},
      {u'n', {"...", "...", "##.", "#.#", "#.#", "#.#", "#.#", "...", "..."}},
      {u'-', {"..", "..", "..", "..", "##", "..", "..", "..", ".."}},
      {u'c', {"...", "...", ".##", "#..", "#..", "#..", ".##", "...", "..."}},
      {u'h', {"#..", "#..", "##.", "#.#", "#.#", "#.#", "#.#", "...", "..."}},
      {u'r', {"...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."}},
      {u'o', {"...", "...", ".#.", "#.#", "#.#", "#.#", ".#.", "...", "..."}},
      {u'p', {"...", "...", "##.", "#.#", "#.#", "#.#", "##.", "#..", "#.."}},
      {u'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
      {u'a', {"...", "...", "##.", "..#", ".##", "#.#", ".##", "...", "..."}},
      {u'l', {"#", "#", "#", "#", "#", "#", "#", ".", "."}},
  };
  auto glyph_of = [&](QChar letter) -> const Glyph& {
    const auto found =
        std::find_if(std::begin(font), std::end(font), [&](const Glyph& g) { return g.letter == letter; });
    Require(found != std::end(font), QStringLiteral("no pixel letter for ") + letter);
    return *found;
  };
  auto advance = [](const Glyph& g) { return static_cast<int>(std::strlen(g.rows[0])); };

  painter.fillRect(QRect(0, 0, 32, 32), IconGrey);
  const QString lines[] = {QStringLiteral("Syn-"), QStringLiteral("chro"), QStringLiteral("Spiralor")};
  int top = 1;
  for (const QString& line : lines) {
    int width = -1;
    for (QChar letter : line) width += advance(glyph_of(letter)) + 1;
    Require(width <= 32, QStringLiteral("icon line too wide: ") + line);
    int left = (32 - width) / 2;
    for (QChar letter : line) {
      const Glyph& g = glyph_of(letter);
      for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < advance(g); ++column) {
          if (g.rows[row][column] == '#') painter.fillRect(QRect(left + column, top + row, 1, 1), Qt::white);
        }
      }
      left += advance(g) + 1;
    }
    top += 10;
  }
}

// Image1: the constants of the model, names on the left, the equals signs
// aligned in one column.
void DrawConstants(QPainter& painter) {
  constexpr int width = 430;
  constexpr int height = 282;
  constexpr qreal margin = 22;
  painter.fillRect(QRect(0, 0, width, height), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::black);

  const QFont heading = Face(Sans, 16, true);
  const QString title = QStringLiteral("Die Simulation verwendet folgende Konstanten:");
  Require(QFontMetricsF(heading).horizontalAdvance(title) <= width - 2 * margin,
          QStringLiteral("constants heading too wide"));
  painter.setFont(heading);
  painter.drawText(QPointF(margin, 38), title);
  painter.fillRect(QRectF(margin, 52, width - 2 * margin, 1), Qt::black);

  const Typesetter t(17);
  const QFont name = Face(Sans, 14);
  struct Entry {
    QString name;
    Math symbol;
    Math value;
  };
  auto power = [&](const char* exponent) { return t.Power(t.Upright("10"), t.SmallUpright(exponent)); };
  Entry entries[] = {
      {QStringLiteral("Lichtgeschwindigkeit"), t.Italic("c"), Line(t.Number("299 792 458"), t.Unit("m/s"))},
      {QStringLiteral("Elementarladung"), t.Italic("e"),
       Line(t.Number("1,602 176 565"), t.Operator("·"), power("\u221219"), t.Unit("C"))},
      {QStringLiteral("Protonenmasse"), t.Index(t.Italic("m"), t.SmallUpright("p")),
       Line(t.Number("1,672 621 777"), t.Operator("·"), power("\u221227"), t.Unit("kg"))},
      {QStringLiteral("Deuteronenmasse"), t.Index(t.Italic("m"), t.SmallUpright("d")),
       Line(t.Number("3,343 583 48"), t.Operator("·"), power("\u221227"), t.Unit("kg"))},
      {QStringLiteral("Masse des Alphateilchens"), t.Index(t.Italic("m"), t.SmallUpright("α")),
       Line(t.Number("6,644 656 17"), t.Operator("·"), power("\u221227"), t.Unit("kg"))},
  };

  qreal names_width = 0;
  qreal symbols_width = 0;
  qreal values_width = 0;
  for (const Entry& entry : entries) {
    names_width = std::max(names_width, QFontMetricsF(name).horizontalAdvance(entry.name));
    symbols_width = std::max(symbols_width, entry.symbol->width);
    values_width = std::max(values_width, entry.value->width);
  }
  const Math equals = t.Relation("=");
  const qreal symbol_column = margin + names_width + 14;
  const qreal equals_column = symbol_column + symbols_width;
  const qreal value_column = equals_column + equals->width;
  Require(value_column + values_width <= width - margin, QStringLiteral("constants table too wide"));

  qreal baseline = 92;
  for (const Entry& entry : entries) {
    painter.setFont(name);
    painter.drawText(QPointF(margin, baseline), entry.name);
    entry.symbol->Draw(painter, {symbol_column, baseline});
    equals->Draw(painter, {equals_column, baseline});
    entry.value->Draw(painter, {value_column, baseline});
    baseline += 40;
  }
  painter.fillRect(QRectF(margin, baseline - 16, width - 2 * margin, 1), Qt::black);
}

// Image5: the information page shown at start. The "Zur Simulation" button
// sits over it at (620, 696), 177 x 30; a dark band runs diagonally under it.
constexpr int PageWidth = 952;
constexpr int PageHeight = 728;
const QRectF ButtonArea(620, 696, 177, 30);
// The band's edges are the lines y + BandSlope * x = const, rising to the
// right; BandReach is its clearance around the button.
constexpr qreal BandSlope = 0.25;
constexpr qreal BandReach = 12;

qreal BandUpperEdge() { return ButtonArea.top() + BandSlope * ButtonArea.left() - BandReach; }
qreal BandLowerEdge() { return ButtonArea.bottom() + BandSlope * ButtonArea.right() + BandReach; }

QPolygonF Band(qreal upper, qreal lower) {
  // Ends well outside the page, which clips them.
  constexpr qreal from = 300;
  constexpr qreal to = PageWidth + 50;
  return QPolygonF({QPointF(from, upper - BandSlope * from), QPointF(to, upper - BandSlope * to),
                    QPointF(to, lower - BandSlope * to), QPointF(from, lower - BandSlope * from)});
}

// One piece of a column: a paragraph of rich text, or equations displayed
// in a tinted box.
struct Block {
  QString html;
  std::vector<Equation> equations;
};

Block Text(const char* html) { return {QString::fromUtf8(html), {}}; }

template <typename... Equations>
Block Display(Equations... equations) {
  Block block;
  (block.equations.push_back(std::move(equations)), ...);
  return block;
}

class Column {
 public:
  Column(qreal left, qreal width, const Typesetter& typesetter)
      : left_(left), width_(width), equals_(typesetter.Relation("=")), line_gap_(typesetter.Gap(0.45)->width) {}

  // Lays the blocks out from `top` down, draws them and returns the bottom
  // of the last one.
  qreal Draw(QPainter& painter, qreal top, const std::vector<Block>& blocks) const {
    qreal y = top;
    for (const Block& block : blocks)
      y = block.equations.empty() ? DrawText(painter, y, block.html) : DrawEquations(painter, y, block.equations);
    return y;
  }

 private:
  qreal DrawText(QPainter& painter, qreal top, const QString& html) const {
    QTextDocument document;
    document.setDefaultFont(Face(Sans, 14));
    document.setDocumentMargin(0);
    document.setIndentWidth(14);
    document.setHtml(html);
    document.setTextWidth(width_);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      const bool heading = block.blockFormat().headingLevel() > 0;
      QTextBlockFormat format;
      format.setLineHeight(heading ? 100 : 124, QTextBlockFormat::ProportionalHeight);
      format.setTopMargin(heading ? 4 : 0);
      format.setBottomMargin(heading ? 3 : 6);
      // Headings stay ragged; running text is justified.
      format.setAlignment(heading ? Qt::AlignLeft : Qt::AlignJustify);
      QTextCursor cursor(block);
      cursor.mergeBlockFormat(format);
      if (heading) {
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat look;
        look.setFont(Face(Sans, 17, true));
        look.setForeground(HeadingInk);
        // Replaced, not merged: the heading level's own enlargement would
        // otherwise override the pixel size.
        cursor.setCharFormat(look);
      }
    }
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Ink);
    painter.save();
    painter.translate(left_, top);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    return top + document.size().height() + 4;
  }

  qreal DrawEquations(QPainter& painter, qreal top, const std::vector<Equation>& equations) const {
    constexpr qreal padding = 9;
    qreal left_width = 0;
    qreal right_width = 0;
    qreal height = 2 * padding - line_gap_;
    for (const Equation& equation : equations) {
      left_width = std::max(left_width, equation.left->width);
      right_width = std::max(right_width, equation.right->width);
      height += std::max(equation.left->ascent, equation.right->ascent) +
                std::max(equation.left->descent, equation.right->descent) + line_gap_;
    }
    const qreal width = left_width + equals_->width + right_width;
    Require(width + 2 * padding <= width_, QStringLiteral("equations wider than their column"));
    painter.fillRect(QRectF(left_, top, width_, height), FormulaTint);
    painter.fillRect(QRectF(left_, top, 3, height), Slate);
    painter.setPen(Ink);
    const qreal equals_column = left_ + (width_ - width) / 2 + left_width;
    qreal y = top + padding;
    for (const Equation& equation : equations) {
      const qreal baseline = y + std::max(equation.left->ascent, equation.right->ascent);
      equation.left->Draw(painter, {equals_column - equation.left->width, baseline});
      equals_->Draw(painter, {equals_column, baseline});
      equation.right->Draw(painter, {equals_column + equals_->width, baseline});
      y = baseline + std::max(equation.left->descent, equation.right->descent) + line_gap_;
    }
    return top + height + 10;
  }

  qreal left_;
  qreal width_;
  Math equals_;
  qreal line_gap_;
};

void DrawInformation(QPainter& painter) {
  painter.fillRect(QRect(0, 0, PageWidth, PageHeight), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // The band, a slate line running along either edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Slate);
  painter.drawPolygon(Band(BandUpperEdge() - 9, BandUpperEdge() - 5));
  painter.drawPolygon(Band(BandLowerEdge() + 5, BandLowerEdge() + 9));
  painter.setBrush(WindowGrey);
  painter.drawPolygon(Band(BandUpperEdge(), BandLowerEdge()));

  constexpr qreal margin = 48;
  painter.setPen(HeadingInk);
  painter.setFont(Face(Sans, 40, true));
  painter.drawText(QPointF(margin, 56), QStringLiteral("SynchroSpiralor"));
  painter.setPen(Ink);
  const QFont subtitle = Face(Sans, 16);
  const QString strapline =
      QString::fromUtf8("Bahnen positiver Ionen im Spiralor – mit relativistischer Massenzunahme");
  painter.setFont(subtitle);
  const qreal strapline_width = QFontMetricsF(subtitle).horizontalAdvance(strapline);
  painter.drawText(QPointF(PageWidth - margin - strapline_width, 54), strapline);
  painter.fillRect(QRectF(margin, 70, PageWidth - 2 * margin, 2), Slate);

  constexpr qreal gutter = 40;
  constexpr qreal columns_top = 88;
  const qreal column_width = (PageWidth - 2 * margin - gutter) / 2;
  const Typesetter t(20);
  const Column left(margin, column_width, t);
  const Column right(margin + column_width + gutter, column_width, t);

  std::vector<Block> left_blocks;
  left_blocks.push_back(Text(
      "<h2>Worum es geht</h2>"
      "<p>Das Programm simuliert die Bahnen positiver Ionen im Spiralor und berücksichtigt dabei die relativistische "
      "Massen&shy;zunahme. Ein Magnetfeld <i>B</i> senkrecht zur Bildebene hält die Ionen auf Kreis&shy;bahnen, und "
      "bei jedem Durchgang durch den Spalt zwischen den beiden D-förmigen Elektroden, den Duanten, beschleunigt sie "
      "die Wechsel&shy;spannung <i>U</i>.</p>"
      "<h2>Das klassische Spiralor</h2>"
      "<p>Ein Teilchen der Ladung <i>q</i> und der Masse <i>m</i> kreist im Feld mit der Kreisfrequenz</p>"));
  left_blocks.push_back(Display(RevolutionFrequency(t)));
  left_blocks.push_back(Text(
      "<p>Sie hängt nicht vom Bahnradius ab, solange die Masse konstant bleibt. Mit der Geschwindig&shy;keit wächst "
      "aber die Masse, und die Umlauf&shy;frequenz sinkt: Bei konstanter Frequenz gerät das klassische Spiralor "
      "außer Takt, die Teilchen kommen immer später zum Spalt und werden schließlich gebremst. "
      "In der Betriebsart „konstant“ geschieht das ab etwa 15 bis 20&nbsp;% der Licht&shy;geschwindig&shy;keit.</p>"
      "<h2>Hinweise zur Simulation</h2>"
      "<ul><li>Die Kammer hat einen Durchmesser von 1&nbsp;m.</li>"
      "<li>Reale Anlagen arbeiten mit etwa 200 bis 400&nbsp;kV und bis etwa 2&nbsp;T. Die Simulation erlaubt höhere "
      "Werte, damit auf dem Bildschirm wenige, deutlich getrennte Bahnen entstehen.</li>"
      "<li>Die Bewegungs&shy;gleichungen werden mit dem Runge-Kutta-Verfahren vierter Ordnung gelöst.</li></ul>"));

  std::vector<Block> right_blocks;
  right_blocks.push_back(
      Text("<h2>Zwei Auswege</h2>"
           "<p><b>Ein Feld, das nach außen ansteigt.</b> Wächst das Magnetfeld mit dem Radius gerade so, wie die Masse "
           "zunimmt, bleibt die Umlauf&shy;frequenz gleich: Das ist das isochrone Spiralor.</p>"
           "<p><b>Eine Frequenz, die dem Teilchen folgt.</b> In der Betriebsart „synchron“ wird die Frequenz der "
           "Wechsel&shy;spannung der sinkenden Umlauf&shy;frequenz nachgeführt, und die Spannung am Spalt folgt ihr in "
           "der Phase:</p>"));
  right_blocks.push_back(Display(FollowingFrequency(t), GapVoltage(t)));
  right_blocks.push_back(Text(
      "<p>Dabei ist <i>m</i><sub>0</sub> die Ruhemasse, <i>v</i>(<i>t</i>) die momen&shy;tane Geschwindig&shy;keit, "
      "<i>c</i> die Licht&shy;geschwindig&shy;keit und <i>U</i><sub>0</sub> die Amplitude der Spannung.</p>"
      "<p>Weil die Frequenz nur zu Teilchen passt, die gemeinsam umlaufen, beschleunigt das SynchroSpiralor ein "
      "Teilchen&shy;paket nach dem anderen: Es liefert einen gepulsten Strahl.</p>"));

  const qreal left_bottom = left.Draw(painter, columns_top, left_blocks);
  const qreal right_bottom = right.Draw(painter, columns_top, right_blocks);
  Require(left_bottom <= PageHeight - 16, QStringLiteral("left column runs off the page, down to %1").arg(left_bottom));
  // The right column's lower right corner is where the band comes closest.
  const qreal right_column_end = margin + 2 * column_width + gutter;
  const qreal band_top_there = BandUpperEdge() - 9 - BandSlope * right_column_end;
  Require(right_bottom <= band_top_there - 8,
          QStringLiteral("right column runs into the band, down to %1").arg(right_bottom));
}

struct Picture {
  std::string_view name;
  QSize size;
  QImage::Format format;
  void (*draw)(QPainter&);
};

bool Write(const QImage& image, const QString& path) {
  QImageWriter writer(path);
  if (path.endsWith(QStringLiteral(".jpg"))) {
    writer.setFormat("jpeg");
    writer.setQuality(92);
  } else {
    writer.setFormat("png");
  }
  if (writer.write(image)) return true;
  std::fprintf(stderr, "artwork_generator: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: artwork_generator OUTPUT_DIRECTORY [ICON_SCALE...]\n");
    return EXIT_FAILURE;
  }
  const QDir output(QString::fromLocal8Bit(argv[1]));
  Require(output.mkpath(QStringLiteral(".")), QStringLiteral("cannot create ") + output.path());
  std::vector<int> iconScales;
  for (int argument = 2; argument < argc; ++argument) {
    bool isNumber = false;
    const int scale = QString::fromLocal8Bit(argv[argument]).toInt(&isNumber);
    Require(isNumber && scale > 2, QStringLiteral("icon scale must be a whole number above 2: ") + argv[argument]);
    iconScales.push_back(scale);
  }

  const Picture pictures[] = {
      {Artwork::Dees, {540, 540}, QImage::Format_RGB32, DrawDees},
      {Artwork::Plus, {26, 26}, QImage::Format_RGB32, DrawPlus},
      {Artwork::Minus, {26, 26}, QImage::Format_RGB32, DrawMinus},
      {Artwork::FieldLegend, {62, 62}, QImage::Format_RGB32, DrawFieldLegend},
      // Two colours only: stored with a palette, as an icon of 256 colours.
      {Artwork::Icon, {32, 32}, QImage::Format_Indexed8, DrawIcon},
      {Artwork::Constants, {430, 282}, QImage::Format_RGB32, DrawConstants},
      {Artwork::Information, {PageWidth, PageHeight}, QImage::Format_RGB32, DrawInformation},
  };
  bool written = true;
  auto draw = [&](const Picture& picture, int scale) {
    QImage image(picture.size * scale, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      painter.scale(scale, scale);
      picture.draw(painter);
    }
    if (picture.format != image.format()) image = image.convertToFormat(picture.format);
    written = Write(image, output.filePath(ArtworkFileName(picture.name, scale))) && written;
  };
  for (const Picture& picture : pictures) {
    for (const int scale : {1, 2}) draw(picture, scale);
    // The icon's pixel letters are whole squares at every whole-number scale.
    if (picture.name == Artwork::Icon) {
      for (const int scale : iconScales) draw(picture, scale);
    }
  }
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
