// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form_composition.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/artwork.h"
#include "assets/palette.h"
#include "simulation/frequency_modes.h"
#include "simulation/settings_table.h"
#include "simulation/view_geometry.h"
#include "translations/program_language.h"
#include "window/covered_controls.h"
#include "window/picture_box.h"
#include "window/rectangle_shape.h"
#include "window/scaled_style.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"
#include "window/window_fonts.h"

namespace {

constexpr int TextPixels = 13;
constexpr int SmallPixels = 11;
constexpr int LargePixels = 16;

// The window's normal bounds; it opens maximised.
constexpr QPoint NormalPosition{354, 55};
constexpr QSize NormalSize{1134, 920};

// The dee picture and the trajectory view over it are as large as the picture
// the run draws the trail on; the voltage graph is as large as the run's graph.
constexpr QSize TrajectorySize{TrajectoryGeometry::ViewSize, TrajectoryGeometry::ViewSize};
constexpr QSize GraphSize{GraphGeometry::Width, GraphGeometry::Height};

QColor Colour(Palette::Colour colour) { return QColor(colour.Rgb()); }

void SetColour(QWidget* widget, QPalette::ColorRole role, Palette::Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, Colour(colour));
  widget->setPalette(palette);
}

template <typename Control, typename... Arguments>
Control* Place(QWidget* parent, const char* name, const QRect& geometry, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
  control->setObjectName(QLatin1String(name));
  control->setGeometry(geometry);
  return control;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry, Palette::Colour colour) {
  auto* panel = Place<QFrame>(parent, name, geometry);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Colour(colour));
  palette.setColor(QPalette::Light, Colour(Palette::BevelLight));
  palette.setColor(QPalette::Dark, Colour(Palette::BevelShadow));
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  return panel;
}

// Labels draw their text from the top left corner, on their parent's colour
// unless given one of their own.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  const QFont& font = WindowFonts::Sans(TextPixels, QFont::Bold),
                  Palette::Colour textColour = Palette::White) {
  auto* label = Place<QLabel>(parent, name, geometry, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(font);
  SetColour(label, QPalette::WindowText, textColour);
  return label;
}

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

// A radio button's caption a little wider than the room beside its
// indicator, as a translation's may be, is set a little tighter, so that it
// shows whole: by at most a third of a pixel between letters, which no eye
// sees. A caption that fits keeps its letters as they are.
void TightenToFit(QRadioButton* button) {
  constexpr qreal MostTightening = 1.0 / 3;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  const int available = std::min(room.x() + room.width(), button->width()) - room.x();
  QFont font = button->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const QString ink = button->text().trimmed();
  const qreal natural = QFontMetricsF(font).horizontalAdvance(ink);
  if (natural <= available || ink.size() < 2) return;
  // The spacing follows every letter but the last one's advance counts.
  const qreal tightening = (natural - available + 0.5) / (ink.size() - 1);
  if (tightening > MostTightening) return;
  font.setLetterSpacing(QFont::AbsoluteSpacing, -tightening);
  button->setFont(font);
}

// A readout: the program writes it, the user can only select and copy from
// it, so it takes the focus by mouse but is no stop of the Tab key.
QLineEdit* MakeReadout(QWidget* parent, const char* name, const QRect& geometry, bool sunkenBorder) {
  auto* edit = Place<QLineEdit>(parent, name, geometry);
  edit->setReadOnly(true);
  edit->setFrame(sunkenBorder);
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->setFont(WindowFonts::Sans(TextPixels, QFont::Bold));
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, Colour(Palette::White));
  palette.setColor(QPalette::Text, Colour(Palette::Black));
  edit->setPalette(palette);
  return edit;
}

