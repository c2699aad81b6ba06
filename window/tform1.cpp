#include "tform1.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>

#include "artwork.h"
#include "covered_controls.h"
#include "form_window_operations.h"
#include "picture_box.h"
#include "rectangle_shape.h"
#include "trajectory_view.h"
#include "voltage_graph.h"
#include "window_fonts.h"

namespace {

constexpr QColor DarkGrey{65, 65, 65};
constexpr QColor Slate{53, 104, 104};
constexpr QColor GraphGrey{98, 98, 98};
constexpr QColor PaleBlue{206, 214, 222};
// A panel that keeps the default colour shows the classic button face.
constexpr QColor ButtonFace{240, 240, 240};
// The raised bevel of a panel: light at the top and left, shadow at the
// bottom and right.
constexpr QColor BevelLight{255, 255, 255};
constexpr QColor BevelShadow{160, 160, 160};

constexpr int TextPixels = 13;
constexpr int SmallPixels = 11;
constexpr int LargePixels = 16;

// The window's normal bounds; it opens maximised.
constexpr QPoint NormalPosition{354, 55};
constexpr QSize NormalSize{1134, 920};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

template <typename Control, typename... Arguments>
Control* Place(QWidget* parent, const char* name, const QRect& geometry, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
  control->setObjectName(QLatin1String(name));
  control->setGeometry(geometry);
  return control;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour) {
  auto* panel = Place<QFrame>(parent, name, geometry);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Light, BevelLight);
  palette.setColor(QPalette::Dark, BevelShadow);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  return panel;
}

// Labels draw their text from the top left corner, on their parent's colour
// unless given one of their own.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  const QFont& font = WindowFonts::Sans(TextPixels, QFont::Bold),
                  const QColor& textColour = Qt::white) {
  auto* label = Place<QLabel>(parent, name, geometry, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(font);
  SetColour(label, QPalette::WindowText, textColour);
  return label;
}

// A readout: the program writes it, the user can only select and copy from
// it, so it takes the focus by mouse but is no stop of the Tab key.
// The symbols "U" and "10" carry an index or exponent that is a label of its
// own at a fixed place. The window's face is narrower than the one the layout
// was measured with, so the symbol's caption spreads its letters until its
// text ends next to the index.
void EndTextAtIndex(QLabel* caption, const QLabel* index) {
  const QString ink = caption->text().trimmed();
  const int room = index->x() - 1 - caption->x();
  QFont font = caption->font();
  const int natural = QFontMetrics(font).horizontalAdvance(ink);
  if (natural >= room) return;
  font.setLetterSpacing(QFont::AbsoluteSpacing, qreal(room - natural) / ink.size());
  caption->setFont(font);
}

QLineEdit* MakeReadout(QWidget* parent, const char* name, const QRect& geometry, bool sunkenBorder) {
  auto* edit = Place<QLineEdit>(parent, name, geometry);
  edit->setReadOnly(true);
  edit->setFrame(sunkenBorder);
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->setFont(WindowFonts::Sans(TextPixels, QFont::Bold));
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  edit->setPalette(palette);
  return edit;
}

struct SliderRange {
  int Minimum = 0;
  int Maximum = 0;
  int Position = 0;
  int LargeChange = 1;
  int SmallChange = 1;
};

// Sliders are Tab stops, so that the keyboard can set every parameter. A
// scroll bar's controls are inverted by default (Right lowers its value);
// these are sliders of quantities, so Right and the wheel upwards raise them.
QScrollBar* MakeSlider(QWidget* parent, const char* name, const QRect& geometry, const SliderRange& range) {
  auto* slider = Place<QScrollBar>(parent, name, geometry, Qt::Horizontal);
  slider->setRange(range.Minimum, range.Maximum);
  slider->setValue(range.Position);
  slider->setPageStep(range.LargeChange);
  slider->setSingleStep(range.SmallChange);
  slider->setFocusPolicy(Qt::StrongFocus);
  slider->setInvertedControls(false);
  return slider;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        int pixelSize = TextPixels) {
  auto* button = Place<QPushButton>(parent, name, geometry, text);
  button->setFont(WindowFonts::Sans(pixelSize, QFont::Bold));
  SetColour(button, QPalette::ButtonText, Qt::black);
  return button;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                              QFont::Weight weight) {
  auto* button = Place<QRadioButton>(parent, name, geometry, text);
  button->setFont(WindowFonts::Sans(TextPixels, weight));
  SetColour(button, QPalette::WindowText, Qt::white);
  return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("  SynchroSpiralor"));
  setWindowIcon(QIcon(ArtworkPath(Artwork::Icon, 1)));
  SetColour(this, QPalette::Window, DarkGrey);
  setFont(WindowFonts::Sans(SmallPixels));
  move(NormalPosition);
  resize(NormalSize);

  CreateBackdropAndViews();
  CreateReadoutPanel();
  CreateSettingsPanel();
  CreateRunPanel();
  CreateGraphCaption();
  CreateParticlePanel();
  CreateConstantsOverlay();
  CreatePolarityAndLegendPanels();
  CreateModeCaption();
  CreateInformationPage();

  // What lies under the information page and the constants overlay is
  // hidden while they are shown.
  new CoveredControls(*Panel4, {SimulationPage});
  new CoveredControls(*Panel7, {Panel1, Panel6, Panel3});

  SetSettingsTabOrder();
  GiveAccessibleNames();
  ConnectHandlers();
  WindowLayer = std::make_unique<FormWindowOperations>(*this);

  // The information page is what the user sees first; its button leaves it.
  Button8->setFocus();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event) { event->setAccepted(FormCloseQuery()); }

