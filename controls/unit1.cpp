// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstddef>

#include "assets/palette.h"
#include "controls/readout_strings.h"
#include "controls/tform1.h"
#include "simulation/frequency_modes.h"
#include "simulation/program_state.h"
#include "simulation/readout_decimals.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "translations/program_language.h"
#include "window/picture_box.h"
#include "window/run_simulation.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"

// The handlers run on the one thread, from the idle loop or from inside a
// run's message pump. A run sees them only through the shared state in
// `Simulation` and through the displays they change. The order of each
// handler's effects is part of what it does: a run resumes after the
// handler, or, for Löschen, in the middle of it, and draws on what it finds.

namespace {

// The blank texts of the readouts: the speed and total time fields are
// cleared with eight spaces by "START", every field with seven by "Löschen".
constexpr QLatin1String EightSpaces("        ");
constexpr QLatin1String SevenSpaces("       ");

const QPen GraphPen{QColor(Palette::White.Rgb()), 1};
const QPen TrajectoryPen{QColor(Palette::Red.Rgb()), 2};

}  // namespace

void TForm1::ReadFieldSlider() { Simulation.Parameters.MagneticField = Sliders::MagneticField(ScrollBar3->value()); }

void TForm1::ShowModeWord(FrequencyMode mode) {
  Label25->setText(ShownText(UserTextContext::Settings, FrequencyModes::Of(mode).ModeWord));
  FitModeWordToText();
}

// The frequency of the non-relativistic orbit of the current particle in the
// current field.
void TForm1::ShowRestMassFrequency(int decimals) {
  Simulation.Omega = RestMassOmega(Simulation);
  Edit6->setText(FixedReadout(FrequencyMHz(Simulation.Omega), decimals));
}

void TForm1::SelectParticle(const ParticleSpecies& species) {
  SelectedParticle = &species;
  SelectSpecies(Simulation, species);
  ReadFieldSlider();
  ShowRestMassFrequency(ReadoutDecimals::RestMassFrequency);
  SettingsChanged();
}

RunSettings TForm1::CurrentRunSettings() const {
  RunSettings settings;
  settings.Particle = SelectedParticle;
  settings.Positions = {ScrollBar1->value(), ScrollBar2->value(), ScrollBar3->value()};
  settings.Mode = WindowLayer.CheckedFrequencyMode();
  settings.StartPhase = AnalysisView->StartPhase();
  return settings;
}

void TForm1::SettingsChanged(bool dragged) {
  const RunSettings now = CurrentRunSettings();
  Sessions.Change(now);
  Runs.SettingsNow(now, dragged);
}

void TForm1::FormCreate() {
  PaintBox1->RestoreTrail(Image2->Picture());
  Simulation.Paused = false;
  ShowModeWord(FrequencyMode::Constant);
  ResetRunButtons();
  Edit1->setText(EightSpaces);
  Simulation.StopRequested = false;
  SelectSpecies(Simulation, Species::Proton);
  // Qt widgets always paint through the window's backing store, so the
  // window is double-buffered without being switched to it.
  Simulation.Parameters.VoltageAmplitude = Sliders::VoltageAmplitude(ScrollBar2->value());
  ReadFieldSlider();
  ShowRestMassFrequency(ReadoutDecimals::RestMassFrequency);
  Edit2->setText(QString::number(ScrollBar2->value()));
  Edit3->setText(GeneralReadout(Simulation.Parameters.MagneticField));
  PaintBox2->SetPen(GraphPen);
  PaintBox1->SetPen(TrajectoryPen);
}

void TForm1::ResetRunButtons() {
  Button5->hide();
  Button7->show();
  Simulation.Paused = false;
  Simulation.StopRequested = false;
}

// START: a fresh run on a restored picture. The run returns only when it has
// ended, which may be long after a later START has run its own run inside it.
void TForm1::Button6Click() {
  if (!MayStartRun()) return;
  ResetRunButtons();
  PaintBox2->SetPen(GraphPen);
  Edit1->setText(EightSpaces);
  Edit5->setText(EightSpaces);
  Edit8->setText(SevenSpaces);
  Edit4->setText(SevenSpaces);
  PaintBox1->RestoreTrail(Image2->Picture());
  StartRun();
}

bool TForm1::MayStartRun() const { return !Closed && Sessions.Count() < static_cast<std::size_t>(MostOpenRuns); }

