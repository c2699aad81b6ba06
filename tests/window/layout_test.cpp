// SPDX-License-Identifier: GPL-3.0-or-later
// The window's composition: every control with its name, parent, place,
// caption, font and colour, what lies over what, the keyboard path to the
// hidden "Null" buttons, and whether every text fits the room it is given.

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <climits>
#include <memory>
#include <utility>

#include "tests/caption_room.h"
#include "window/form_composition.h"
#include "window/picture_box.h"
#include "window/program_style.h"
#include "window/rectangle_shape.h"

namespace {

// Compared in controls() with isVisibleTo(parent), so Shown means shown relative to the parent; a
// control on the hidden SimulationPage is still Shown here.
enum class Start { Shown, Hidden };
// Face::None skips every font check in controls(); Sans and Serif must resolve to the Liberation
// families named there.
enum class Face { None, Sans, Serif };
enum class Weight { Regular, Bold };

// Label25 takes the width of its text.
constexpr int SizedToText = -1;

// One expected control. Name must match exactly one widget anywhere in the window. Kind is
// compared with the exact class name, so a subclass of the expected kind fails. Parent is the
// object name of the direct parent widget. Geometry holds the position relative to that parent and
// the size.
struct ControlRow {
  const char* Name;
  const char* Kind;
  const char* Parent;
  QRect Geometry;
  const char* Text = nullptr;  // nullptr: no caption of its own
  // Hidden relative to its parent, as in isVisibleTo, not whether the control is on screen.
  Start Visibility = Start::Shown;
  // With Face::None, PixelSize and Thickness are not checked either, so rows without a font leave
  // them at their defaults.
  Face Family = Face::None;
  int PixelSize = 0;
  Weight Thickness = Weight::Regular;
};

// Short aliases that keep each row of the table on one line.
constexpr auto Shown = Start::Shown;
constexpr auto Hidden = Start::Hidden;
constexpr auto Sans = Face::Sans;
constexpr auto Serif = Face::Serif;
constexpr auto Regular = Weight::Regular;
constexpr auto Bold = Weight::Bold;

// One row per control; the formatter would spread the longest rows over a line per field.
// clang-format off
const ControlRow Layout[] = {
    {"Shape3", "RectangleShape", "Form1", {0, 0, 1036, 761}},
    {"SimulationPage", "QWidget", "Form1", {0, 0, 1036, 761}, nullptr, Hidden},
    {"PaintBox2", "VoltageGraph", "SimulationPage", {12, 560, 1009, 170}},
    {"Shape5", "RectangleShape", "SimulationPage", {12, 560, 1013, 170}},
    {"Shape6", "RectangleShape", "SimulationPage", {13, 645, 1009, 1}},
    {"Image2", "PictureBox", "SimulationPage", {12, 12, 540, 540}},
    {"PaintBox1", "TrajectoryView", "SimulationPage", {12, 12, 540, 540}},
    {"Panel2", "QFrame", "SimulationPage", {560, 381, 465, 170}},
    {"Panel1", "QFrame", "SimulationPage", {560, 12, 465, 201}},
    {"Panel3", "QFrame", "SimulationPage", {560, 259, 465, 115}},
    {"Panel5", "QFrame", "SimulationPage", {12, 560, 177, 33}},
    {"Panel6", "QFrame", "SimulationPage", {560, 208, 465, 44}},
    {"Panel7", "QFrame", "SimulationPage", {560, 12, 465, 365}, nullptr, Hidden},
    {"Panel8", "QFrame", "SimulationPage", {192, 88, 26, 26}},
    {"Panel9", "QFrame", "SimulationPage", {344, 88, 26, 26}},
    {"Panel10", "QFrame", "SimulationPage", {192, 88, 26, 26}, nullptr, Hidden},
    {"Panel11", "QFrame", "SimulationPage", {344, 88, 26, 26}, nullptr, Hidden},
    {"Panel12", "QFrame", "SimulationPage", {464, 472, 62, 62}},
    {"Panel13", "QFrame", "SimulationPage", {384, 24, 161, 20}},
    {"Panel4", "QFrame", "Form1", {0, 8, 1041, 761}},

    {"Label9", "QLabel", "Panel1", {16, 14, 205, 16}, "Beschleunigungsspannung U ", Shown, Sans, 13, Bold},
    {"Label22", "QLabel", "Panel1", {216, 22, 8, 13}, "a", Shown, Sans, 11, Bold},
    {"ScrollBar2", "QScrollBar", "Panel1", {16, 36, 313, 12}},
    {"Edit2", "QLineEdit", "Panel1", {344, 30, 57, 24}, nullptr, Shown, Sans, 13, Bold},
    {"Label7", "QLabel", "Panel1", {408, 36, 20, 16}, "KV", Shown, Sans, 13, Bold},
    {"Label10", "QLabel", "Panel1", {16, 70, 92, 16}, "Magnetfeld B", Shown, Sans, 13, Bold},
    {"ScrollBar3", "QScrollBar", "Panel1", {16, 92, 313, 12}},
    {"Edit3", "QLineEdit", "Panel1", {344, 86, 57, 24}, nullptr, Shown, Sans, 13, Bold},
    {"Label8", "QLabel", "Panel1", {408, 92, 41, 16}, "Tesla", Shown, Sans, 13, Bold},
    {"Button1", "QPushButton", "Panel1", {704, 60, 73, 20}, "Null", Shown, Sans, 13, Bold},
    {"Button3", "QPushButton", "Panel1", {704, 100, 73, 20}, "Null", Shown, Sans, 13, Bold},
    {"Label6", "QLabel", "Panel1", {16, 118, 69, 16}, "Frequenz:", Shown, Sans, 13, Bold},
    {"RadioButton4", "QRadioButton", "Panel1", {104, 118, 233, 17}, "konstant   ( klassisches Spiralor )", Shown,
     Sans, 13, Regular},
    {"RadioButton5", "QRadioButton", "Panel1", {104, 137, 201, 17}, "synchron  ( SynchroSpiralor )", Shown, Sans,
     13, Regular},
    {"RadioButton6", "QRadioButton", "Panel1", {104, 156, 233, 17}, "isochron  ( Feld steigt nach außen )", Shown,
     Sans, 13, Regular},
    {"RadioButton7", "QRadioButton", "Panel1", {104, 175, 257, 17}, "moduliert ( Frequenz nach Programm )", Shown,
     Sans, 13, Regular},

    {"RadioButton1", "QRadioButton", "Panel6", {16, 14, 113, 17}, "Protonen", Shown, Sans, 13, Bold},
    {"RadioButton3", "QRadioButton", "Panel6", {116, 14, 113, 17}, "Deuteronen", Shown, Sans, 13, Bold},
    {"RadioButton2", "QRadioButton", "Panel6", {232, 14, 219, 17}, "Helium-Kerne (Alphateilchen)", Shown, Sans, 13,
     Bold},

    {"Button6", "QPushButton", "Panel3", {16, 18, 72, 25}, "START", Shown, Sans, 13, Bold},
    {"Button7", "QPushButton", "Panel3", {106, 18, 72, 25}, "Pause", Shown, Sans, 13, Bold},
    {"Button5", "QPushButton", "Panel3", {106, 18, 72, 25}, "Weiter", Hidden, Sans, 13, Bold},
    {"Button12", "QPushButton", "Panel3", {196, 18, 72, 25}, "Löschen", Shown, Sans, 13, Bold},
    {"Button4", "QPushButton", "Panel3", {286, 18, 72, 25}, "Info", Shown, Sans, 13, Bold},
    {"Button2", "QPushButton", "Panel3", {376, 18, 72, 25}, "Ende", Shown, Sans, 16, Bold},
    {"Label5", "QLabel", "Panel3", {16, 62, 86, 16}, "Simulations-", Shown, Sans, 13, Bold},
    {"Label28", "QLabel", "Panel3", {16, 78, 112, 16}, "geschwindigkeit", Shown, Sans, 13, Bold},
    {"ScrollBar1", "QScrollBar", "Panel3", {136, 72, 220, 12}},
    {"Button11", "QPushButton", "Panel3", {376, 69, 72, 22}, "Konstanten", Shown, Sans, 11, Bold},

    {"Label15", "QLabel", "Panel2", {16, 18, 114, 16}, "Geschwindigkeit", Shown, Sans, 13, Bold},
    {"Edit1", "QLineEdit", "Panel2", {144, 14, 49, 20}, nullptr, Shown, Sans, 13, Bold},
    {"Label23", "QLabel", "Panel2", {200, 18, 17, 16}, "10", Shown, Sans, 13, Bold},
    {"Label24", "QLabel", "Panel2", {217, 11, 6, 14}, "8", Shown, Serif, 11, Regular},
    {"Label16", "QLabel", "Panel2", {226, 18, 26, 16}, "m/s", Shown, Sans, 13, Bold},
    {"Label11", "QLabel", "Panel2", {360, 18, 22, 16}, "v/c", Shown, Sans, 13, Bold},
    {"Edit7", "QLineEdit", "Panel2", {396, 16, 49, 22}, nullptr, Shown, Sans, 13, Bold},
    {"Label26", "QLabel", "Panel2", {16, 58, 79, 16}, "Bahnradius", Shown, Sans, 13, Bold},
    {"Edit8", "QLineEdit", "Panel2", {144, 54, 49, 22}, nullptr, Shown, Sans, 13, Bold},
    {"Label27", "QLabel", "Panel2", {200, 58, 13, 16}, "m", Shown, Sans, 13, Bold},
    {"Label30", "QLabel", "Panel2", {304, 66, 83, 16}, "kin. Energie", Shown, Sans, 13, Bold},
    {"Label31", "QLabel", "Panel2", {304, 82, 42, 16}, "(MeV)", Shown, Sans, 13, Bold},
    {"Edit9", "QLineEdit", "Panel2", {396, 72, 49, 22}, nullptr, Shown, Sans, 13, Bold},
    {"Label20", "QLabel", "Panel2", {16, 98, 124, 16}, "Spiralorfrequenz", Shown, Sans, 13, Bold},
    {"Edit6", "QLineEdit", "Panel2", {144, 94, 49, 20}, nullptr, Shown, Sans, 13, Bold},
    {"Label21", "QLabel", "Panel2", {200, 98, 31, 16}, "MHz", Shown, Sans, 13, Bold},
    {"Label12", "QLabel", "Panel2", {304, 122, 42, 16}, "Spalt-", Shown, Sans, 13, Bold},
    {"Label13", "QLabel", "Panel2", {304, 138, 83, 16}, "durchgänge", Shown, Sans, 13, Bold},
    {"Edit4", "QLineEdit", "Panel2", {396, 128, 49, 22}, nullptr, Shown, Sans, 13, Bold},
    {"Label18", "QLabel", "Panel2", {16, 138, 78, 16}, "Gesamtzeit", Shown, Sans, 13, Bold},
    {"Edit5", "QLineEdit", "Panel2", {144, 134, 49, 20}, nullptr, Shown, Sans, 13, Bold},
    {"Label19", "QLabel", "Panel2", {200, 138, 68, 16}, "Mikrosek.", Shown, Sans, 13, Bold},

    {"Label17", "QLabel", "Panel5", {8, 8, 162, 16}, "Beschleunigungsspannung", Shown, Sans, 13, Regular},
    {"Label29", "QLabel", "Panel13", {-1, 0, 82, 20}, "Frequenz:", Shown, Sans, 16, Bold},
    {"Label25", "QLabel", "Panel13", {80, 0, SizedToText, 20}, " konstant ", Shown, Sans, 16, Bold},

    {"Image1", "PictureBox", "Panel7", {18, 24, 430, 282}},
    {"Button10", "QPushButton", "Panel7", {335, 324, 113, 25}, "Schließen", Shown, Sans, 13, Bold},
    {"Image5", "PictureBox", "Panel4", {44, 16, 952, 728}},
    {"Button8", "QPushButton", "Panel4", {664, 712, 177, 30}, "Zur Simulation", Shown, Sans, 16, Bold},
    {"Image3", "PictureBox", "Panel8", {0, 0, 26, 26}},
    {"Image4", "PictureBox", "Panel9", {0, 0, 26, 26}},
    {"Image7", "PictureBox", "Panel10", {0, 0, 26, 26}},
    {"Image8", "PictureBox", "Panel11", {0, 0, 26, 26}},
    {"Image9", "PictureBox", "Panel12", {0, 0, 62, 62}},
};
// clang-format on

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A control of the window by the name the layout gives it.
template <typename Control = QWidget>
Control* Find(const QWidget& window, const QString& name) {
  // findChild searches the whole tree, not just direct children, and Control also fixes the kind.
  // qFatal aborts the whole test program, so a wrong name stops every test instead of failing one,
  // and callers never receive null.
  auto* control = window.findChild<Control*>(name);
  if (!control) qFatal("the window has no %s of the kind asked for", qPrintable(name));
  return control;
}

// True for the container itself and for anything below it, so a childAt hit on a cover's own
// button or picture counts as the cover.
bool Within(const QWidget* widget, const QWidget* container) {
  return widget == container || container->isAncestorOf(widget);
}

// QLineEdit keeps two pixels between its contents and the text, and scrolls
// the text unless it fits with one pixel for the cursor besides.
constexpr int LineEditTextMargin = 2;
// Added to the text's advance in readoutTextsFit before it is compared with the width of the text
// area.
constexpr int LineEditCursorAllowance = 2;

// Builds the style option the line edit paints with and asks the style for the contents rectangle.
// It then removes the edit's text margins and LineEditTextMargin on each side. The result is the
// room the text has before it would scroll. For example, contents 49 pixels wide with no text
// margins leave 45.
QRect LineEditTextArea(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  // The frame width counts only for framed edits. Per readouts_data, only Edit2 and Edit3 have a
  // frame, so the frameless readouts keep their full width.
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  // Only the left and right sides shrink; the height stays at the contents height, which
  // readoutTextsFit compares with the font's line height.
  return contents.marginsRemoved(edit->textMargins()).adjusted(LineEditTextMargin, 0, -LineEditTextMargin, 0);
}

}  // namespace

