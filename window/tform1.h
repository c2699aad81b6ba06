#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "program_state.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class PictureBox;
class RectangleShape;
class TrajectoryView;
class VoltageGraph;
class FormWindowOperations;

// The one window of the program. Every control is a public member named as
// the layout names it; the handlers are the control's name followed by the
// event, and are defined with the program's controls.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Runs started from inside other runs nest on the one thread's stack, so
  // their number is bounded: at this many open runs, a START or "Null"
  // click is ignored as if it had not happened. Each open run holds some
  // 3 to 5 KB of the stack (7 KB with the sanitizers), so the deepest
  // nesting stays far below a quarter of the 8 MB a program's stack has, and
  // far beyond what a person reaches by clicking.
  static constexpr int MostOpenRuns = 64;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Window level, in creation order: the backdrop, the plane of the
  // simulation's controls and, over them, the information page.
  RectangleShape* Shape3 = nullptr;
  QWidget* SimulationPage = nullptr;
  // On SimulationPage, in creation order.
  VoltageGraph* PaintBox2 = nullptr;
  RectangleShape* Shape5 = nullptr;
  RectangleShape* Shape6 = nullptr;
  PictureBox* Image2 = nullptr;
  TrajectoryView* PaintBox1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Panel5 = nullptr;
  QFrame* Panel6 = nullptr;
  QFrame* Panel7 = nullptr;
  QFrame* Panel8 = nullptr;
  QFrame* Panel9 = nullptr;
  QFrame* Panel10 = nullptr;
  QFrame* Panel11 = nullptr;
  QFrame* Panel12 = nullptr;
  QFrame* Panel13 = nullptr;
  QFrame* Panel4 = nullptr;

  // Panel1: settings.
  QLabel* Label9 = nullptr;
  QLabel* Label22 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label10 = nullptr;
  QScrollBar* ScrollBar3 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button3 = nullptr;
  QLabel* Label6 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;

  // Panel6: particle.
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton2 = nullptr;

  // Panel3: run.
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button12 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label28 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QPushButton* Button11 = nullptr;

  // Panel2: readouts.
  QLabel* Label15 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLabel* Label26 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLabel* Label27 = nullptr;
  QLabel* Label30 = nullptr;
  QLabel* Label31 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QLabel* Label20 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label18 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label19 = nullptr;

  // Panel5, Panel13, Panel7, Panel4 and the polarity and legend panels.
  QLabel* Label17 = nullptr;
  QLabel* Label29 = nullptr;
  QLabel* Label25 = nullptr;
  PictureBox* Image1 = nullptr;
  QPushButton* Button10 = nullptr;
  PictureBox* Image5 = nullptr;
  QPushButton* Button8 = nullptr;
  PictureBox* Image3 = nullptr;
  PictureBox* Image4 = nullptr;
  PictureBox* Image7 = nullptr;
  PictureBox* Image8 = nullptr;
  PictureBox* Image9 = nullptr;

  // The off-screen trail picture; starts as a copy of the dee picture.
  QImage TrailBitmap;
  // Replaces the whole trail with the dee picture.
  void RestoreTrail();

  // The simulation state shared by every run and every handler.
  ProgramState Simulation;
  // What a run started from this window draws on and reads from.
  std::unique_ptr<FormWindowOperations> WindowLayer;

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
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ScrollBar3Change();
  // Window closing: sets the flags that end a run; the close is always allowed.
  bool FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  int OpenRuns = 0;
  // A run on the shared state, counted while it is open.
  void StartRun();

  // The layout, part by part, in the order that gives its stacking: later
  // siblings lie over earlier ones.
  void CreateBackdropAndViews();
  void CreateReadoutPanel();
  void CreateSettingsPanel();
  void CreateRunPanel();
  void CreateGraphCaption();
  void CreateParticlePanel();
  void CreateConstantsOverlay();
  void CreatePolarityAndLegendPanels();
  void CreateModeCaption();
  void CreateInformationPage();
  void SetSettingsTabOrder();
  void GiveAccessibleNames();
  void ConnectHandlers();

  // Label25 is as wide as its text; call this whenever its text changes.
  void FitModeWordToText();
};