// Sliders are Tab stops, so that the keyboard can set every parameter. A
// scroll bar's controls are inverted by default (Right lowers its value);
// these are sliders of quantities, so Right and the wheel upwards raise them.
QScrollBar* MakeSlider(QWidget* parent, const char* name, const QRect& geometry, const SliderSetting& setting) {
  auto* slider = Place<QScrollBar>(parent, name, geometry, Qt::Horizontal);
  slider->setRange(setting.Minimum, setting.Maximum);
  slider->setValue(setting.StartPosition);
  slider->setPageStep(setting.LargeChange);
  slider->setSingleStep(setting.SmallChange);
  slider->setFocusPolicy(Qt::StrongFocus);
  slider->setInvertedControls(false);
  return slider;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        int pixelSize = TextPixels) {
  auto* button = Place<QPushButton>(parent, name, geometry, text);
  button->setFont(WindowFonts::Sans(pixelSize, QFont::Bold));
  SetColour(button, QPalette::ButtonText, Palette::Black);
  return button;
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                              QFont::Weight weight) {
  auto* button = Place<QRadioButton>(parent, name, geometry, text);
  button->setFont(WindowFonts::Sans(TextPixels, weight));
  SetColour(button, QPalette::WindowText, Palette::White);
  return button;
}

}  // namespace

FormComposition::FormComposition(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("  SynchroSpiralor"));
  setWindowIcon(QIcon(ArtworkPath(Artwork::Icon, 1)));
  SetColour(this, QPalette::Window, Palette::DarkGrey);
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
  NoteDesignedLooks();
  for (QRadioButton* button : findChildren<QRadioButton*>()) TightenToFit(button);

  // The information page is what the user sees first; its button leaves it.
  Button8->setFocus();
}

void FormComposition::NoteDesignedLooks() {
  for (QWidget* widget : findChildren<QWidget*>()) {
    const auto* frame = qobject_cast<const QFrame*>(widget);
    DesignedLooks.push_back({widget, widget->geometry(), widget->font(), frame ? frame->lineWidth() : 0});
  }
  DesignedExtent = Shape3->geometry() | Panel4->geometry();
}

namespace {

// A font `factor` times the size of `designed`, in fractions of a pixel.
QFont ScaledFont(const QFont& designed, double factor, const QWidget& widget) {
  if (designed.pixelSize() <= 0) return designed;
  QFont font = designed;
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  font.setPointSizeF(designed.pixelSize() * factor * 72.0 / widget.logicalDpiY());
  return font;
}

}  // namespace

void FormComposition::SetLayoutScale(double factor, QPoint offset) {
  Scale.Factor = factor;
  Offset = offset;
  for (const DesignedLook& look : DesignedLooks) {
    if (!look.Widget) continue;
    QRect placed = Scale.Placed(look.Geometry);
    // A control a pixel thin, such as the graph's zero line, stays a pixel
    // thin when the layout is drawn smaller than designed.
    if (look.Geometry.width() > 0) placed.setWidth(std::max(1, placed.width()));
    if (look.Geometry.height() > 0) placed.setHeight(std::max(1, placed.height()));
    if (look.Widget->parentWidget() == this) placed.translate(offset);
    look.Widget->setGeometry(placed);
    // At the designed size every font is as designed, letter spacing too.
    look.Widget->setFont(factor == 1 ? look.Font : ScaledFont(look.Font, factor, *look.Widget));
    if (auto* frame = qobject_cast<QFrame*>(look.Widget.data()); frame && look.LineWidth > 0) {
      frame->setLineWidth(std::max(1, Scale.Length(look.LineWidth)));
    }
  }
  if (factor != 1) {
    EndTextAtIndex(Label9, Label22);
    EndTextAtIndex(Label23, Label24);
  }
  FitModeWordToText();
  if (factor != 1 && !RadioStyle) {
    RadioStyle = new ScaledStyle;
    RadioStyle->setParent(this);
  }
  if (RadioStyle) RadioStyle->SetFactor(factor);
  for (QRadioButton* button : findChildren<QRadioButton*>()) {
    button->setStyle(factor == 1 ? nullptr : RadioStyle);
    TightenToFit(button);
  }
  for (PictureBox* picture : findChildren<PictureBox*>()) picture->SetLayoutScale(factor);
  for (RectangleShape* shape : findChildren<RectangleShape*>()) shape->SetLayoutScale(factor);
  PaintBox1->LayoutScaleChanged();
  PaintBox2->LayoutScaleChanged();
  update();
}

QRect FormComposition::LayoutArea() const { return Scale.Placed(DesignedExtent).translated(Offset); }

