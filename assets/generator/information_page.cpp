// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/generator/information_page.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

#include "assets/generator/artwork_style.h"
#include "assets/generator/formula_typesetter.h"
#include "simulation/frequency_modes.h"
#include "simulation/user_text.h"
#include "translations/program_language.h"

using namespace ArtworkStyle;

namespace {

const QRectF ButtonArea(620, 696, 177, 30);
// The band's edges are the lines y + BandSlope * x = const, rising to the
// right; BandReach is its clearance around the button.
constexpr qreal BandSlope = 0.25;
constexpr qreal BandReach = 12;

// The band's edges rise to the right, so the button's top-left corner is the point nearest the
// upper edge: 696 + 0.25 · 620 − 12 = 839.
qreal BandUpperEdge() { return ButtonArea.top() + BandSlope * ButtonArea.left() - BandReach; }
// The bottom-right corner is the point nearest the lower edge: 726 + 0.25 · 797 + 12 = 937.25.
qreal BandLowerEdge() { return ButtonArea.bottom() + BandSlope * ButtonArea.right() + BandReach; }

// The band is the quadrilateral between the two edge lines, y = upper − 0.25 x and y = lower −
// 0.25 x, from x = 300 to 50 pixels past the page's right end.
QPolygonF Band(qreal upper, qreal lower) {
  // Ends well outside the page, which clips them.
  constexpr qreal from = 300;
  constexpr qreal to = PageWidth + 50;
  return QPolygonF({QPointF(from, upper - BandSlope * from), QPointF(to, upper - BandSlope * to),
                    QPointF(to, lower - BandSlope * to), QPointF(from, lower - BandSlope * from)});
}

// The formulas of the information page.
Equation RevolutionFrequency(const Typesetter& t) {
  // ω = q/m · B.
  return {t.Italic("ω"), Line(t.Over(t.Italic("q"), t.Italic("m")), t.Operator("·"), t.Italic("B"))};
}

Equation FollowingFrequency(const Typesetter& t) {
  auto ofTime = [&](const char* quantity) {
    return Line(t.Italic(quantity), t.Upright("("), t.Italic("t"), t.Upright(")"));
  };
  // ω(t) = q/m₀ · B · √(1 − (v(t)/c)²).
  return {ofTime("ω"),
          Line(t.Over(t.Italic("q"), t.Index(t.Italic("m"), t.SmallUpright("0"))), t.Operator("·"), t.Italic("B"),
               t.Operator("·"),
               t.SquareRoot(Line(t.Upright("1"), t.Operator("\u2212"),
                                 t.Power(t.Parenthesised(t.Over(ofTime("v"), t.Italic("c"))), t.SmallUpright("2")))))};
}

Equation GapVoltage(const Typesetter& t) {
  // U(t) = U₀ · cos(∫ ω(t) dt).
  return {Line(t.Italic("U"), t.Upright("("), t.Italic("t"), t.Upright(")")),
          Line(t.Index(t.Italic("U"), t.SmallUpright("0")), t.Operator("·"), t.Upright("cos"), t.Gap(0.08),
               t.Parenthesised(Line(t.IntegralSign(), t.Gap(0.1), t.Italic("ω"), t.Upright("("), t.Italic("t"),
                                    t.Upright(")"), t.Gap(1.0 / 6), t.Upright("d"), t.Italic("t"))))};
}

// A machine as its button names it, in the language loaded.
QString ModeName(FrequencyMode mode) {
  return ShownText(UserTextContext::Settings, FrequencyModes::Of(mode).ComparedName);
}

// One piece of a column: a paragraph of rich text, or equations displayed
// in a tinted box.
struct Block {
  QString Html;
  // A block with equations is drawn as a display, and Column::Draw then ignores its Html.
  std::vector<Equation> Equations;
  bool Ragged = false;  // text set ragged right rather than justified
};

Block Text(const QString& html) { return {html, {}}; }
Block RaggedText(const QString& html) { return {html, {}, true}; }

// The page's texts, in the language of the loaded translation.
class InformationPage {
  // Gives the class a tr() whose translation context is "InformationPage", which the page's
  // strings are looked up under.
  Q_DECLARE_TR_FUNCTIONS(InformationPage)
};

// Each equation becomes one line of the display, the lines aligned on their equals signs.
template <typename... Displayed>
Block Display(Displayed... equations) {
  Block block;
  (block.Equations.push_back(std::move(equations)), ...);
  return block;
}

class Column {
 public:
  Column(qreal left, qreal width, const Typesetter& typesetter)
      : Left(left), Width(width), Equals(typesetter.Relation("=")), LineGap(typesetter.Gap(0.45)->Width) {}