// The run draws its points and gap lines on PaintBox2 while the strip
// Shape5 with its zero line Shape6 stays below, so the graph surface lies
// over both; the caption Panel5, created later, lies over the graph.
void TForm1::CreateBackdropAndViews() {
  Shape3 = Place<RectangleShape>(this, "Shape3", {0, 0, 1036, 761});
  Shape3->SetFill(Slate);
  Shape3->SetOutline(Qt::white, 4);
  // Everything the information page covers lies on one transparent plane
  // over the backdrop, so that the page can take all of it out of reach at
  // once while each control keeps its own visibility.
  SimulationPage = Place<QWidget>(this, "SimulationPage", Shape3->geometry());

  Shape5 = Place<RectangleShape>(SimulationPage, "Shape5", {12, 560, 1013, 170});
  Shape5->SetFill(GraphGrey);
  Shape5->SetOutline(Qt::white, 1);

  Shape6 = Place<RectangleShape>(SimulationPage, "Shape6", {13, 645, 1009, 1});

  PaintBox2 = Place<VoltageGraph>(SimulationPage, "PaintBox2", {12, 560, 1009, 170});

  Image2 = Place<PictureBox>(SimulationPage, "Image2", {12, 12, 540, 540}, Artwork::Dees);
  PaintBox1 = Place<TrajectoryView>(SimulationPage, "PaintBox1", {12, 12, 540, 540});
}

void TForm1::CreateReadoutPanel() {
  Panel2 = MakePanel(SimulationPage, "Panel2", {560, 381, 465, 170}, DarkGrey);

  Label15 = MakeLabel(Panel2, "Label15", {16, 18, 114, 16}, QStringLiteral("Geschwindigkeit"));
  Edit1 = MakeReadout(Panel2, "Edit1", {144, 14, 49, 20}, false);
  Label23 = MakeLabel(Panel2, "Label23", {200, 18, 17, 16}, QStringLiteral("10"));
  Label24 = MakeLabel(Panel2, "Label24", {217, 11, 6, 14}, QStringLiteral("8"), WindowFonts::Serif(SmallPixels));
  EndTextAtIndex(Label23, Label24);
  Label16 = MakeLabel(Panel2, "Label16", {226, 18, 26, 16}, QStringLiteral("m/s"));
  Label11 = MakeLabel(Panel2, "Label11", {360, 18, 22, 16}, QStringLiteral("v/c"));
  Edit7 = MakeReadout(Panel2, "Edit7", {396, 16, 49, 22}, false);
  Label26 = MakeLabel(Panel2, "Label26", {16, 58, 79, 16}, QStringLiteral("Bahnradius"));
  Edit8 = MakeReadout(Panel2, "Edit8", {144, 54, 49, 22}, false);
  Label27 = MakeLabel(Panel2, "Label27", {200, 58, 13, 16}, QStringLiteral("m"));
  Label30 = MakeLabel(Panel2, "Label30", {304, 66, 83, 16}, QStringLiteral("kin. Energie"));
  Label31 = MakeLabel(Panel2, "Label31", {304, 82, 42, 16}, QStringLiteral("(MeV)"));
  Edit9 = MakeReadout(Panel2, "Edit9", {396, 72, 49, 22}, false);
  Label20 = MakeLabel(Panel2, "Label20", {16, 98, 124, 16}, QStringLiteral("Spiralorfrequenz"));
  Edit6 = MakeReadout(Panel2, "Edit6", {144, 94, 49, 20}, false);
  Label21 = MakeLabel(Panel2, "Label21", {200, 98, 31, 16}, QStringLiteral("MHz"));
  Label12 = MakeLabel(Panel2, "Label12", {304, 122, 42, 16}, QStringLiteral("Spalt-"));
  Label13 = MakeLabel(Panel2, "Label13", {304, 138, 83, 16}, QStringLiteral("durchgänge"));
  Edit4 = MakeReadout(Panel2, "Edit4", {396, 128, 49, 22}, false);
  Label18 = MakeLabel(Panel2, "Label18", {16, 138, 78, 16}, QStringLiteral("Gesamtzeit"));
  Edit5 = MakeReadout(Panel2, "Edit5", {144, 134, 49, 20}, false);
  Label19 = MakeLabel(Panel2, "Label19", {200, 138, 68, 16}, QStringLiteral("Mikrosek."));
}