void TForm1::StartRun() {
  const RunSettings settings = CurrentRunSettings();
  RunRecord& record = Runs.Begin(settings, WindowLayer.DecimalSeparator());
  const RunResult result =
      RunSimulation(Simulation, WindowLayer, settings, {.Observer = &record, .Sessions = &Sessions});
  Runs.End(record, result, Edit5->text().toStdString());
}

// Pause: the run goes on to its next drawing step and waits there.
void TForm1::Button7Click() {
  Button7->hide();
  Button5->show();
  Simulation.Paused = true;
}

// Weiter
void TForm1::Button5Click() {
  Button5->hide();
  Button7->show();
  Simulation.Paused = false;
}

// Löschen: ends a run, releasing it if it waits, and clears the displays.
// A released run still draws one segment and the marker before it ends.
void TForm1::Button12Click() {
  Simulation.StopRequested = true;
  Simulation.Paused = false;
  Runs.Clear();
  Button5->hide();
  Button7->show();
  PaintBox1->RestoreTrail(Image2->Picture());
  WindowLayer.ClearTrajectoryView();
  WindowLayer.ClearGraph();
  for (QLineEdit* readout : {Edit1, Edit5, Edit6, Edit7, Edit8, Edit4}) readout->setText(SevenSpaces);
  ShowRestMassFrequency(ReadoutDecimals::Frequency);
  WindowLayer.PumpMessages();
  WindowLayer.ClearTrajectoryView();
}

// Ende: the close handler sets the same flags again; a run in progress ends
// at its next loop test and the program ends once every run has returned.
void TForm1::Button2Click() {
  Simulation.Paused = false;
  Simulation.StopRequested = true;
  close();
}

bool TForm1::FormCloseQuery() {
  Simulation.Paused = false;
  Simulation.StopRequested = true;
  Closed = true;
  return true;
}

// Info: a paused run stays waiting behind the page until "Zur Simulation"
// releases it.
void TForm1::Button4Click() {
  Panel4->show();
  Button4->hide();
  Simulation.StopRequested = true;
}

// Zur Simulation
void TForm1::Button8Click() {
  Panel4->hide();
  Button4->show();
  Button12Click();
}

// Konstanten (the click of Button11)
void TForm1::Button9Click() { Panel7->show(); }

// Schließen. Uncovering the settings repaints the window, and a repaint shows
// the trajectory view bare: the trail and marker come back with the next
// drawing step of a run.
void TForm1::Button10Click() {
  Panel7->hide();
  PaintBox1->Clear();
}

// The particle buttons change the species at once; a run in progress goes on
// with it from its next step.
void TForm1::RadioButton1Click() { SelectParticle(Species::Proton); }

void TForm1::RadioButton3Click() { SelectParticle(Species::Deuteron); }

void TForm1::RadioButton2Click() { SelectParticle(Species::Alpha); }

// The mode is the checked mode button; a run in progress takes it from its
// next step, and switching it clears the simulation, ending a run.
void TForm1::ModeButtonClick(FrequencyMode mode) {
  ShowModeWord(mode);
  SettingsChanged();
  Button12Click();
}

// The sliders change the shared parameters at once; a run in progress uses
// them from its next step.
void TForm1::ScrollBar1Change() {
  Simulation.Parameters.DelayCount = Sliders::DelayCount(ScrollBar1->value());
  SettingsChanged();
}

void TForm1::ScrollBar2Change() {
  Simulation.Parameters.VoltageAmplitude = Sliders::VoltageAmplitude(ScrollBar2->value());
  Edit2->setText(QString::number(ScrollBar2->value()));
  SettingsChanged(ScrollBar2->isSliderDown());
}

void TForm1::ScrollBar3Change() {
  ReadFieldSlider();
  Edit3->setText(GeneralReadout(Simulation.Parameters.MagneticField));
  ShowRestMassFrequency(ReadoutDecimals::Frequency);
  WindowLayer.ShowBackgroundPicture(Simulation.Parameters.MagneticField != 0);
  SettingsChanged(ScrollBar3->isSliderDown());
}

// The two hidden "Null" buttons set their slider to zero, which runs the
// slider's change handler if it was not at zero, and start a run on what the
// displays show now: unlike START they reset neither the run buttons nor the
// readouts nor the trail picture.
void TForm1::Button1Click() {
  if (!MayStartRun()) return;
  ScrollBar2->setValue(0);
  StartRun();
}

void TForm1::Button3Click() {
  if (!MayStartRun()) return;
  ScrollBar3->setValue(0);
  StartRun();
}