// One FormComposition, built once and never shown, serves the data-driven checks at the designed
// scale. Tests that show, hide, resize, rescale or click build a form of their own, so the shared
// one keeps its starting state for the others.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // The program style is set before the form is composed, so fonts, metrics and style rectangles
  // are measured as the program shows them.
  void initTestCase();

  void controls_data();
  void controls();
  void everyControlIsInTheTable();
  void window();
  void controlsKeepTheirPlacesWhenResized();

  void panels_data();
  void panels();
  void colours_data();
  void colours();
  void shapes_data();
  void shapes();
  void pictures_data();
  void pictures();
  void sliders_data();
  void sliders();
  void readouts_data();
  void readouts();
  void accessibleNames_data();
  void accessibleNames();

  void panelsLieOverEveryOtherControl();
  void settingsLieClearOfTheParticlePanel_data();
  void settingsLieClearOfTheParticlePanel();
  void stacking_data();
  void stacking();
  void informationPageCoversTheLayout();
  void constantsOverlayCoversSettingsParticleAndRunPanels();
  void pauseAndResumeShareOnePlace();
  void radioButtonGroupsAreIndependent();
  void shrunkIndicatorsReadCheckedOrNot_data();
  void shrunkIndicatorsReadCheckedOrNot();
  void nullButtonsAreUnseenTabStopsPressedBySpace();

  void captionsFit_data();
  void captionsFit();
  void readoutTextsFit_data();
  void readoutTextsFit();
  void indexFollowsItsSymbol_data();
  void indexFollowsItsSymbol();

 private:
  std::unique_ptr<FormComposition> Form;
};