  // Lays the blocks out from `top` down, draws them and returns the bottom
  // of the last one.
  qreal Draw(QPainter& painter, qreal top, const std::vector<Block>& blocks) const {
    qreal y = top;
    for (const Block& block : blocks)
      y = block.Equations.empty() ? DrawText(painter, y, block) : DrawEquations(painter, y, block.Equations);
    return y;
  }

 private:
  qreal DrawText(QPainter& painter, qreal top, const Block& text) const {
    QTextDocument document;
    document.setDefaultFont(Face(Sans, 14));
    document.setDocumentMargin(0);
    document.setIndentWidth(14);
    document.setHtml(text.Html);
    // The layout wraps at the column's width; the formats merged below are applied to the blocks
    // of this layout.
    document.setTextWidth(Width);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      const bool heading = block.blockFormat().headingLevel() > 0;
      QTextBlockFormat format;
      // Body lines are 124 % of the font's line height, headings 100 %.
      format.setLineHeight(heading ? 100 : 124, QTextBlockFormat::ProportionalHeight);
      format.setTopMargin(heading ? 4 : 0);
      format.setBottomMargin(heading ? 3 : 6);
      // Headings and ragged blocks stay ragged; running text is justified.
      format.setAlignment(heading || text.Ragged ? Qt::AlignLeft : Qt::AlignJustify);
      QTextCursor cursor(block);
      // Merging keeps the bold, italic and subscripts that the HTML set in the block.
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
    // Text without a colour of its own in the HTML is drawn in this ink.
    context.palette.setColor(QPalette::Text, Ink);
    painter.save();
    // The layout draws from its own origin, so the painter is moved to the column's left edge and
    // the block's top.
    painter.translate(Left, top);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    // The block's bottom plus a 4-pixel space before the next block.
    return top + document.size().height() + 4;
  }

  qreal DrawEquations(QPainter& painter, qreal top, const std::vector<Equation>& equations) const {
    constexpr qreal padding = 9;
    qreal leftWidth = 0;
    qreal rightWidth = 0;
    // Every line below adds its height and a line gap; starting at −LineGap cancels the last
    // line's gap, so with one line of ascent 20 and descent 8 the box is 18 − 9 + 28 + 9 = 46
    // pixels high.
    qreal height = 2 * padding - LineGap;
    for (const Equation& equation : equations) {
      leftWidth = std::max(leftWidth, equation.Left->Width);
      rightWidth = std::max(rightWidth, equation.Right->Width);
      height += std::max(equation.Left->Ascent, equation.Right->Ascent) +
                std::max(equation.Left->Descent, equation.Right->Descent) + LineGap;
    }
    const qreal width = leftWidth + Equals->Width + rightWidth;
    // The check leaves the padding on both sides.
    Require(width + 2 * padding <= Width, QStringLiteral("equations wider than their column"));
    painter.fillRect(QRectF(Left, top, Width, height), FormulaTint);
    painter.fillRect(QRectF(Left, top, 3, height), Slate);
    painter.setPen(Ink);
    // The lines together are centred in the column; left sides end at the equals column and right
    // sides start after the sign.
    const qreal equalsColumn = Left + (Width - width) / 2 + leftWidth;
    qreal y = top + padding;
    for (const Equation& equation : equations) {
      // Each line's baseline is set below its taller side, so lines of different heights do not
      // overlap.
      const qreal baseline = y + std::max(equation.Left->Ascent, equation.Right->Ascent);
      equation.Left->Draw(painter, {equalsColumn - equation.Left->Width, baseline});
      Equals->Draw(painter, {equalsColumn, baseline});
      equation.Right->Draw(painter, {equalsColumn + Equals->Width, baseline});
      y = baseline + std::max(equation.Left->Descent, equation.Right->Descent) + LineGap;
    }
    // The tinted box's height plus a 10-pixel space after it.
    return top + height + 10;
  }