// The run draws its points and gap lines on PaintBox2 while the strip
// Shape5 with its zero line Shape6 stays below, so the graph surface lies
// over both; the caption Panel5, created later, lies over the graph.
void FormComposition::CreateBackdropAndViews() {
  Shape3 = Place<RectangleShape>(this, "Shape3", {0, 0, 1036, 761});
  Shape3->SetFill(Colour(Palette::Slate));
  Shape3->SetOutline(Colour(Palette::White), 4);
  // Everything the information page covers lies on one transparent plane
  // over the backdrop, so that the page can take all of it out of reach at
  // once while each control keeps its own visibility.
  SimulationPage = Place<QWidget>(this, "SimulationPage", Shape3->geometry());

  Shape5 = Place<RectangleShape>(SimulationPage, "Shape5", {12, 560, 1013, 170});
  Shape5->SetFill(Colour(Palette::GraphGrey));
  Shape5->SetOutline(Colour(Palette::White), 1);

  Shape6 = Place<RectangleShape>(SimulationPage, "Shape6", {13, 645, 1009, 1});

  PaintBox2 = Place<VoltageGraph>(SimulationPage, "PaintBox2", {QPoint(12, 560), GraphSize});

  Image2 = Place<PictureBox>(SimulationPage, "Image2", {QPoint(12, 12), TrajectorySize}, Artwork::Dees);
  PaintBox1 = Place<TrajectoryView>(SimulationPage, "PaintBox1", {QPoint(12, 12), TrajectorySize});
}

void FormComposition::CreateReadoutPanel() {
  Panel2 = MakePanel(SimulationPage, "Panel2", {560, 381, 465, 170}, Palette::DarkGrey);

  Label15 = MakeLabel(Panel2, "Label15", {16, 18, 114, 16}, tr("Geschwindigkeit"));
  Edit1 = MakeReadout(Panel2, "Edit1", {144, 14, 49, 20}, false);
  Label23 = MakeLabel(Panel2, "Label23", {200, 18, 17, 16}, QStringLiteral("10"));
  Label24 = MakeLabel(Panel2, "Label24", {217, 11, 6, 14}, QStringLiteral("8"), WindowFonts::Serif(SmallPixels));
  EndTextAtIndex(Label23, Label24);
  Label16 = MakeLabel(Panel2, "Label16", {226, 18, 26, 16}, tr("m/s"));
  Label11 = MakeLabel(Panel2, "Label11", {360, 18, 22, 16}, tr("v/c"));
  Edit7 = MakeReadout(Panel2, "Edit7", {396, 16, 49, 22}, false);
  Label26 = MakeLabel(Panel2, "Label26", {16, 58, 79, 16}, tr("Bahnradius"));
  Edit8 = MakeReadout(Panel2, "Edit8", {144, 54, 49, 22}, false);
  Label27 = MakeLabel(Panel2, "Label27", {200, 58, 13, 16}, tr("m"));
  Label30 = MakeLabel(Panel2, "Label30", {304, 66, 83, 16}, tr("kin. Energie"));
  Label31 = MakeLabel(Panel2, "Label31", {304, 82, 42, 16}, tr("(MeV)"));
  Edit9 = MakeReadout(Panel2, "Edit9", {396, 72, 49, 22}, false);
  Label20 = MakeLabel(Panel2, "Label20", {16, 98, 124, 16}, tr("Spiralorfrequenz"));
  Edit6 = MakeReadout(Panel2, "Edit6", {144, 94, 49, 20}, false);
  Label21 = MakeLabel(Panel2, "Label21", {200, 98, 31, 16}, tr("MHz"));
  Label12 = MakeLabel(Panel2, "Label12", {304, 122, 42, 16}, tr("Spalt-"));
  Label13 = MakeLabel(Panel2, "Label13", {304, 138, 83, 16}, tr("durchgänge"));
  Edit4 = MakeReadout(Panel2, "Edit4", {396, 128, 49, 22}, false);
  Label18 = MakeLabel(Panel2, "Label18", {16, 138, 78, 16}, tr("Gesamtzeit"));
  Edit5 = MakeReadout(Panel2, "Edit5", {144, 134, 49, 20}, false);
  Label19 = MakeLabel(Panel2, "Label19", {200, 138, 68, 16}, tr("Mikrosek."));
}