void LayoutTest::initTestCase() {
  UseProgramStyle();
  Form = std::make_unique<FormComposition>();
}

// One row per table entry, named after the control, which carries the entry's index into Layout.
void LayoutTest::controls_data() {
  QTest::addColumn<int>("row");
  for (int row = 0; row < int(std::size(Layout)); ++row) QTest::newRow(Layout[row].Name) << row;
}

void LayoutTest::controls() {
  QFETCH(int, row);
  const ControlRow& expected = Layout[row];
  // Counting all matches makes any duplicate object name anywhere in the window fail here.
  const QList<QWidget*> matches = Form->findChildren<QWidget*>(QLatin1String(expected.Name));
  QCOMPARE(matches.size(), 1);
  const QWidget* widget = matches.front();

  QCOMPARE(widget->metaObject()->className(), expected.Kind);
  QCOMPARE(widget->parentWidget()->objectName(), QLatin1String(expected.Parent));
  // Position and height are compared apart from the width, because a SizedToText width is derived
  // instead of fixed.
  QCOMPARE(widget->pos(), expected.Geometry.topLeft());
  QCOMPARE(widget->height(), expected.Geometry.height());
  // For Label25 the width must equal the advance of its caption " konstant ", spaces included, in
  // the label's own font.
  if (expected.Geometry.width() == SizedToText)
    QCOMPARE(widget->width(), widget->fontMetrics().horizontalAdvance(Caption(widget)));
  else
    QCOMPARE(widget->width(), expected.Geometry.width());
  // Rows with a nullptr text skip this comparison; their captions are neither checked here nor in
  // captionsFit.
  if (expected.Text) QCOMPARE(Caption(widget), Text(expected.Text));
  QCOMPARE(widget->isVisibleTo(widget->parentWidget()), expected.Visibility == Shown);

  if (expected.Family != Face::None) {
    // QFontInfo reports the family actually resolved, so a missing font fails here even when the
    // requested family is right.
    QCOMPARE(QFontInfo(widget->font()).family(),
             QString(expected.Family == Sans ? "Liberation Sans" : "Liberation Serif"));
    QCOMPARE(widget->font().pixelSize(), expected.PixelSize);
    QCOMPARE(widget->font().bold(), expected.Thickness == Bold);
  }
}