  qreal Left;
  qreal Width;
  Math Equals;
  qreal LineGap;
};

}  // namespace

void DrawInformation(QPainter& painter) {
  painter.fillRect(QRect(0, 0, PageWidth, PageHeight), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // The band, a slate line running along either edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Slate);
  // Two slate lines, 4 pixels thick, lie 5 pixels outside the grey band's upper and lower edges.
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
      InformationPage::tr("Bahnen positiver Ionen im Spiralor – mit relativistischer Massenzunahme");
  painter.setFont(subtitle);
  const qreal straplineWidth = QFontMetricsF(subtitle).horizontalAdvance(strapline);
  // The strapline ends at the right margin whatever its length in the language loaded.
  painter.drawText(QPointF(PageWidth - margin - straplineWidth, 54), strapline);
  painter.fillRect(QRectF(margin, 70, PageWidth - 2 * margin, 2), Slate);

  constexpr qreal gutter = 40;
  constexpr qreal columnsTop = 88;
  // The two columns share the width inside the margins, less the gutter between them.
  const qreal columnWidth = (PageWidth - 2 * margin - gutter) / 2;
  const Typesetter t(20);
  const Column left(margin, columnWidth, t);
  const Column right(margin + columnWidth + gutter, columnWidth, t);

  std::vector<Block> leftBlocks;
  leftBlocks.push_back(Text(InformationPage::tr(
      "<h2>Worum es geht</h2>"
      "<p>Das Programm simuliert die Bahnen positiver Ionen im Spiralor und berücksichtigt dabei die relativistische "
      "Massen&shy;zunahme. Ein Magnetfeld <i>B</i> senkrecht zur Bildebene hält die Ionen auf Kreis&shy;bahnen, und "
      "bei jedem Durchgang durch den Spalt zwischen den beiden D-förmigen Elektroden, den Duanten, beschleunigt sie "
      "die Wechsel&shy;spannung <i>U</i>.</p>"
      "<h2>Das klassische Spiralor</h2>"
      "<p>Ladung <i>q</i> und Masse <i>m</i> kreisen im Feld mit der Kreisfrequenz</p>")));
  leftBlocks.push_back(Display(RevolutionFrequency(t)));
  // The %1 in the text takes the constant-frequency machine's button name.
  leftBlocks.push_back(Text(
      InformationPage::tr(
          "<p>Sie hängt nicht vom Bahnradius ab, solange die Masse konstant bleibt. Mit der Geschwindig&shy;keit "
          "wächst aber die Masse, und die Umlauf&shy;frequenz sinkt: Bei fester Frequenz gerät das klassische "
          "Spiralor außer Takt, die Teilchen kommen immer später zum Spalt und werden gebremst. In der Betriebsart "
          "„%1“ geschieht das ab etwa 15 bis 20&nbsp;% der Licht&shy;geschwindig&shy;keit.</p><h2>Hinweise zur "
          "Simulation</h2><ul><li>Die Kammer hat einen Durchmesser von 1&nbsp;m.</li><li>Reale Anlagen arbeiten mit "
          "etwa 200 bis 400&nbsp;kV und bis etwa 2&nbsp;T. Die Simulation erlaubt höhere Werte, damit auf dem "
          "Bildschirm wenige, deutlich getrennte Bahnen entstehen.</li>"
          "<li>Die Bewegungs&shy;gleichungen werden mit dem Runge-Kutta-Verfahren vierter Ordnung gelöst.</li></ul>")
          .arg(ModeName(FrequencyMode::Constant))));

  // The keys, in small print under the left column, ragged, where the band
  // has not yet risen.
  leftBlocks.push_back(RaggedText(InformationPage::tr(
      "<p style=\"font-size:12px\"><b>Tastatur:</b> Strg&nbsp;+&nbsp;Plus&nbsp;/&nbsp;Minus "
      "vergrößert und verkleinert, F11&nbsp;Vollbild, F2&nbsp;Auswertung, Strg&nbsp;+&nbsp;C kopiert das Bild, "
      "Strg&nbsp;+&nbsp;S speichert es</p>")));

  std::vector<Block> rightBlocks;
  rightBlocks.push_back(
      Text(InformationPage::tr("<h2>Auswege</h2>"
                               "<p><b>Ein Feld, das nach außen ansteigt.</b> Wächst das Magnetfeld mit dem Radius "
                               "so wie die Masse, bleibt die Umlauf&shy;frequenz gleich: das isochrone Spiralor der "
                               "Betriebsart „%1“.</p>"
                               "<p><b>Eine Frequenz, die dem Teilchen folgt.</b> In der Betriebsart „%2“ folgt die "
                               "Frequenz der Spannung der sinkenden Umlauf&shy;frequenz, die Spannung am Spalt ihr "
                               "in der Phase:</p>")
               .arg(ModeName(FrequencyMode::Isochronous), ModeName(FrequencyMode::Synchronous))));
  rightBlocks.push_back(Display(FollowingFrequency(t), GapVoltage(t)));
  // The %1 in the text takes the modulated machine's button name.
  rightBlocks.push_back(Text(
      InformationPage::tr(
          "<p>mit der Ruhemasse <i>m</i><sub>0</sub>, der Geschwindig&shy;keit <i>v</i>(<i>t</i>), der "
          "Licht&shy;geschwindig&shy;keit <i>c</i> und der Amplitude <i>U</i><sub>0</sub>. Die Frequenz passt nur zu "
          "Teilchen, die gemeinsam umlaufen: Das SynchroSpiralor liefert einen gepulsten Strahl, ein "
          "Teilchen&shy;paket nach dem anderen.</p><p><b>Eine Frequenz nach Programm.</b> Im echten "
          "Synchro&shy;zyklotron, der Betriebsart „%1“, fällt die Frequenz nach Programm. Ionen nahe der synchronen "
          "Phase <i>φ</i><sub>s</sub> bleiben im Takt: Kommt eines zu spät, gewinnt es weniger, wird leichter, "
          "kreist schneller, kommt früher. Es pendelt um <i>φ</i><sub>s</sub>, die übrigen gehen verloren.</p>")
          .arg(ModeName(FrequencyMode::Modulated))));

  // Both columns start at the same height; each returns the bottom of its last block, which the
  // checks below compare with the page and the band.
  const qreal leftBottom = left.Draw(painter, columnsTop, leftBlocks);
  const qreal rightBottom = right.Draw(painter, columnsTop, rightBlocks);
  // The left column must end at least 16 pixels above the bottom of the page.
  Require(leftBottom <= PageHeight - 16, QStringLiteral("left column runs off the page, down to %1").arg(leftBottom));
  // A block's lower right corner is where the band comes closest.
  auto requireAboveBand = [](qreal right, qreal bottom, const char* what) {
    // The outer edge of the slate line above the band at this x; the block must end at least 8
    // pixels above it.
    const qreal bandTopThere = BandUpperEdge() - 9 - BandSlope * right;
    Require(bottom <= bandTopThere - 8, QStringLiteral("%1 runs into the band, down to %2").arg(what).arg(bottom));
  };
  requireAboveBand(margin + columnWidth, leftBottom, "left column");
  requireAboveBand(margin + 2 * columnWidth + gutter, rightBottom, "right column");
}