const std::array<FormComposition::ModeButtonPlace, FrequencyModes::All.size()> FormComposition::ModeButtonPlaces{{
    // Four machines, one under the other, 19 pixels apart: the first a
    // little below the field's readout, the last above the particle panel,
    // which lies over the bottom of this one from y = 196.
    {"RadioButton4", {104, 118, 233, 17}, FrequencyMode::Constant, &FormComposition::RadioButton4},
    {"RadioButton5", {104, 137, 201, 17}, FrequencyMode::Synchronous, &FormComposition::RadioButton5},
    {"RadioButton6", {104, 156, 233, 17}, FrequencyMode::Isochronous, &FormComposition::RadioButton6},
    {"RadioButton7", {104, 175, 257, 17}, FrequencyMode::Modulated, &FormComposition::RadioButton7},
}};

void FormComposition::CreateSettingsPanel() {
  Panel1 = MakePanel(SimulationPage, "Panel1", {560, 12, 465, 201}, Palette::DarkGrey);

  Label9 = MakeLabel(Panel1, "Label9", {16, 14, 205, 16}, tr("Beschleunigungsspannung U "));
  Label22 =
      MakeLabel(Panel1, "Label22", {216, 22, 8, 13}, QStringLiteral("a"), WindowFonts::Sans(SmallPixels, QFont::Bold));
  EndTextAtIndex(Label9, Label22);
  ScrollBar2 = MakeSlider(Panel1, "ScrollBar2", {16, 36, 313, 12}, Sliders::Voltage);
  Edit2 = MakeReadout(Panel1, "Edit2", {344, 30, 57, 24}, true);
  Label7 = MakeLabel(Panel1, "Label7", {408, 36, 20, 16}, tr("KV"));
  Label10 = MakeLabel(Panel1, "Label10", {16, 70, 92, 16}, tr("Magnetfeld B"));
  ScrollBar3 = MakeSlider(Panel1, "ScrollBar3", {16, 92, 313, 12}, Sliders::Field);
  Edit3 = MakeReadout(Panel1, "Edit3", {344, 86, 57, 24}, true);
  Label8 = MakeLabel(Panel1, "Label8", {408, 92, 41, 16}, tr("Tesla"));
  // The two "Null" buttons lie beyond the panel's right edge: nobody sees or
  // clicks them, yet Tab reaches them and the space bar presses them.
  Button1 = MakeButton(Panel1, "Button1", {704, 60, 73, 20}, tr("Null"));
  Button3 = MakeButton(Panel1, "Button3", {704, 100, 73, 20}, tr("Null"));
  // Beside the first mode button.
  Label6 = MakeLabel(Panel1, "Label6", {16, 118, 69, 16}, tr("Frequenz:"));
  for (const ModeButtonPlace& place : ModeButtonPlaces) {
    this->*place.Member =
        MakeRadioButton(Panel1, place.Name, place.Geometry,
                        ShownText(UserTextContext::Settings, FrequencyModes::Of(place.Mode).Caption), QFont::Normal);
  }
  (this->*ModeButtonPlaces.front().Member)->setChecked(true);
}

std::array<FormComposition::ModeButton, FrequencyModes::All.size()> FormComposition::ModeButtons() const {
  std::array<ModeButton, FrequencyModes::All.size()> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = {this->*ModeButtonPlaces[i].Member, ModeButtonPlaces[i].Mode};
  }
  return buttons;
}

