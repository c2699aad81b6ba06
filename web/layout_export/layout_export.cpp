// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's layout as the browser edition draws it, in JSON: the
// window is composed as the desktop composes it, in every language the
// program speaks, and every control is written with its place, size, text,
// font, colours, state and accessible name, together with the settings'
// tables, the machines, the zoom steps and keys and the words the page
// shows beside the window's. So the page is made of what the desktop is,
// never of a copy.
//
// Usage: layout_export FILE

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdio>
#include <string_view>

#include "assets/artwork.h"
#include "assets/palette.h"
#include "report/worksheet_table.h"
#include "simulation/frequency_modes.h"
#include "simulation/readout_decimals.h"
#include "simulation/settings_table.h"
#include "simulation/user_text.h"
#include "simulation/view_geometry.h"
#include "translations/program_language.h"
#include "window/form_composition.h"
#include "window/gap_exit_table.h"
#include "window/picture_box.h"
#include "window/rectangle_shape.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"
#include "window/window_fonts.h"
#include "window/zoom_keys.h"
#include "window/zoom_steps.h"

namespace {

// Reads the view by pointer and length, so the text need not end in a null character; its bytes
// are taken as UTF-8.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Writes the colour as "#rrggbb". HexRgb drops the alpha channel, so a translucent colour is
// written as if it were opaque.
QString Hex(const QColor& colour) { return colour.name(QColor::HexRgb); }

// The page gets the font's pixel size, not its point size. Qt gives -1 when a font was sized in
// points. Any weight from DemiBold up counts as bold. "serif" is true only when the family equals
// WindowFonts::SerifFamily exactly.
QJsonObject FontOf(const QFont& font) {
  // The window spreads or tightens some captions to fit their places.
  const qreal spacing = font.letterSpacingType() == QFont::AbsoluteSpacing ? font.letterSpacing() : 0;
  return {{"pixels", font.pixelSize()},
          {"bold", font.weight() >= QFont::DemiBold},
          {"serif", font.family() == QLatin1String(WindowFonts::SerifFamily)},
          {"letterSpacing", spacing}};
}

// The tests run from derived kinds to their bases. QLabel derives from QFrame, so labels must be
// caught before the QFrame test, or every label would be written as "panel". QLineEdit and
// QScrollBar are not QFrames.
QString KindOf(const QWidget* widget) {
  if (qobject_cast<const QRadioButton*>(widget)) return "radio";
  if (qobject_cast<const QPushButton*>(widget)) return "button";
  if (qobject_cast<const QScrollBar*>(widget)) return "slider";
  if (qobject_cast<const QLineEdit*>(widget)) return "readout";
  if (qobject_cast<const QLabel*>(widget)) return "label";
  if (qobject_cast<const PictureBox*>(widget)) return "picture";
  if (qobject_cast<const RectangleShape*>(widget)) return "shape";
  if (qobject_cast<const TrajectoryView*>(widget)) return "trajectory";
  if (qobject_cast<const VoltageGraph*>(widget)) return "graph";
  if (qobject_cast<const QFrame*>(widget)) return "panel";
  // Any named widget that matches none of the kinds above, such as a plain QWidget that only holds
  // others.
  return "plane";
}

// The common fields are written for every widget, then the fields of its kind. The widget must
// have a parent widget, which every widget that Composition passes here has. The trajectory and
// graph kinds get only the common fields, unless they are QFrames, in which case they fall into
// the last branch.
QJsonObject ControlOf(const QWidget* widget) {
  // geometry() is relative to the parent's top-left corner, so the page nests positions as the
  // window nests its widgets.
  const QRect place = widget->geometry();
  QJsonObject control{{"name", widget->objectName()},
                      {"parent", widget->parentWidget()->objectName()},
                      {"kind", KindOf(widget)},
                      {"x", place.x()},
                      {"y", place.y()},
                      {"width", place.width()},
                      {"height", place.height()},
                      {"hidden", widget->isHidden()},
                      {"font", FontOf(widget->font())},
                      {"accessibleName", widget->accessibleName()},
                      {"tabStop", (widget->focusPolicy() & Qt::TabFocus) != 0}};
  // The palette roles read below differ by kind: labels and radio buttons use WindowText, buttons
  // use ButtonText, and line edits use Text on Base.
  const QPalette& palette = widget->palette();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    control["text"] = label->text();
    control["ink"] = Hex(palette.color(QPalette::WindowText));
    // A label that does not paint its own background gets no "fill" key, so the page shows its
    // parent through it.
    if (label->autoFillBackground()) control["fill"] = Hex(palette.color(QPalette::Window));
  } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
    control["text"] = radio->text();
    control["checked"] = radio->isChecked();
    control["ink"] = Hex(palette.color(QPalette::WindowText));
  } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    control["text"] = button->text();
    control["ink"] = Hex(palette.color(QPalette::ButtonText));
  } else if (const auto* slider = qobject_cast<const QScrollBar*>(widget)) {
    control["minimum"] = slider->minimum();
    control["maximum"] = slider->maximum();
    control["position"] = slider->value();
    // The keys match those that SliderOf writes for the settings' tables, so the page reads a
    // slider and its setting alike.
    control["largeChange"] = slider->pageStep();
    control["smallChange"] = slider->singleStep();
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    control["text"] = edit->text();
    // A framed line edit is drawn sunken, so hasFrame() becomes the page's "sunken".
    control["sunken"] = edit->hasFrame();
    control["ink"] = Hex(palette.color(QPalette::Text));
    control["fill"] = Hex(palette.color(QPalette::Base));
  } else if (const auto* picture = qobject_cast<const PictureBox*>(widget)) {
    control["artwork"] = Text(picture->ArtworkFile());
  } else if (const auto* shape = qobject_cast<const RectangleShape*>(widget)) {
    control["fill"] = Hex(shape->Fill());
    control["outline"] = Hex(shape->Outline());
    control["outlineWidth"] = shape->OutlineWidth();
  } else if (const auto* frame = qobject_cast<const QFrame*>(widget)) {
    control["fill"] = Hex(palette.color(QPalette::Window));
    control["bevelLight"] = Hex(palette.color(QPalette::Light));
    control["bevelShadow"] = Hex(palette.color(QPalette::Dark));
    control["bevel"] = frame->lineWidth();
  }
  return control;
}