// The reverse of controls(): every named widget must have a row. Together the two make table and
// window match one to one. Unnamed widgets and Qt's own qt_-prefixed helpers are left out.
void LayoutTest::everyControlIsInTheTable() {
  QSet<QString> listed;
  for (const ControlRow& row : Layout) listed.insert(QLatin1String(row.Name));
  QSet<QString> present;
  for (const QWidget* widget : Form->findChildren<QWidget*>())
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
      present.insert(widget->objectName());
  QCOMPARE(present, listed);
}

// The window is larger than the 1036 by 761 layout, so the dark grey window colour shows to its
// right and below it.
void LayoutTest::window() {
  QCOMPARE(Form->objectName(), "Form1");
  QCOMPARE(Form->windowTitle(), "  SynchroSpiralor");
  QCOMPARE(Form->palette().color(QPalette::Window), QColor(65, 65, 65));
  QCOMPARE(Form->pos(), QPoint(354, 55));
  QCOMPARE(Form->size(), QSize(1134, 920));
  QVERIFY(!Form->windowIcon().pixmap(32, 32).isNull());
  // Checks the style that UseProgramStyle in initTestCase installed.
  QCOMPARE(qApp->style()->name().toLower(), "fusion");
}

// The controls have fixed places; beyond the layout lies the window colour.
void LayoutTest::controlsKeepTheirPlacesWhenResized() {
  // A form of its own, because it is shown and resized. The information page is hidden so the
  // simulation page's controls are the ones drawn.
  FormComposition form;
  Find(form, "Panel4")->hide();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QList<QRect> before;
  const QList<QWidget*> controls = form.findChildren<QWidget*>();
  // The list is read once and reused after the resize, so each index refers to the same widget in
  // both passes.
  for (const QWidget* widget : controls) before << widget->geometry();

  form.resize(1600, 1200);
  // Lets the resize and its events be processed before the geometries are read again.
  QTest::qWait(0);
  for (qsizetype i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->geometry(), before[i]);
  const QImage shown = form.grab().toImage();
  // (1300, 1000) lies beyond both the layout and the original window size, and (1100, 400) lies
  // right of the 1036-wide layout within the original width. Both must show the window colour and
  // no control.
  QCOMPARE(shown.pixelColor(1300, 1000), QColor(65, 65, 65));
  QCOMPARE(shown.pixelColor(1100, 400), QColor(65, 65, 65));
}

// Every panel has the raised one-pixel bevel and fills itself with its colour.
void LayoutTest::panels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QColor>("colour");
  const QColor darkGrey(65, 65, 65);
  const QColor defaultPanel(240, 240, 240);
  for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6"})
    QTest::newRow(name) << QString(name) << darkGrey;
  // The constants overlay is black; the small picture panels keep a light grey.
  QTest::newRow("Panel7") << QString("Panel7") << QColor(Qt::black);
  for (const char* name : {"Panel8", "Panel9", "Panel10", "Panel11", "Panel12"})
    QTest::newRow(name) << QString(name) << defaultPanel;
  // The mode caption's panel in its labels' pale blue, which a short mode
  // word leaves in view.
  QTest::newRow("Panel13") << QString("Panel13") << QColor(206, 214, 222);
}

// Raised one-pixel panel frame. autoFillBackground is needed, or the Window colour of the palette
// would not be painted.
void LayoutTest::panels() {
  QFETCH(QString, name);
  QFETCH(QColor, colour);
  const auto* panel = Form->findChild<QFrame*>(name);
  QVERIFY(panel);
  QCOMPARE(panel->frameShape(), QFrame::Panel);
  QCOMPARE(panel->frameShadow(), QFrame::Raised);
  QCOMPARE(panel->lineWidth(), 1);
  QVERIFY(panel->autoFillBackground());
  QCOMPARE(panel->palette().color(QPalette::Window), colour);
}

// Rows are derived from the kinds in Layout. Labels and radio buttons get white text, except the
// two mode-caption labels, which get black text on pale blue. Buttons get black text, and line
// edits black text on white. Other kinds get no row.
void LayoutTest::colours_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QPalette::ColorRole>("role");
  QTest::addColumn<QColor>("colour");
  const QColor white(Qt::white);
  const QColor black(Qt::black);
  const QColor paleBlue(206, 214, 222);
  for (const ControlRow& row : Layout) {
    const QString kind = QLatin1String(row.Kind);
    const QString name = QLatin1String(row.Name);
    if (kind == "QLabel" || kind == "QRadioButton") {
      const bool modeCaption = name == "Label29" || name == "Label25";
      QTest::newRow(row.Name) << name << QPalette::WindowText << (modeCaption ? black : white);
      // The suffix gives the second row of the same control a row name of its own.
      if (modeCaption) QTest::newRow(qPrintable(name + " background")) << name << QPalette::Window << paleBlue;
    } else if (kind == "QPushButton") {
      QTest::newRow(row.Name) << name << QPalette::ButtonText << black;
    } else if (kind == "QLineEdit") {
      QTest::newRow(row.Name) << name << QPalette::Text << black;
      QTest::newRow(qPrintable(name + " background")) << name << QPalette::Base << white;
    }
  }
}

void LayoutTest::colours() {
  QFETCH(QString, name);
  QFETCH(QPalette::ColorRole, role);
  QFETCH(QColor, colour);
  const QWidget* widget = Form->findChild<QWidget*>(name);
  QCOMPARE(widget->palette().color(role), colour);
  // A Window colour only shows when the widget fills its own background, so that is required too.
  if (role == QPalette::Window) QVERIFY(widget->autoFillBackground());
}