void FormComposition::CreateRunPanel() {
  Panel3 = MakePanel(SimulationPage, "Panel3", {560, 259, 465, 115}, Palette::DarkGrey);

  Button6 = MakeButton(Panel3, "Button6", {16, 18, 72, 25}, tr("START"));
  Button7 = MakeButton(Panel3, "Button7", {106, 18, 72, 25}, tr("Pause"));
  // "Weiter" takes the place of "Pause" while a run is paused.
  Button5 = MakeButton(Panel3, "Button5", {106, 18, 72, 25}, tr("Weiter"));
  Button5->hide();
  Button12 = MakeButton(Panel3, "Button12", {196, 18, 72, 25}, tr("Löschen"));
  Button4 = MakeButton(Panel3, "Button4", {286, 18, 72, 25}, tr("Info"));
  Button2 = MakeButton(Panel3, "Button2", {376, 18, 72, 25}, tr("Ende"), LargePixels);
  Label5 = MakeLabel(Panel3, "Label5", {16, 62, 86, 16}, tr("Simulations-"));
  Label28 = MakeLabel(Panel3, "Label28", {16, 78, 112, 16}, tr("geschwindigkeit"));
  ScrollBar1 = MakeSlider(Panel3, "ScrollBar1", {136, 72, 220, 12}, Sliders::Pace);
  Button11 = MakeButton(Panel3, "Button11", {376, 69, 72, 22}, tr("Konstanten"), SmallPixels);
}

void FormComposition::CreateGraphCaption() {
  Panel5 = MakePanel(SimulationPage, "Panel5", {12, 560, 177, 33}, Palette::DarkGrey);
  Label17 = MakeLabel(Panel5, "Label17", {8, 8, 162, 16}, tr("Beschleunigungsspannung"), WindowFonts::Sans(TextPixels));
}

void FormComposition::CreateParticlePanel() {
  Panel6 = MakePanel(SimulationPage, "Panel6", {560, 208, 465, 44}, Palette::DarkGrey);

  RadioButton1 = MakeRadioButton(Panel6, "RadioButton1", {16, 14, 113, 17},
                                 ShownText(UserTextContext::Settings, Species::Proton.Caption), QFont::Bold);
  RadioButton3 = MakeRadioButton(Panel6, "RadioButton3", {116, 14, 113, 17},
                                 ShownText(UserTextContext::Settings, Species::Deuteron.Caption), QFont::Bold);
  RadioButton2 = MakeRadioButton(Panel6, "RadioButton2", {232, 14, 219, 17},
                                 ShownText(UserTextContext::Settings, Species::Alpha.Caption), QFont::Bold);
  RadioButton1->setChecked(true);
}

void FormComposition::CreateConstantsOverlay() {
  Panel7 = MakePanel(SimulationPage, "Panel7", {560, 12, 465, 365}, Palette::Black);
  Image1 = Place<PictureBox>(Panel7, "Image1", {18, 24, 430, 282},
                             ArtworkInLanguage(Artwork::Constants, ShownLanguageCode()));
  Button10 = MakeButton(Panel7, "Button10", {335, 324, 113, 25}, tr("Schließen"));
  Panel7->hide();
}

// The inverted polarity signs lie exactly over the normal ones and are shown
// while the gap voltage is not positive.
void FormComposition::CreatePolarityAndLegendPanels() {
  Panel8 = MakePanel(SimulationPage, "Panel8", {192, 88, 26, 26}, Palette::ButtonFace);
  Image3 = Place<PictureBox>(Panel8, "Image3", {0, 0, 26, 26}, Artwork::Plus);
  Panel9 = MakePanel(SimulationPage, "Panel9", {344, 88, 26, 26}, Palette::ButtonFace);
  Image4 = Place<PictureBox>(Panel9, "Image4", {0, 0, 26, 26}, Artwork::Minus);
  Panel10 = MakePanel(SimulationPage, "Panel10", {192, 88, 26, 26}, Palette::ButtonFace);
  Image7 = Place<PictureBox>(Panel10, "Image7", {0, 0, 26, 26}, Artwork::Minus);
  Panel10->hide();
  Panel11 = MakePanel(SimulationPage, "Panel11", {344, 88, 26, 26}, Palette::ButtonFace);
  Image8 = Place<PictureBox>(Panel11, "Image8", {0, 0, 26, 26}, Artwork::Plus);
  Panel11->hide();

  Panel12 = MakePanel(SimulationPage, "Panel12", {464, 472, 62, 62}, Palette::ButtonFace);
  Image9 = Place<PictureBox>(Panel12, "Image9", {0, 0, 62, 62}, Artwork::FieldLegend);
}

