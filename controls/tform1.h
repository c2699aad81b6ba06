// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "simulation/frequency_modes.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "window/analysis_window.h"
#include "window/form_composition.h"
#include "window/form_window_operations.h"
#include "window/layout_picture.h"
#include "window/run_analysis.h"
#include "window/run_session_stack.h"
#include "window/zoom_steps.h"

class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QMoveEvent;
class QResizeEvent;
class QShowEvent;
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
  ~TForm1() override;

  // How large the layout is drawn from now on, in a window and in full
  // screen: the program's start options.
  void StartZoom(ZoomChoice inWindow, ZoomChoice inFullScreen);
  // The choice in force: the full screen's or the window's.
  ZoomChoice Zoom() const { return isFullScreen() ? FullScreenZoom : WindowZoom; }

  // The analysis window, which F2 shows and hides, in front of this one.
  AnalysisWindow& Analysis() { return *AnalysisView; }
  // The classroom actions with their keys, as the context menu lists them.
  const QList<QAction*>& ClassroomActions() const { return ClassroomKeys; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Right click or the menu key: the classroom actions with their keys.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Ctrl with the mouse wheel over any control zooms, and Ctrl+C copies the
  // picture unless a readout has text selected to copy.
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  // The handler of every mode button, told the machine its button stands for.
  void ModeButtonClick(FrequencyMode mode);
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ScrollBar3Change();
  // The classroom keys: the analysis, the zoom, the full screen, the
  // picture's copy and save.
  void ConnectClassroomKeys();
  void AnalysisKey();
  void ZoomInKey();
  void ZoomOutKey();
  void DesignedSizeKey();
  void FullScreenKey();
  void CopyPictureKey();
  void SavePictureKey();
  // Places the analysis window at the right of the screen.
  void PlaceAnalysis();
  // The part of the window the layout may take: the room the analysis
  // leaves where it lies over the window, else all of it.
  QRect RoomForLayout() const;
  // The analysis was shown, hidden, moved or resized.
  void FollowAnalysisWindow(const QEvent& event);
  // Draws the layout as the choice in force asks, in the room of the window
  // as large as it is now: centred when it fits the room or fills the
  // screen, else at the room's top left as designed.
  void ApplyZoom();
  // Makes `percent` of the design the choice in force.
  void ZoomTo(int percent);
  // Writes the picture taken at the key press to the file the user chose,
  // or tells why it could not.
  void SavePictureTo(const LayoutSnapshot& snapshot, const QString& path, PictureFormat chosenFormat);

  // Window closing: sets the flags that end a run; the close is always allowed.
  bool FormCloseQuery();

  // Whether START or a "Null" button may start a run: not once the window
  // has been closed, nor with MostOpenRuns runs open.
  bool MayStartRun() const;
  // A run on the shared state, on the stack of open runs while it is open
  // and followed by the analysis.
  void StartRun();
  // The settings a run would go by now: the controls' and the analysis's
  // start phase.
  RunSettings CurrentRunSettings() const;
  // The settings changed: the open runs take them from their next step and
  // the analysis notes the change; while a slider is `dragged`, the drag is
  // one change.
  void SettingsChanged(bool dragged = false);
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
  // The runs the analysis window shows, and the window, which lives as long
  // as this one and is shown on request.
  RunAnalysis Runs{[this] {
    if (AnalysisView) AnalysisView->ShownChanged();
  }};
  std::unique_ptr<AnalysisWindow> AnalysisView;
  bool AnalysisPlaced = false;
  // Placed before its frame was known.
  bool AnalysisFramePending = false;
  // The particle the handlers last gave the simulation, as runs note it.
  const ParticleSpecies* SelectedParticle = &Species::Proton;
  QList<QAction*> ClassroomKeys;
  // The sessions of the open runs, the innermost last.
  RunSessionStack Sessions;
  // Set once a close has been accepted, until the window is shown again
  // (which the program never does). A click queued behind the close (a busy
  // machine delivers both at once) must not start a run in the closed
  // window: the program ends as soon as its open runs have ended.
  bool Closed = false;
  // The zoom keys change the choice of the window or of the full screen,
  // whichever is shown; each is kept for the next switch.
  ZoomChoice WindowZoom;
  ZoomChoice FullScreenZoom{ZoomChoice::Kind::Fit};
  // Where the last picture was saved: the save dialog opens there again
  // for as long as the program runs, and nowhere keeps it beyond.
  QString LastSaveFolder;
  // The wheel's turn not yet zoomed: a fine-grained wheel turns in parts
  // of a notch.
  int WheelTurn = 0;
};