void TForm1::CreateSettingsPanel() {
  Panel1 = MakePanel(SimulationPage, "Panel1", {560, 12, 465, 201}, DarkGrey);

  Label9 = MakeLabel(Panel1, "Label9", {16, 14, 205, 16}, QStringLiteral("Beschleunigungsspannung U "));
  Label22 =
      MakeLabel(Panel1, "Label22", {216, 22, 8, 13}, QStringLiteral("a"), WindowFonts::Sans(SmallPixels, QFont::Bold));
  EndTextAtIndex(Label9, Label22);
  ScrollBar2 = MakeSlider(Panel1, "ScrollBar2", {16, 36, 313, 12},
                          {.Minimum = 0, .Maximum = 2000, .Position = 800, .LargeChange = 10, .SmallChange = 1});
  Edit2 = MakeReadout(Panel1, "Edit2", {344, 30, 57, 24}, true);
  Label7 = MakeLabel(Panel1, "Label7", {408, 36, 20, 16}, QStringLiteral("KV"));
  Label10 = MakeLabel(Panel1, "Label10", {16, 70, 92, 16}, QStringLiteral("Magnetfeld B"));
  ScrollBar3 = MakeSlider(Panel1, "ScrollBar3", {16, 92, 313, 12},
                          {.Minimum = 0, .Maximum = 300, .Position = 150, .LargeChange = 10, .SmallChange = 1});
  Edit3 = MakeReadout(Panel1, "Edit3", {344, 86, 57, 24}, true);
  Label8 = MakeLabel(Panel1, "Label8", {408, 92, 41, 16}, QStringLiteral("Tesla"));
  // The two "Null" buttons lie beyond the panel's right edge: nobody sees or
  // clicks them, yet Tab reaches them and the space bar presses them.
  Button1 = MakeButton(Panel1, "Button1", {704, 60, 73, 20}, QStringLiteral("Null"));
  Button3 = MakeButton(Panel1, "Button3", {704, 100, 73, 20}, QStringLiteral("Null"));
  Label6 = MakeLabel(Panel1, "Label6", {16, 144, 69, 16}, QStringLiteral("Frequenz:"));
  RadioButton4 = MakeRadioButton(Panel1, "RadioButton4", {104, 134, 233, 17},
                                 QStringLiteral("konstant   ( klassisches Spiralor )"), QFont::Normal);
  RadioButton5 = MakeRadioButton(Panel1, "RadioButton5", {104, 158, 201, 17},
                                 QStringLiteral("synchron  ( SynchroSpiralor )"), QFont::Normal);
  RadioButton4->setChecked(true);
}