// The controls in creation order, which is their stacking: later ones lie
// over earlier ones of the same parent. Then the Tab key's order.
QJsonObject Composition(const FormComposition& form) {
  // findChildren searches recursively and keeps creation order. Unnamed widgets, such as a
  // control's own inner parts, are left out, because the page refers to controls by name.
  QJsonArray controls;
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->objectName().isEmpty()) controls.append(ControlOf(widget));
  }
  QJsonArray tabOrder;
  // The walk starts after the form and stops on reaching the form again. The break below stops a
  // chain that loops back to its first widget without passing the form. For the chain
  // form→A→B→form, both A and B are visited before the form ends the loop.
  const QWidget* first = form.nextInFocusChain();
  for (const QWidget* widget = first; widget && widget != &form; widget = widget->nextInFocusChain()) {
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty())
      tabOrder.append(widget->objectName());
    if (widget->nextInFocusChain() == first) break;
  }
  // The size is the form's LayoutSize, the size the page lays out, which need not be the widget's
  // size at this moment.
  return {{"controls", controls},
          {"tabOrder", tabOrder},
          {"width", form.LayoutSize().width()},
          {"height", form.LayoutSize().height()},
          {"background", Hex(form.palette().color(QPalette::Window))}};
}

// The words the page shows that are not captions of the window: the faults,
// the classroom keys and the analysis.
struct Word {
  // Both fields are passed to QCoreApplication::translate. Source is also the key of the exported
  // words.
  const char* Context;
  const char* Source;
};
// Every Source below is distinct, so no entry overwrites another in Words.
constexpr Word PageWords[] = {
    {UserTextContext::Faults, "Ungültige Gleitkommaoperation"},
    {UserTextContext::Faults, "Gleitkommaüberlauf"},
    {UserTextContext::Faults, "Gleitkommadivision durch Null"},
    {"TForm1", "Auswertung"},
    {"TForm1", "Vergrößern"},
    {"TForm1", "Verkleinern"},
    {"TForm1", "Originalgröße"},
    {"TForm1", "Vollbild"},
    {"AnalysisWindow", "Messwerte speichern…"},
    {"AnalysisWindow", "Diagramme als PNG-Bild (*.png)"},
    {"AnalysisWindow", "Kopieren"},
    {"AnalysisWindow", "Schließen"},
    {"AnalysisWindow", "Spaltausgänge des Laufs"},
    {"AnalysisWindow", "Kein Lauf"},
    {"AnalysisWindow", "START beginnt einen Lauf; die Auswertung folgt ihm."},
};