void FormComposition::CreateModeCaption() {
  // In the labels' colour, so that a mode word shorter than the panel leaves
  // no light bar after it.
  Panel13 = MakePanel(SimulationPage, "Panel13", {384, 24, 161, 20}, Palette::PaleBlue);
  const QFont captionFont = WindowFonts::Sans(LargePixels, QFont::Bold);
  ModeWordFont = captionFont;
  Label29 = MakeLabel(Panel13, "Label29", {ModeCaptionLeft, 0, ModeCaptionWidth, 20},
                      tr("Frequenz:", "the mode caption over the picture, which has room for a colon"), captionFont,
                      Palette::Black);
  Label25 = MakeLabel(Panel13, "Label25", {ModeWordLeft, 0, 0, 20},
                      ShownText(UserTextContext::Settings, FrequencyModes::Of(FrequencyMode::Constant).ModeWord),
                      captionFont, Palette::Black);
  for (QLabel* label : {Label29, Label25}) {
    SetColour(label, QPalette::Window, Palette::PaleBlue);
    label->setAutoFillBackground(true);
  }
  FitModeWordToText();
}

// Measured in the designed font and scaled, so that the word covers as much
// of its panel at every size as at the designed one: a font's width does
// not grow quite in step with its size. A caption wider than its designed
// label, as a translation's may be, pushes the word after it, so that its
// colon stays in view.
void FormComposition::FitModeWordToText() {
  const QFontMetricsF metrics(ModeWordFont, Label25);
  const auto width = [&](const QLabel* label) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(label->text())));
  };
  const int caption = width(Label29);
  const int captionWidth = std::max(ModeCaptionWidth, caption + 1);
  Label29->resize(Scale.Length(captionWidth), Label29->height());
  Label25->move(Scale.Length(std::max(ModeWordLeft, ModeCaptionLeft + caption)), Label25->y());
  Label25->resize(Scale.Length(width(Label25)), Label25->height());
}

// Created last, the information page covers the whole layout but for a
// strip of the backdrop above it.
void FormComposition::CreateInformationPage() {
  Panel4 = MakePanel(this, "Panel4", {0, 8, 1041, 761}, Palette::DarkGrey);
  Image5 = Place<PictureBox>(Panel4, "Image5", {44, 16, 952, 728},
                             ArtworkInLanguage(Artwork::Information, ShownLanguageCode()));
  Button8 = MakeButton(Panel4, "Button8", {664, 712, 177, 30}, tr("Zur Simulation"), LargePixels);
}

// Tab walks the settings from top to bottom and then reaches the two hidden
// "Null" buttons; the readouts are no Tab stops.
void FormComposition::SetSettingsTabOrder() {
  QWidget* previous = ScrollBar3;
  setTabOrder(ScrollBar2, previous);
  for (const ModeButton& button : ModeButtons()) {
    setTabOrder(previous, button.Button);
    previous = button.Button;
  }
  setTabOrder(previous, Button1);
  setTabOrder(Button1, Button3);
}

// A screen reader reads each readout and slider by the caption beside it;
// the two "Null" buttons say what they set to zero.
void FormComposition::GiveAccessibleNames() {
  const std::pair<QWidget*, const char*> names[] = {
      {ScrollBar2, QT_TR_NOOP("Beschleunigungsspannung (kV)")},
      {Edit2, QT_TR_NOOP("Beschleunigungsspannung (kV)")},
      {ScrollBar3, QT_TR_NOOP("Magnetfeld (Tesla)")},
      {Edit3, QT_TR_NOOP("Magnetfeld (Tesla)")},
      {Button1, QT_TR_NOOP("Null (Spannung)")},
      {Button3, QT_TR_NOOP("Null (Magnetfeld)")},
      {ScrollBar1, QT_TR_NOOP("Simulationsgeschwindigkeit")},
      {Edit1, QT_TR_NOOP("Geschwindigkeit (10⁸ m/s)")},
      {Edit7, QT_TR_NOOP("v/c")},
      {Edit8, QT_TR_NOOP("Bahnradius (m)")},
      {Edit9, QT_TR_NOOP("Kinetische Energie (MeV)")},
      {Edit6, QT_TR_NOOP("Spiralorfrequenz (MHz)")},
      {Edit4, QT_TR_NOOP("Spaltdurchgänge")},
      {Edit5, QT_TR_NOOP("Gesamtzeit (Mikrosekunden)")},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(tr(name));
}