// Checked on the pixels: a thick outline lies inside the bounds, and a
// shape one pixel high shows only its outline colour.
void LayoutTest::shapes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QColor>("fill");
  QTest::addColumn<QColor>("outline");
  QTest::addColumn<int>("width");
  QTest::newRow("Shape3 backdrop") << "Shape3" << QColor(53, 104, 104) << QColor(Qt::white) << 4;
  QTest::newRow("Shape5 graph") << "Shape5" << QColor(98, 98, 98) << QColor(Qt::white) << 1;
  QTest::newRow("Shape6 zero line") << "Shape6" << QColor(Qt::white) << QColor(Qt::black) << 1;
}

// Compares the shape's properties, then its pixels, since the properties alone would not show
// where the outline is drawn.
void LayoutTest::shapes() {
  QFETCH(QString, name);
  QFETCH(QColor, fill);
  QFETCH(QColor, outline);
  QFETCH(int, width);
  auto* shape = Form->findChild<RectangleShape*>(name);
  QCOMPARE(shape->Fill(), fill);
  QCOMPARE(shape->Outline(), outline);
  QCOMPARE(shape->OutlineWidth(), width);

  const QImage picture = shape->grab().toImage();
  const int right = picture.width() - 1;
  const int bottom = picture.height() - 1;
  // The points are: the top-left corner, the inner edge of the left outline at mid height, the
  // bottom-right corner, the inner edge of the right outline, and the inner edge of the bottom
  // outline. With width 4 this is x = 3 and right - 3, so a thick outline must lie wholly inside
  // the bounds.
  for (const QPoint edge : {QPoint(0, 0), QPoint(width - 1, bottom / 2), QPoint(right, bottom),
                            QPoint(right - width + 1, bottom / 2), QPoint(right / 2, bottom - width + 1)})
    QCOMPARE(picture.pixelColor(edge), outline);
  // The fill shows only if there are rows left between the top and bottom outlines. Shape6 is 1
  // pixel high with width 1, so 1 > 2 fails and its centre must be black. Shape5 is 170 > 2 high,
  // so its centre shows the fill.
  const QColor middle = picture.height() > 2 * width ? fill : outline;
  QCOMPARE(picture.pixelColor(width, bottom / 2), middle);
  QCOMPARE(picture.pixelColor(right / 2, bottom / 2), middle);
}

// Each picture covers its box exactly, at the screen's resolution.
void LayoutTest::pictures_data() {
  QTest::addColumn<QString>("name");
  for (const ControlRow& row : Layout)
    if (QLatin1String(row.Kind) == QLatin1String("PictureBox")) QTest::newRow(row.Name) << QString(row.Name);
}

// A picture whose pixel ratio matches the widget's and whose device-independent size equals the
// box's is drawn unscaled over the whole box.
void LayoutTest::pictures() {
  QFETCH(QString, name);
  const auto* box = Form->findChild<PictureBox*>(name);
  QVERIFY(!box->Picture().isNull());
  QCOMPARE(box->Picture().devicePixelRatio(), box->devicePixelRatioF());
  QCOMPARE(box->Picture().deviceIndependentSize().toSize(), box->size());
}

// Voltage runs from 0 to 2000 and starts at 800. Field runs from 0 to 300 and starts at 150. Pace
// runs from 0 to 1000 and starts at 970, with a page step of 1.
void LayoutTest::sliders_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("largeChange");
  QTest::addColumn<int>("smallChange");
  QTest::newRow("ScrollBar2 voltage") << "ScrollBar2" << 0 << 2000 << 800 << 10 << 1;
  QTest::newRow("ScrollBar3 field") << "ScrollBar3" << 0 << 300 << 150 << 10 << 1;
  QTest::newRow("ScrollBar1 pace") << "ScrollBar1" << 0 << 1000 << 970 << 1 << 1;
}

void LayoutTest::sliders() {
  QFETCH(QString, name);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, position);
  QFETCH(int, largeChange);
  QFETCH(int, smallChange);
  const auto* slider = Form->findChild<QScrollBar*>(name);
  QCOMPARE(slider->orientation(), Qt::Horizontal);
  QCOMPARE(slider->minimum(), minimum);
  QCOMPARE(slider->maximum(), maximum);
  QCOMPARE(slider->value(), position);
  QCOMPARE(slider->pageStep(), largeChange);
  QCOMPARE(slider->singleStep(), smallChange);
  // Sliders must take Tab focus; nullButtonsAreUnseenTabStopsPressedBySpace relies on this for its
  // path.
  QVERIFY(slider->focusPolicy() & Qt::TabFocus);
}

// Only the two edits beside the voltage and field sliders keep a frame; the results panel's
// readouts are frameless.
void LayoutTest::readouts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("sunkenBorder");
  QTest::newRow("Edit2") << "Edit2" << true;
  QTest::newRow("Edit3") << "Edit3" << true;
  for (const char* name : {"Edit1", "Edit7", "Edit8", "Edit9", "Edit6", "Edit4", "Edit5"})
    QTest::newRow(name) << QString(name) << false;
}

void LayoutTest::readouts() {
  QFETCH(QString, name);
  QFETCH(bool, sunkenBorder);
  const auto* edit = Form->findChild<QLineEdit*>(name);
  QVERIFY(edit->isReadOnly());
  QCOMPARE(edit->hasFrame(), sunkenBorder);
  // Readouts are read-only and out of the Tab order, so the keyboard walks from slider to slider
  // without stopping on them.
  QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
}

