// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "artwork.h"
#include "program_language.h"
#include "program_state.h"
#include "program_style.h"
#include "tform1.h"
#include "toolkit_start.h"
#include "zoom_steps.h"

namespace {

const QCommandLineOption ZoomOption(QStringLiteral("zoom"),
                                    QStringLiteral("Draws the layout at <size>: a percentage from %1 to %2, or "
                                                   "'fit' for the largest size that fits the screen. Never "
                                                   "larger than the window.")
                                        .arg(ZoomSteps::Percent.front())
                                        .arg(ZoomSteps::Percent.back()),
                                    QStringLiteral("size"));
const QCommandLineOption LanguageOption(
    QStringLiteral("language"),
    QStringLiteral("Shows the window in <language>: %1 (default %2), whatever the locale; the readouts' decimal "
                   "separator follows the locale.")
        .arg(QString::fromStdString(ProgramLanguages::CodeList()),
             QString::fromLatin1(ProgramLanguages::German.data(), ProgramLanguages::German.size())),
    QStringLiteral("language"));
const QCommandLineOption FullScreenOption(QStringLiteral("full-screen"),
                                          QStringLiteral("Starts in full screen, the layout as large as fits "
                                                         "unless --zoom asks for another size; F11 leaves it."));

// The window's options: the help and the version. Qt's own options
// (-platform, -display, ...) are single-dash words, which QApplication takes
// out of the arguments before this parser reads the rest.
void DescribeOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Opens the SynchroSpiralor window, a teaching simulation of positive ions in a\n"
                     "cyclotron: pick protons, deuterons or alpha particles, the dee voltage, the\n"
                     "magnetic field and a constant or synchronous voltage frequency or the\n"
                     "isochronous machine, press START and watch the ion spiral outwards over the\n"
                     "dees. The user interface is German; --language en shows it in English.\n"
                     "Qt's own options, such as -platform or -display, apply as well; --help-all\n"
                     "lists them."));
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(LanguageOption);
  parser.addOption(ZoomOption);
  parser.addOption(FullScreenOption);
}

// A command line the window does not take: one line on standard error, and
// the status of a usage error.
int UsageError(const QString& text) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
  return 2;
}

bool AsksForText(const QCommandLineParser& parser) {
  return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
         parser.isSet(QStringLiteral("version"));
}

// Whether the arguments ask for the help or the version, which open no
// window. Read before QApplication exists, so Qt's own options are still
// among them; they are unknown here and change nothing.
bool AsksForTextOnly(int argc, char* argv[]) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  parser.parse(arguments);
  return AsksForText(parser);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationVersion(QStringLiteral(SYNCHROSPIRALOR_VERSION));
  // The help and the version are printed by a toolkit that shows nothing,
  // so they need no display: the manual pages are made from them at build time.
  if (AsksForTextOnly(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::unique_ptr<QApplication> application = StartToolkitForWindow(argc, argv);

  QCommandLineParser parser;
  DescribeOptions(parser);
  if (!parser.parse(QCoreApplication::arguments())) return UsageError(parser.errorText());
  // Prints the help or the version and ends the program.
  if (AsksForText(parser)) parser.process(*application);
  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
    return UsageError(QStringLiteral("takes no arguments, not '%1'").arg(extra.constFirst()));
  }
  const QString language = parser.isSet(LanguageOption)
                               ? parser.value(LanguageOption)
                               : QString::fromLatin1(ProgramLanguages::German.data(), ProgramLanguages::German.size());
  if (!ProgramLanguages::Has(language.toStdString())) {
    return UsageError(QStringLiteral("--language takes %1, not '%2'")
                          .arg(QString::fromStdString(ProgramLanguages::CodeList()), language));
  }
  const bool fullScreen = parser.isSet(FullScreenOption);
  ZoomChoice inWindow;
  ZoomChoice inFullScreen{ZoomChoice::Kind::Fit};
  if (parser.isSet(ZoomOption)) {
    const QString asked = parser.value(ZoomOption);
    const std::optional<ZoomChoice> zoom = ZoomAskedFor(asked);
    if (!zoom) {
      return UsageError(QStringLiteral("--zoom takes a percentage from %1 to %2 or 'fit', not '%3'")
                            .arg(ZoomSteps::Percent.front())
                            .arg(ZoomSteps::Percent.back())
                            .arg(asked));
    }
    (fullScreen ? inFullScreen : inWindow) = *zoom;
  }

  // Before the window is made, which takes its texts and pictures in the
  // language loaded.
  UseProgramLanguage(language.toStdString());
  QGuiApplication::setDesktopFileName(QStringLiteral(SYNCHROSPIRALOR_ID));
  UseProgramStyle();
  QApplication::setWindowIcon(QIcon(ArtworkPath(Artwork::Icon, 1)));

  // The simulation state is program-wide and lives as long as the program.
  ProgramState Simulation;
  TForm1 Form1(Simulation);
  Form1.StartZoom(inWindow, inFullScreen);
  if (fullScreen) {
    Form1.showFullScreen();
  } else {
    Form1.showMaximized();
  }
  return QApplication::exec();
}
