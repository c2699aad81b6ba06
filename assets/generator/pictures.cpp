// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/generator/pictures.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "assets/generator/artwork_style.h"
#include "assets/generator/formula_typesetter.h"
#include "simulation/physical_constants.h"
#include "simulation/settings_table.h"
#include "simulation/view_geometry.h"
#include "translations/program_language.h"

using namespace ArtworkStyle;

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
    QChar Letter;
    const char* Rows[9];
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
  auto glyphOf = [&](QChar letter) -> const Glyph& {
    const auto found =
        std::find_if(std::begin(font), std::end(font), [&](const Glyph& g) { return g.Letter == letter; });
    Require(found != std::end(font), QStringLiteral("no pixel letter for ") + letter);
    return *found;
  };
  auto advance = [](const Glyph& g) { return static_cast<int>(std::strlen(g.Rows[0])); };

  painter.fillRect(QRect(0, 0, 32, 32), IconGrey);
  const QString lines[] = {QStringLiteral("Syn-"), QStringLiteral("chro"), QStringLiteral("Spiralor")};
  int top = 1;
  for (const QString& line : lines) {
    int width = -1;
    for (QChar letter : line) width += advance(glyphOf(letter)) + 1;
    Require(width <= 32, QStringLiteral("icon line too wide: ") + line);
    int left = (32 - width) / 2;
    for (QChar letter : line) {
      const Glyph& g = glyphOf(letter);
      for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < advance(g); ++column) {
          if (g.Rows[row][column] == '#') painter.fillRect(QRect(left + column, top + row, 1, 1), Qt::white);
        }
      }
      left += advance(g) + 1;
    }
    top += 10;
  }
}

namespace {

// The texts of the constants table, in the language of the loaded
// translation.
class ConstantsTable {
  Q_DECLARE_TR_FUNCTIONS(ConstantsTable)
};

// A whole number with its digits in groups of three, as a table of
// constants writes it: 299 792 458.
QString Grouped(std::string_view digits) {
  QString grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(' ');
    grouped += QLatin1Char(digits[i]);
  }
  return grouped;
}

// A constant of the model as the table writes it: the digits it is given
// with, its fraction grouped in threes after the decimal sign of the
// language shown, and the power of ten: 1,672 621 777 and -27.
struct Written {
  QString Mantissa;
  QString Exponent;
};

Written WrittenConstant(long double value) {
  std::array<char, 64> text{};
  // The shortest digits that give the value: the digits it was given with.
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  Require(error == std::errc(), QStringLiteral("a constant that cannot be written"));
  const std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
  const std::size_t e = written.find('e');
  const std::string_view mantissa = written.substr(0, e);
  const std::size_t point = mantissa.find('.');
  QString fraction;
  for (std::size_t i = point + 1; i < mantissa.size(); ++i) {
    if (i > point + 1 && (i - point - 1) % 3 == 0) fraction += QLatin1Char(' ');
    fraction += QLatin1Char(mantissa[i]);
  }
  const QLocale shown(QString::fromStdString(ShownLanguageCode()));
  const int exponent = std::stoi(std::string(written.substr(e + 1)));
  return {QString(QLatin1Char(mantissa[0])) + shown.decimalPoint() + fraction,
          (exponent < 0 ? QString(QChar(0x2212)) : QString()) + QString::number(std::abs(exponent))};
}

}  // namespace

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
  const QString title = ConstantsTable::tr("Die Simulation verwendet folgende Konstanten:");
  Require(QFontMetricsF(heading).horizontalAdvance(title) <= width - 2 * margin,
          QStringLiteral("constants heading too wide"));
  painter.setFont(heading);
  painter.drawText(QPointF(margin, 38), title);
  painter.fillRect(QRectF(margin, 52, width - 2 * margin, 1), Qt::black);

  const Typesetter t(17);
  const QFont name = Face(Sans, 14);
  struct Entry {
    QString Name;
    Math Symbol;
    Math Value;
  };
  // The model's own values, so that the table shows the digits the
  // simulation computes with.
  auto scientific = [&](long double value, const char* unit) {
    const Written written = WrittenConstant(value);
    return Line(t.Number(written.Mantissa), t.Operator("·"), t.Power(t.Upright("10"), t.SmallUpright(written.Exponent)),
                t.Unit(unit));
  };
  Entry entries[] = {
      {ConstantsTable::tr("Lichtgeschwindigkeit"), t.Italic("c"),
       Line(t.Number(Grouped(std::to_string(static_cast<long long>(Physics::SpeedOfLight)))), t.Unit("m/s"))},
      {ConstantsTable::tr("Elementarladung"), t.Italic("e"), scientific(Physics::ElementaryCharge, "C")},
      {ConstantsTable::tr("Protonenmasse"), t.Index(t.Italic("m"), t.SmallUpright("p")),
       scientific(Species::Proton.RestMass, "kg")},
      {ConstantsTable::tr("Deuteronenmasse"), t.Index(t.Italic("m"), t.SmallUpright("d")),
       scientific(Species::Deuteron.RestMass, "kg")},
      {ConstantsTable::tr("Masse des Alphateilchens"), t.Index(t.Italic("m"), t.SmallUpright("α")),
       scientific(Species::Alpha.RestMass, "kg")},
  };

  qreal namesWidth = 0;
  qreal symbolsWidth = 0;
  qreal valuesWidth = 0;
  for (const Entry& entry : entries) {
    namesWidth = std::max(namesWidth, QFontMetricsF(name).horizontalAdvance(entry.Name));
    symbolsWidth = std::max(symbolsWidth, entry.Symbol->Width);
    valuesWidth = std::max(valuesWidth, entry.Value->Width);
  }
  const Math equals = t.Relation("=");
  const qreal symbolColumn = margin + namesWidth + 14;
  const qreal equalsColumn = symbolColumn + symbolsWidth;
  const qreal valueColumn = equalsColumn + equals->Width;
  Require(valueColumn + valuesWidth <= width - margin, QStringLiteral("constants table too wide"));

  qreal baseline = 92;
  for (const Entry& entry : entries) {
    painter.setFont(name);
    painter.drawText(QPointF(margin, baseline), entry.Name);
    entry.Symbol->Draw(painter, {symbolColumn, baseline});
    equals->Draw(painter, {equalsColumn, baseline});
    entry.Value->Draw(painter, {valueColumn, baseline});
    baseline += 40;
  }
  painter.fillRect(QRectF(margin, baseline - 16, width - 2 * margin, 1), Qt::black);
}
