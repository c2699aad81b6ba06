// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form_composition.h"
#include "form_window_operations.h"

class QCloseEvent;
class QShowEvent;
enum class FrequencyMode;
struct ParticleSpecies;
struct ProgramState;

// The one window of the program: its composition, with a handler for each
// control event, named after the control followed by the event. The window
// shows and changes the simulation state, which is program-wide and lives as
// long as the program: the program's entry owns it and hands it to the
// window. Everything else is the window's own; it is driven only through its
// controls, as a user drives it.
class TForm1 final : public FormComposition {
  Q_OBJECT

 public:
  // Runs started from inside other runs nest on the one thread's stack, so
  // their number is bounded: at this many open runs, a START or "Null"
  // click is ignored as if it had not happened. Each open run holds some
  // 3 to 5 KB of the stack (8 KB with the sanitizers), so the deepest
  // nesting stays far below a quarter of the 8 MB a program's stack has, and
  // far beyond what a person reaches by clicking.
  static constexpr int MostOpenRuns = 64;

  // `simulation` must outlive the window.
  explicit TForm1(ProgramState& simulation, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Connects every control event to its handler.
  void ConnectHandlers();

  void FormCreate();
  void ResetRunButtons();

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button12Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ScrollBar3Change();
  // Window closing: sets the flags that end a run; the close is always allowed.
  bool FormCloseQuery();

  // Whether START or a "Null" button may start a run: not once the window
  // has been closed, nor with MostOpenRuns runs open.
  bool MayStartRun() const;
  // A run on the shared state, counted while it is open.
  void StartRun();
  // Steps that several handlers share.
  void ReadFieldSlider();
  void ShowRestMassFrequency(int decimals);
  void SelectParticle(const ParticleSpecies& species);
  // Label25's word for `mode`, the caption as wide as it.
  void ShowModeWord(FrequencyMode mode);

  // The simulation state shared by every run and every handler.
  ProgramState& Simulation;
  // What a run started from this window draws on and reads from.
  FormWindowOperations WindowLayer{*this};
  int OpenRuns = 0;
  // Set once a close has been accepted, until the window is shown again
  // (which the program never does). A click queued behind the close (a busy
  // machine delivers both at once) must not start a run in the closed
  // window: the program ends as soon as its open runs have ended.
  bool Closed = false;
};