// The names a screen reader announces. For the readouts this is the caption joined with its unit;
// for the mode buttons it is their own caption.
void LayoutTest::accessibleNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("spoken");
  const std::pair<const char*, const char*> names[] = {
      {"ScrollBar2", "Beschleunigungsspannung (kV)"},
      {"Edit2", "Beschleunigungsspannung (kV)"},
      {"ScrollBar3", "Magnetfeld (Tesla)"},
      {"Edit3", "Magnetfeld (Tesla)"},
      {"Button1", "Null (Spannung)"},
      {"Button3", "Null (Magnetfeld)"},
      {"ScrollBar1", "Simulationsgeschwindigkeit"},
      {"Edit1", "Geschwindigkeit (10⁸ m/s)"},
      {"Edit7", "v/c"},
      {"Edit8", "Bahnradius (m)"},
      {"Edit9", "Kinetische Energie (MeV)"},
      {"Edit6", "Spiralorfrequenz (MHz)"},
      {"Edit4", "Spaltdurchgänge"},
      {"Edit5", "Gesamtzeit (Mikrosekunden)"},
      {"Button6", "START"},
      {"Button11", "Konstanten"},
      {"RadioButton5", "synchron  ( SynchroSpiralor )"},
      {"RadioButton6", "isochron  ( Feld steigt nach außen )"},
      {"RadioButton7", "moduliert ( Frequenz nach Programm )"},
  };
  // Passed through Text so the non-ASCII characters are read as UTF-8.
  for (const auto& [name, spoken] : names) QTest::newRow(name) << QString(name) << Text(spoken);
}

void LayoutTest::accessibleNames() {
  QFETCH(QString, name);
  QFETCH(QString, spoken);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Form->findChild<QWidget*>(name));
  QVERIFY(accessible);
  QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

// Among the simulation page's children, the list order is the stacking order, the last on top. The
// exact-class test counts only plain QFrame panels; QLabel and QLineEdit also derive from QFrame
// and count as other controls. Children that are not widgets are skipped.
void LayoutTest::panelsLieOverEveryOtherControl() {
  int highestOther = -1;
  int lowestPanel = INT_MAX;
  const QObjectList& children = Form->findChild<QWidget*>("SimulationPage")->children();
  for (int i = 0; i < children.size(); ++i) {
    const auto* widget = qobject_cast<const QWidget*>(children[i]);
    if (!widget) continue;
    if (qobject_cast<const QFrame*>(widget) && widget->metaObject() == &QFrame::staticMetaObject)
      lowestPanel = qMin(lowestPanel, i);
    else
      highestOther = qMax(highestOther, i);
  }
  // Guards against a pass with nothing to compare, if the page held only panels.
  QVERIFY(highestOther >= 0);
  QVERIFY(lowestPanel > highestOther);
}

// The particle panel lies over the bottom of the settings panel; what the
// settings panel shows stays clear of it at every size, so that no
// caption or indicator is cut.
void LayoutTest::settingsLieClearOfTheParticlePanel_data() {
  // Scales below and above the designed size, besides the designed size itself.
  QTest::addColumn<double>("factor");
  for (const double factor : {1.0, 0.62, 1.4, 2.0}) QTest::newRow(qPrintable(QString::number(factor))) << factor;
}

void LayoutTest::settingsLieClearOfTheParticlePanel() {
  QFETCH(double, factor);
  FormComposition form;
  form.SetLayoutScale(factor);
  const QWidget* settings = Find(form, "Panel1");
  const QWidget* particles = Find(form, "Panel6");
  // Only direct children; controls inside nested widgets move with their parent.
  for (const QWidget* control : settings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The "Null" buttons lie beyond the panel, where nobody sees them.
    if (control->x() >= settings->width()) continue;
    // The control's rectangle is mapped into form coordinates. The particle panel's geometry is
    // relative to SimulationPage, which the table places at the form's origin.
    const QRect shown(control->mapTo(&form, QPoint(0, 0)), control->size());
    QVERIFY2(!shown.intersects(particles->geometry()), qPrintable(control->objectName()));
  }
}

// Siblings stack in the order of the window's children, the last on top.
void LayoutTest::stacking_data() {
  QTest::addColumn<QString>("lower");
  QTest::addColumn<QString>("upper");
  // Each pair names siblings, the first of which must lie under the second.
  const std::pair<const char*, const char*> pairs[] = {
      {"Shape3", "SimulationPage"}, {"SimulationPage", "Panel4"},
      {"Shape5", "Shape6"},         {"Shape5", "PaintBox2"},
      {"Shape6", "PaintBox2"},      {"PaintBox2", "Panel5"},
      {"Image2", "PaintBox1"},      {"Panel8", "Panel10"},
      {"Panel9", "Panel11"},        {"Panel1", "Panel7"},
      {"Panel6", "Panel7"},         {"Panel3", "Panel7"},
      {"Label29", "Label25"},       {"Label9", "Label22"},
      {"Button7", "Button5"},       {"RadioButton1", "RadioButton3"},
  };
  // Row names read as "lower under upper".
  for (const auto& [lower, upper] : pairs)
    QTest::newRow(qPrintable(QStringLiteral("%1 under %2").arg(lower, upper))) << QString(lower) << QString(upper);
}

void LayoutTest::stacking() {
  QFETCH(QString, lower);
  QFETCH(QString, upper);
  const QWidget* below = Form->findChild<QWidget*>(lower);
  const QWidget* above = Form->findChild<QWidget*>(upper);
  // Stacking order is only defined among siblings, so both must share one parent before their
  // indices are compared.
  QCOMPARE(below->parentWidget(), above->parentWidget());
  const QObjectList& siblings = below->parentWidget()->children();
  QVERIFY(siblings.indexOf(below) < siblings.indexOf(above));
}