void TForm1::CreateRunPanel() {
  Panel3 = MakePanel(SimulationPage, "Panel3", {560, 259, 465, 115}, DarkGrey);

  Button6 = MakeButton(Panel3, "Button6", {16, 18, 72, 25}, QStringLiteral("START"));
  Button7 = MakeButton(Panel3, "Button7", {106, 18, 72, 25}, QStringLiteral("Pause"));
  // "Weiter" takes the place of "Pause" while a run is paused.
  Button5 = MakeButton(Panel3, "Button5", {106, 18, 72, 25}, QStringLiteral("Weiter"));
  Button5->hide();
  Button12 = MakeButton(Panel3, "Button12", {196, 18, 72, 25}, QStringLiteral("Löschen"));
  Button4 = MakeButton(Panel3, "Button4", {286, 18, 72, 25}, QStringLiteral("Info"));
  Button2 = MakeButton(Panel3, "Button2", {376, 18, 72, 25}, QStringLiteral("Ende"), LargePixels);
  Label5 = MakeLabel(Panel3, "Label5", {16, 62, 86, 16}, QStringLiteral("Simulations-"));
  Label28 = MakeLabel(Panel3, "Label28", {16, 78, 112, 16}, QStringLiteral("geschwindigkeit"));
  ScrollBar1 = MakeSlider(Panel3, "ScrollBar1", {136, 72, 220, 12},
                          {.Minimum = 0, .Maximum = 1000, .Position = 970, .LargeChange = 1, .SmallChange = 1});
  Button11 = MakeButton(Panel3, "Button11", {376, 69, 72, 22}, QStringLiteral("Konstanten"), SmallPixels);
}

void TForm1::CreateGraphCaption() {
  Panel5 = MakePanel(SimulationPage, "Panel5", {12, 560, 177, 33}, DarkGrey);
  Label17 = MakeLabel(Panel5, "Label17", {8, 8, 162, 16}, QStringLiteral("Beschleunigungsspannung"),
                      WindowFonts::Sans(TextPixels));
}

void TForm1::CreateParticlePanel() {
  Panel6 = MakePanel(SimulationPage, "Panel6", {560, 208, 465, 44}, DarkGrey);

  RadioButton1 = MakeRadioButton(Panel6, "RadioButton1", {16, 14, 113, 17}, QStringLiteral("Protonen"), QFont::Bold);
  RadioButton3 = MakeRadioButton(Panel6, "RadioButton3", {116, 14, 113, 17}, QStringLiteral("Deuteronen"), QFont::Bold);
  RadioButton2 = MakeRadioButton(Panel6, "RadioButton2", {232, 14, 219, 17},
                                 QStringLiteral("Helium-Kerne (Alphateilchen)"), QFont::Bold);
  RadioButton1->setChecked(true);
}

void TForm1::CreateConstantsOverlay() {
  Panel7 = MakePanel(SimulationPage, "Panel7", {560, 12, 465, 365}, Qt::black);
  Image1 = Place<PictureBox>(Panel7, "Image1", {18, 24, 430, 282}, Artwork::Constants);
  Button10 = MakeButton(Panel7, "Button10", {335, 324, 113, 25}, QStringLiteral("Schließen"));
  Panel7->hide();
}

// The inverted polarity signs lie exactly over the normal ones and are shown
// while the gap voltage is not positive.
void TForm1::CreatePolarityAndLegendPanels() {
  Panel8 = MakePanel(SimulationPage, "Panel8", {192, 88, 26, 26}, ButtonFace);
  Image3 = Place<PictureBox>(Panel8, "Image3", {0, 0, 26, 26}, Artwork::Plus);
  Panel9 = MakePanel(SimulationPage, "Panel9", {344, 88, 26, 26}, ButtonFace);
  Image4 = Place<PictureBox>(Panel9, "Image4", {0, 0, 26, 26}, Artwork::Minus);
  Panel10 = MakePanel(SimulationPage, "Panel10", {192, 88, 26, 26}, ButtonFace);
  Image7 = Place<PictureBox>(Panel10, "Image7", {0, 0, 26, 26}, Artwork::Minus);
  Panel10->hide();
  Panel11 = MakePanel(SimulationPage, "Panel11", {344, 88, 26, 26}, ButtonFace);
  Image8 = Place<PictureBox>(Panel11, "Image8", {0, 0, 26, 26}, Artwork::Plus);
  Panel11->hide();

  Panel12 = MakePanel(SimulationPage, "Panel12", {464, 472, 62, 62}, ButtonFace);
  Image9 = Place<PictureBox>(Panel12, "Image9", {0, 0, 62, 62}, Artwork::FieldLegend);
}