QJsonObject Words() {
  QJsonObject words;
  for (const Word& word : PageWords) {
    // translate uses whichever language UseProgramLanguage set last. Where no translation exists,
    // Qt returns the source text.
    words[QString::fromUtf8(word.Source)] = QCoreApplication::translate(word.Context, word.Source);
  }
  return words;
}

// The analysis table's column headings, as its model shows them, in the
// order of the runner's columns, which the page's table keeps: the model
// names each column's runner column in its tool tip.
QJsonArray TableHeadings() {
  // A table with no record shown: only its header data is read, and that needs no rows.
  const GapExitTable table;
  QJsonArray headings;
  // The outer loop gives the order, so headings follow ColumnNames, not the model's column order.
  // A runner column whose name no tool tip carries adds no heading. A name carried by two tool
  // tips would add two.
  for (const std::string_view name : WorksheetTable::ColumnNames) {
    for (int column = 0; column < table.columnCount(); ++column) {
      if (table.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString() == Text(name)) {
        headings.append(table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
      }
    }
  }
  return headings;
}

// The window, and which of its buttons stands for which machine.
class ExportedForm : public FormComposition {
 public:
  // An empty string, which JSON writes as "", when no button stands for the mode.
  QString ModeButtonOf(FrequencyMode mode) const {
    for (const ModeButton& button : ModeButtons()) {
      if (button.Mode == mode) return button.Button->objectName();
    }
    return {};
  }
};

QJsonObject Language(std::string_view code) {
  // Switching the language must come before the form is built, so the form is composed with this
  // language's captions. The language stays set after the call, and Words and TableHeadings below
  // read it too.
  UseProgramLanguage(code);
  const ExportedForm form;
  QJsonArray modes;
  for (const FrequencyModeEntry& mode : FrequencyModes::All) {
    modes.append(QJsonObject{{"runnerName", Text(mode.RunnerName)},
                             {"button", form.ModeButtonOf(mode.Mode)},
                             {"caption", ShownText(UserTextContext::Settings, mode.Caption)},
                             {"modeWord", ShownText(UserTextContext::Settings, mode.ModeWord)},
                             {"ink", Hex(QColor::fromRgba(mode.Ink.Rgb))}});
  }
  // Each particle's button, the one with its caption.
  QJsonArray particleButtons;
  // A button is matched by its shown caption. Two buttons with the same caption would both be
  // appended, and a caption no button shows adds nothing.
  for (const ParticleSpecies* particle : Species::All) {
    const QString caption = ShownText(UserTextContext::Settings, particle->Caption);
    for (const QRadioButton* button : form.findChildren<QRadioButton*>()) {
      if (button->text() == caption) particleButtons.append(button->objectName());
    }
  }
  return {{"composition", Composition(form)},
          {"modes", modes},
          {"particleButtons", particleButtons},
          {"words", Words()},
          {"tableHeadings", TableHeadings()},
          {"constants", Text(ArtworkInLanguage(Artwork::Constants, code))},
          {"information", Text(ArtworkInLanguage(Artwork::Information, code))}};
}

QJsonObject SliderOf(const SliderSetting& setting) {
  return {{"minimum", setting.Minimum},         {"maximum", setting.Maximum},
          {"position", setting.StartPosition},  {"largeChange", setting.LargeChange},
          {"smallChange", setting.SmallChange}, {"decimals", setting.Decimals}};
}

// PortableText gives key names that do not depend on the system's locale, so the page can parse
// them.
QJsonArray KeysOf(const QList<QKeySequence>& keys) {
  QJsonArray texts;
  for (const QKeySequence& key : keys) texts.append(key.toString(QKeySequence::PortableText));
  return texts;
}

// These tables do not depend on the language. The marker's pen comes from the first TrajectoryView
// that findChild finds in the form.
QJsonObject Tables(const FormComposition& form) {
  const TrajectoryView* view = form.findChild<TrajectoryView*>();
  QJsonArray species;
  for (const ParticleSpecies* particle : Species::All) species.append(Text(particle->RunnerName));
  QJsonArray zoom;
  for (const int percent : ZoomSteps::Percent) zoom.append(percent);
  QJsonArray columns;
  for (const std::string_view name : WorksheetTable::ColumnNames) columns.append(Text(name));
  // Slider ranges, species names, zoom steps and keys, and table columns come from the shared
  // settings. The colours come from the palette and from the view's pen, so the page draws as the
  // desktop does.
  return {{"sliders", QJsonObject{{"voltage", SliderOf(Sliders::Voltage)},
                                  {"field", SliderOf(Sliders::Field)},
                                  {"pace", SliderOf(Sliders::Pace)},
                                  {"startPhase", SliderOf(Sliders::StartPhase)}}},
          {"species", species},
          {"readoutDecimals", QJsonObject{{"frequency", ReadoutDecimals::Frequency},
                                          {"restMassFrequency", ReadoutDecimals::RestMassFrequency}}},
          {"zoomPercent", zoom},
          {"zoomKeys", QJsonObject{{"larger", KeysOf(ZoomKeys::Larger())},
                                   {"smaller", KeysOf(ZoomKeys::Smaller())},
                                   {"designed", KeysOf(ZoomKeys::Designed())}}},
          {"tableColumns", columns},
          {"views", QJsonObject{{"trail", Hex(QColor(Palette::Black.Rgb()))},
                                {"markerOutline", Hex(view->Pen().color())},
                                {"markerFill", Hex(QColor(Palette::DarkGrey.Rgb()))},
                                {"markerRadius", TrajectoryView::MarkerRadius},
                                {"markerPenWidth", view->Pen().width()},
                                {"voltage", Hex(QColor(Palette::Yellow.Rgb()))},
                                {"gapLine", Hex(QColor(Palette::White.Rgb()))},
                                {"gapLineTop", GraphGeometry::GapLineTop},
                                {"gapLineBottom", GraphGeometry::GapLineBottom}}}};
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when the file cannot be opened or written, 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: layout_export FILE\n", stderr);
    return 2;
  }
  // A QApplication must exist before any widget is built, including the forms that Language and
  // Tables compose.
  QApplication application(argc, argv);
  QJsonObject languages;
  // Each iteration switches the global language. The form built afterwards is therefore composed
  // in the last language of the list, which Tables does not read.
  for (const std::string_view code : ProgramLanguages::Codes()) languages[Text(code)] = Language(code);
  const FormComposition form;
  const QJsonObject layout{{"languages", languages}, {"tables", Tables(form)}};
  QFile file(QString::fromLocal8Bit(argv[1]));
  // write returns -1 on failure. The JSON is compact because it is read by the page, not by
  // people.
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(layout).toJson(QJsonDocument::Compact)) < 0) {
    std::fprintf(stderr, "layout_export: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