// At start only the information page shows, with a strip of the backdrop
// and its outline above it and the window colour beyond.
void LayoutTest::informationPageCoversTheLayout() {
  // A form of its own, shown at its starting state, with the information page visible.
  FormComposition form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QWidget* page = Find(form, "Panel4");
  const QWidget* backdrop = Find(form, "Shape3");
  for (const QObject* child : Find(form, "SimulationPage")->children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (!widget) continue;
    // SimulationPage sits at the form's origin, so its children's geometries are in form
    // coordinates, as is the page's.
    QVERIFY2(page->geometry().contains(widget->geometry()), qPrintable(widget->objectName()));
    // The control at each child's centre must belong to the page, which means the page is on top
    // there.
    QVERIFY2(Within(form.childAt(widget->geometry().center()), page), qPrintable(widget->objectName()));
  }
  // The page starts at y = 8, so rows 0 to 7 hit the backdrop and row 8 the page. At x = 1100 the
  // page (1041 wide) and the backdrop (1036 wide) both end, and no child is hit.
  QCOMPARE(form.childAt(500, 2), backdrop);
  QCOMPARE(form.childAt(500, 7), backdrop);
  QVERIFY(Within(form.childAt(500, 8), page));
  QCOMPARE(form.childAt(1100, 100), nullptr);

  const QImage shown = form.grab().toImage();
  // The backdrop's outline is 4 pixels wide, so row 1 shows the white outline and row 6 the fill
  // below it.
  QCOMPARE(shown.pixelColor(500, 1), QColor(Qt::white));
  QCOMPARE(shown.pixelColor(500, 6), QColor(53, 104, 104));
}

// The overlay spans y 12 to 377. Panel1 ends at 213, Panel6 at 252 and Panel3 at 374, so all lie
// inside it. Panel2 starts at 381, clear of it.
void LayoutTest::constantsOverlayCoversSettingsParticleAndRunPanels() {
  FormComposition form;
  QWidget* overlay = Find(form, "Panel7");
  const QWidget* readoutPanel = Find(form, "Panel2");
  // The information page is hidden, or it would cover everything. The overlay starts hidden, so it
  // is shown explicitly.
  Find(form, "Panel4")->hide();
  overlay->show();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  for (const QWidget* covered : {Find(form, "Panel1"), Find(form, "Panel6"), Find(form, "Panel3")}) {
    const QRect area = covered->geometry();
    QVERIFY2(overlay->geometry().contains(area), qPrintable(covered->objectName()));
    // Three points per panel, so the overlay must be on top at each of them and not merely contain
    // the panel's rectangle.
    for (const QPoint point : {area.topLeft(), area.center(), area.bottomRight()})
      QVERIFY2(Within(form.childAt(point), overlay), qPrintable(covered->objectName()));
  }
  QVERIFY(!overlay->geometry().intersects(readoutPanel->geometry()));
  const QRect readouts = readoutPanel->geometry();
  for (const QPoint point : {readouts.topLeft(), readouts.center(), readouts.bottomRight()})
    QVERIFY(Within(form.childAt(point), readoutPanel));
}

void LayoutTest::pauseAndResumeShareOnePlace() {
  const QWidget* weiter = Find(*Form, "Button5");
  const QWidget* pause = Find(*Form, "Button7");
  const QWidget* runPanel = Find(*Form, "Panel3");
  QCOMPARE(weiter->geometry(), pause->geometry());
  // Comparing the two booleans with != requires exactly one of the two to be visible.
  QVERIFY(weiter->isVisibleTo(runPanel) != pause->isVisibleTo(runPanel));
}

// Panel6 chooses the particle and Panel1 the frequency mode; choosing in one
// leaves the other's choice alone.
void LayoutTest::radioButtonGroupsAreIndependent() {
  FormComposition form;
  // Each call looks the button up again, and Find stops the program if the name or kind is wrong.
  auto checked = [&form](const char* name) { return Find<QRadioButton>(form, name)->isChecked(); };
  QVERIFY(checked("RadioButton1"));
  QVERIFY(checked("RadioButton4"));
  QVERIFY(!checked("RadioButton2") && !checked("RadioButton3") && !checked("RadioButton5") &&
          !checked("RadioButton6") && !checked("RadioButton7"));

  // A particle choice; the mode choice RadioButton4 must stay checked.
  Find<QRadioButton>(form, "RadioButton2")->click();
  QVERIFY(checked("RadioButton2"));
  QVERIFY(!checked("RadioButton1") && !checked("RadioButton3"));
  QVERIFY(checked("RadioButton4"));

  // A mode choice; the particle choice RadioButton2 must survive it.
  Find<QRadioButton>(form, "RadioButton5")->click();
  QVERIFY(checked("RadioButton5"));
  QVERIFY(!checked("RadioButton4"));
  QVERIFY(checked("RadioButton2"));

  // The third and fourth modes are of the same group.
  Find<QRadioButton>(form, "RadioButton6")->click();
  QVERIFY(checked("RadioButton6"));
  QVERIFY(!checked("RadioButton4") && !checked("RadioButton5"));
  Find<QRadioButton>(form, "RadioButton7")->click();
  QVERIFY(checked("RadioButton7"));
  QVERIFY(!checked("RadioButton4") && !checked("RadioButton5") && !checked("RadioButton6"));
  QVERIFY(checked("RadioButton2"));
}

void LayoutTest::shrunkIndicatorsReadCheckedOrNot_data() {
  QTest::addColumn<double>("factor");
  // The smallest zoom step, beside the analysis on a 1024 x 768 screen, and
  // the steps below the designed size.
  for (const double factor : {0.5, 0.52, 0.67, 0.75, 0.8, 0.9}) {
    // Row names such as "52 %", from the factor rounded to a whole percentage.
    QTest::addRow("%d %%", qRound(factor * 100)) << factor;
  }
}

// Drawn smaller than designed, on the panels' dark grey, the checked
// button's indicator is lit at its centre and the others' are not: a light
// dot on the dark panel reads as chosen.
void LayoutTest::shrunkIndicatorsReadCheckedOrNot() {
  QFETCH(double, factor);
  FormComposition form;
  form.SetLayoutScale(factor, {});
  // Asks the style where the indicator lies inside the button, grabs the button as painted, and
  // returns the lightness (0 to 255) of the pixel at the indicator's centre.
  const auto centreLightness = [](QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    const QImage drawn = button->grab().toImage();
    return QColor(drawn.pixel(indicator.center())).lightness();
  };
  // The first of each pair is the group's default choice, which radioButtonGroupsAreIndependent
  // confirms; the second is a sibling left unchecked.
  for (const auto& [checked, unchecked] :
       {std::pair{"RadioButton4", "RadioButton5"}, {"RadioButton1", "RadioButton2"}}) {
    QVERIFY(Find<QRadioButton>(form, checked)->isChecked());
    const int lit = centreLightness(Find<QRadioButton>(form, checked));
    const int unlit = centreLightness(Find<QRadioButton>(form, unchecked));
    // The lit centre must be brighter by more than half the lightness scale. Lit 200 against unlit
    // 60 passes, since 200 > 188; lit 180 against unlit 60 fails.
    QVERIFY2(lit > unlit + 128,
             qPrintable(QStringLiteral("%1: %2, %3: %4").arg(checked).arg(lit).arg(unchecked).arg(unlit)));
  }
}