void TForm1::CreateModeCaption() {
  Panel13 = MakePanel(SimulationPage, "Panel13", {384, 24, 161, 20}, ButtonFace);
  const QFont captionFont = WindowFonts::Sans(LargePixels, QFont::Bold);
  Label29 = MakeLabel(Panel13, "Label29", {-1, 0, 82, 20}, QStringLiteral("Frequenz:"), captionFont, Qt::black);
  Label25 = MakeLabel(Panel13, "Label25", {80, 0, 0, 20}, QStringLiteral(" konstant "), captionFont, Qt::black);
  for (QLabel* label : {Label29, Label25}) {
    SetColour(label, QPalette::Window, PaleBlue);
    label->setAutoFillBackground(true);
  }
  FitModeWordToText();
}

void TForm1::FitModeWordToText() {
  Label25->resize(Label25->fontMetrics().horizontalAdvance(Label25->text()), Label25->height());
}

// Created last, the information page covers the whole layout but for a
// strip of the backdrop above it.
void TForm1::CreateInformationPage() {
  Panel4 = MakePanel(this, "Panel4", {0, 8, 1041, 761}, DarkGrey);
  Image5 = Place<PictureBox>(Panel4, "Image5", {44, 16, 952, 728}, Artwork::Information);
  Button8 = MakeButton(Panel4, "Button8", {664, 712, 177, 30}, QStringLiteral("Zur Simulation"), LargePixels);
}

// Tab walks the settings from top to bottom and then reaches the two hidden
// "Null" buttons; the readouts are no Tab stops.
void TForm1::SetSettingsTabOrder() {
  setTabOrder(ScrollBar2, ScrollBar3);
  setTabOrder(ScrollBar3, RadioButton4);
  setTabOrder(RadioButton4, RadioButton5);
  setTabOrder(RadioButton5, Button1);
  setTabOrder(Button1, Button3);
}

// A screen reader reads each readout and slider by the caption beside it;
// the two "Null" buttons say what they set to zero.
void TForm1::GiveAccessibleNames() {
  const std::pair<QWidget*, const char*> names[] = {
      {ScrollBar2, "Beschleunigungsspannung (kV)"},
      {Edit2, "Beschleunigungsspannung (kV)"},
      {ScrollBar3, "Magnetfeld (Tesla)"},
      {Edit3, "Magnetfeld (Tesla)"},
      {Button1, "Null (Spannung)"},
      {Button3, "Null (Magnetfeld)"},
      {ScrollBar1, "Simulationsgeschwindigkeit"},
      {Edit1, "Geschwindigkeit (10⁸ m/s)"},
      {Edit7, "v/c"},
      {Edit8, "Bahnradius (m)"},
      {Edit9, "Kinetische Energie (MeV)"},
      {Edit6, "Spiralorfrequenz (MHz)"},
      {Edit4, "Spaltdurchgänge"},
      {Edit5, "Gesamtzeit (Mikrosekunden)"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf8(name));
}

// Every control event goes to the handler named after the control, except
// that "Konstanten" (Button11) fires Button9Click. A radio button's handler
// runs when it becomes checked, a slider's on every change of position.
void TForm1::ConnectHandlers() {
  using Handler = void (TForm1::*)();

  const std::pair<QPushButton*, Handler> buttons[] = {
      {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},   {Button3, &TForm1::Button3Click},
      {Button4, &TForm1::Button4Click},   {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
      {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},   {Button11, &TForm1::Button9Click},
      {Button10, &TForm1::Button10Click}, {Button12, &TForm1::Button12Click},
  };
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);

  const std::pair<QRadioButton*, Handler> radioButtons[] = {
      {RadioButton1, &TForm1::RadioButton1Click}, {RadioButton2, &TForm1::RadioButton2Click},
      {RadioButton3, &TForm1::RadioButton3Click}, {RadioButton4, &TForm1::RadioButton4Click},
      {RadioButton5, &TForm1::RadioButton5Click},
  };
  for (const auto& [button, handler] : radioButtons) {
    connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
      if (checked) (this->*handler)();
    });
  }

  const std::pair<QScrollBar*, Handler> sliders[] = {
      {ScrollBar1, &TForm1::ScrollBar1Change},
      {ScrollBar2, &TForm1::ScrollBar2Change},
      {ScrollBar3, &TForm1::ScrollBar3Change},
  };
  for (const auto& [slider, handler] : sliders) connect(slider, &QScrollBar::valueChanged, this, handler);
}
