// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/tform1.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <utility>

TForm1::TForm1(ProgramState& simulation, QWidget* parent)
    : FormComposition(parent), Simulation(simulation), AnalysisView(std::make_unique<AnalysisWindow>(Runs)) {
  AnalysisView->installEventFilter(this);
  ConnectHandlers();
  ConnectClassroomKeys();
  FormCreate();
}

TForm1::~TForm1() = default;

// The analysis window goes with the window, so that the program ends.
void TForm1::closeEvent(QCloseEvent* event) {
  event->setAccepted(FormCloseQuery());
  if (event->isAccepted()) AnalysisView->close();
}

void TForm1::showEvent(QShowEvent* event) {
  Closed = false;
  FormComposition::showEvent(event);
}

// Every control event goes to the handler named after the control, except
// that "Konstanten" (Button11) fires Button9Click and every mode button fires
// ModeButtonClick with its machine. A radio button's handler runs when it
// becomes checked, a slider's on every change of position.
void TForm1::ConnectHandlers() {
  using Handler = void (TForm1::*)();

  const std::pair<QPushButton*, Handler> buttons[] = {
      {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},   {Button3, &TForm1::Button3Click},
      {Button4, &TForm1::Button4Click},   {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
      {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},   {Button11, &TForm1::Button9Click},
      {Button10, &TForm1::Button10Click}, {Button12, &TForm1::Button12Click},
  };
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);

  const std::pair<QRadioButton*, Handler> particleButtons[] = {
      {RadioButton1, &TForm1::RadioButton1Click},
      {RadioButton2, &TForm1::RadioButton2Click},
      {RadioButton3, &TForm1::RadioButton3Click},
  };
  for (const auto& [button, handler] : particleButtons) {
    connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
      if (checked) (this->*handler)();
    });
  }
  for (const ModeButton& button : ModeButtons()) {
    connect(button.Button, &QRadioButton::toggled, this, [this, mode = button.Mode](bool checked) {
      if (checked) ModeButtonClick(mode);
    });
  }

  const std::pair<QScrollBar*, Handler> sliders[] = {
      {ScrollBar1, &TForm1::ScrollBar1Change},
      {ScrollBar2, &TForm1::ScrollBar2Change},
      {ScrollBar3, &TForm1::ScrollBar3Change},
  };
  for (const auto& [slider, handler] : sliders) connect(slider, &QScrollBar::valueChanged, this, handler);
  // A drag of a slider is one change of the run's settings for the analysis.
  for (QScrollBar* slider : {ScrollBar2, ScrollBar3}) {
    connect(slider, &QScrollBar::sliderReleased, this, [this] { Runs.DragEnded(); });
  }
}