// The composition has no handlers: only the key path to the buttons is under
// test, not what pressing them starts.
void LayoutTest::nullButtonsAreUnseenTabStopsPressedBySpace() {
  FormComposition form;
  // The information page is hidden, so Tab walks the simulation controls. The window must be
  // active before key events give it focus.
  Find(form, "Panel4")->hide();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  QPushButton* voltageNull = Find<QPushButton>(form, "Button1");
  QPushButton* fieldNull = Find<QPushButton>(form, "Button3");
  for (const QPushButton* button : {voltageNull, fieldNull}) {
    // Visible in Qt's sense but with an empty visible region. At x = 704 they lie beyond Panel1's
    // width of 465, clipped away by their parent.
    QVERIFY(button->isVisible());
    QVERIFY(button->visibleRegion().isEmpty());
  }

  Find<QScrollBar>(form, "ScrollBar2")->setFocus(Qt::TabFocusReason);
  QList<QWidget*> visited{QApplication::focusWidget()};
  // Four presses give five focus widgets. The edits between the sliders are skipped, since
  // readouts take no Tab focus.
  for (int stop = 0; stop < 4; ++stop) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget();
  }
  const QList<QWidget*> expected{Find(form, "ScrollBar2"), Find(form, "ScrollBar3"), Find(form, "RadioButton4"),
                                 voltageNull, fieldNull};
  QCOMPARE(visited, expected);
  // Tab passes the group of mode buttons in one stop; in the tab order they
  // follow one another, the third after the second.
  QCOMPARE(Find(form, "RadioButton4")->nextInFocusChain(), Find(form, "RadioButton5"));
  QCOMPARE(Find(form, "RadioButton5")->nextInFocusChain(), Find(form, "RadioButton6"));
  QCOMPARE(Find(form, "RadioButton6")->nextInFocusChain(), Find(form, "RadioButton7"));
  QCOMPARE(Find(form, "RadioButton7")->nextInFocusChain(), voltageNull);

  // Each button takes focus in turn, and one Space press and release must emit exactly one click.
  for (QPushButton* button : {voltageNull, fieldNull}) {
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(clicks.size(), 1);
  }
}

// One row for each control the table gives a caption.
void LayoutTest::captionsFit_data() {
  QTest::addColumn<QString>("name");
  for (const ControlRow& row : Layout)
    if (row.Text) QTest::newRow(row.Name) << QString(row.Name);
}

// CaptionOverflow returns a message when the caption does not fit its control, and no value when
// it fits; the message becomes the failure text.
void LayoutTest::captionsFit() {
  QFETCH(QString, name);
  const std::optional<QString> overflow = CaptionOverflow(Form->findChild<QWidget*>(name));
  QVERIFY2(!overflow, qPrintable(overflow.value_or(QString())));
}

// The widest readout each field shows over the sliders' whole range.
void LayoutTest::readoutTextsFit_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  // Decimal commas as the readouts show them. Edit1, Edit4, Edit5 and Edit6 each have two texts;
  // the text in the row name keeps the rows apart.
  const std::pair<const char*, const char*> readouts[] = {
      {"Edit2", "2000"},   {"Edit3", "2,99"},   {"Edit1", "2,9979"},  {"Edit1", "        "}, {"Edit7", "0,2335"},
      {"Edit8", "0,501"},  {"Edit9", "107,29"}, {"Edit6", "22,868"},  {"Edit6", "90,478"},   {"Edit4", "143,5"},
      {"Edit4", "1434,5"}, {"Edit5", "99,99"},  {"Edit5", "       "},
  };
  for (const auto& [name, text] : readouts)
    QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(name, text))) << QString(name) << QString(text);
}

// Fractional metrics keep partial pixels; the text's advance plus the allowance must fit the
// width, and the font's line height must fit the height.
void LayoutTest::readoutTextsFit() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  const auto* edit = Form->findChild<QLineEdit*>(name);
  const QRect area = LineEditTextArea(edit);
  const QFontMetricsF metrics(edit->font());
  QVERIFY2(metrics.horizontalAdvance(text) + LineEditCursorAllowance <= area.width(),
           qPrintable(QStringLiteral("needs %1, has %2").arg(metrics.horizontalAdvance(text)).arg(area.width())));
  QVERIFY(metrics.height() <= area.height());
}

void LayoutTest::indexFollowsItsSymbol_data() {
  QTest::addColumn<QString>("symbol");
  QTest::addColumn<QString>("index");
  QTest::newRow("U index a") << QString("Label9") << QString("Label22");
  // Each row pairs a symbol with the small label that must sit after it: U with its index a, and
  // 10 with its exponent 8.
  QTest::newRow("10 exponent 8") << QString("Label23") << QString("Label24");
}

void LayoutTest::indexFollowsItsSymbol() {
  QFETCH(QString, symbol);
  QFETCH(QString, index);
  // IndexMisplaced returns a message when the index label is out of place next to its symbol, and
  // no value otherwise.
  const std::optional<QString> misplaced =
      IndexMisplaced(Form->findChild<QLabel*>(symbol), Form->findChild<QLabel*>(index));
  QVERIFY2(!misplaced, qPrintable(misplaced.value_or(QString())));
}

// Creates the application and runs each private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
