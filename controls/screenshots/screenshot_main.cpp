// SPDX-License-Identifier: GPL-3.0-or-later
// synchrospiralor-screenshots: writes pictures of the window into the
// directory given as the only argument: the information page at start-up,
// the simulation after a synchronous proton run to the chamber edge and the
// constants overlay over it, the two windows side by side with the
// analysis of that run, in each language (NAME_en.png in English), and the
// same run again in German on a 1920 x 1080 projector in full screen, the
// layout as large as fits.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

#include "controls/tform1.h"
#include "simulation/program_state.h"
#include "translations/program_language.h"
#include "window/program_style.h"

namespace {

// Long enough for the views' display ticks to bring the screen up to date.
constexpr int SettleMs = 100;
// A classroom projector's screen, which full screen fills.
constexpr QSize ProjectorSize(1920, 1080);

void Settle() {
  QEventLoop loop;
  QTimer::singleShot(SettleMs, &loop, &QEventLoop::quit);
  loop.exec();
}

// A control of the window, by the name the layout gives it.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QLatin1String(name));
  if (!control) qFatal("synchrospiralor-screenshots: the window has no %s", name);
  return control;
}

bool Save(QWidget& window, const QDir& directory, const QString& name) {
  Settle();
  const QString path = directory.filePath(name);
  if (window.grab().save(path, "PNG")) return true;
  std::fprintf(stderr, "synchrospiralor-screenshots: cannot write %s\n", qPrintable(path));
  return false;
}

// The simulation and the analysis window beside it, as on a screen.
bool SaveSideBySide(TForm1& window, const QDir& directory, const QString& name) {
  AnalysisWindow& analysis = window.Analysis();
  analysis.resize(analysis.width(), window.height());
  Settle();
  const QPixmap left = window.grab(), right = analysis.grab();
  constexpr int Gap = 8;
  // In the windows' own pixels, which the grabs hold at the screen's scale.
  const QSizeF leftSize = left.deviceIndependentSize(), rightSize = right.deviceIndependentSize();
  const qreal ratio = left.devicePixelRatio();
  QPixmap both(
      (QSizeF(leftSize.width() + Gap + rightSize.width(), std::max(leftSize.height(), rightSize.height())) * ratio)
          .toSize());
  both.setDevicePixelRatio(ratio);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawPixmap(QPointF(0, 0), left);
  painter.drawPixmap(QPointF(leftSize.width() + Gap, 0), right);
  painter.end();
  const QString path = directory.filePath(name);
  if (both.save(path, "PNG")) return true;
  std::fprintf(stderr, "synchrospiralor-screenshots: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: synchrospiralor-screenshots DIRECTORY\n");
    return 2;
  }
  const QDir directory(QString::fromLocal8Bit(argv[1]));
  if (!directory.exists()) {
    std::fprintf(stderr, "synchrospiralor-screenshots: no directory %s\n", argv[1]);
    return 2;
  }
  UseProgramStyle();

  // The pages in each language, and the full screen in German.
  for (const std::string_view language : ProgramLanguages::Codes()) {
    UseProgramLanguage(language);
    const QString suffix = language == ProgramLanguages::German
                               ? QString()
                               : QStringLiteral("_") + QString::fromLatin1(language.data(), language.size());
    ProgramState simulation;
    TForm1 Form1(simulation);
    Form1.show();
    if (!Save(Form1, directory, QStringLiteral("information%1.png").arg(suffix))) return 1;

    Find<QPushButton>(Form1, "Button8")->click();
    Find<QRadioButton>(Form1, "RadioButton5")->click();
    auto* pace = Find<QScrollBar>(Form1, "ScrollBar1");
    pace->setValue(pace->maximum());
    Find<QPushButton>(Form1, "Button6")->click();
    if (!Save(Form1, directory, QStringLiteral("simulation%1.png").arg(suffix))) return 1;

    // F2, as the context menu's first action has it.
    Form1.ClassroomActions().front()->trigger();
    if (!SaveSideBySide(Form1, directory, QStringLiteral("analysis%1.png").arg(suffix))) return 1;
    Form1.ClassroomActions().front()->trigger();

    Find<QPushButton>(Form1, "Button11")->click();
    if (!Save(Form1, directory, QStringLiteral("constants%1.png").arg(suffix))) return 1;
    if (language != ProgramLanguages::German) continue;

    Find<QPushButton>(Form1, "Button10")->click();
    Form1.resize(ProjectorSize);
    Form1.StartZoom({ZoomChoice::Kind::Fit}, {ZoomChoice::Kind::Fit});
    Find<QPushButton>(Form1, "Button6")->click();
    if (!Save(Form1, directory, QStringLiteral("full_screen.png"))) return 1;
  }
  return 0;
}
