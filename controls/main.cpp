// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <variant>

#include "assets/artwork.h"
#include "controls/tform1.h"
#include "controls/toolkit_start.h"
#include "simulation/program_state.h"
#include "translations/program_language.h"
#include "window/program_style.h"
#include "window/zoom_steps.h"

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
                     "magnetic field and the machine, press START and watch the ion spiral\n"
                     "outwards over the dees. The user interface is German; --language en shows\n"
                     "it in English.\n"
                     "Qt's own options, such as -platform or -display, apply as well; --help-all\n"
                     "lists them."));
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(LanguageOption);
  parser.addOption(ZoomOption);
  parser.addOption(FullScreenOption);
}

// The toolkit's own options, as its documentation lists them, which the
// command line may hold before the toolkit takes them out: those that take
// a value, and those that do not.
constexpr const char* ToolkitOptionsWithValue[] = {"platform",
                                                   "platformpluginpath",
                                                   "platformtheme",
                                                   "plugin",
                                                   "qwindowgeometry",
                                                   "qwindowicon",
                                                   "qwindowtitle",
                                                   "session",
                                                   "display",
                                                   "geometry",
                                                   "title",
                                                   "icon",
                                                   "name",
                                                   "style",
                                                   "stylesheet",
                                                   "qmljsdebugger",
                                                   "dialogs",
                                                   "fontengine"};
constexpr const char* ToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void DescribeToolkitOptions(QCommandLineParser& parser) {
  for (const char* name : ToolkitOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : ToolkitFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// The program's name in its messages, from the name it was started by.
QString ProgramName(int argc, char* argv[]) {
  const QString path = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("synchrospiralor");
  return path.section(QLatin1Char('/'), -1);
}

bool AsksForText(const QCommandLineParser& parser) {
  return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
         parser.isSet(QStringLiteral("version"));
}

// What the command line asks for, read before the toolkit starts, so that a
// usage error is the same line and exit status whether a display can be
// opened or not.
struct StartRequest {
  bool TextOnly = false;  // the help or the version, which open no window
  QString Language;
  bool FullScreen = false;
  ZoomChoice InWindow;
  ZoomChoice InFullScreen{ZoomChoice::Kind::Fit};
};

// The request, or the one line of a usage error.
std::variant<StartRequest, QString> ReadCommandLine(int argc, char* argv[]) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  DescribeToolkitOptions(parser);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (!parser.parse(arguments)) return parser.errorText();
  StartRequest request;
  request.TextOnly = AsksForText(parser);
  if (request.TextOnly) return request;
  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
    return QStringLiteral("takes no arguments, not '%1'").arg(extra.constFirst());
  }
  request.Language = parser.isSet(LanguageOption)
                         ? parser.value(LanguageOption)
                         : QString::fromLatin1(ProgramLanguages::German.data(), ProgramLanguages::German.size());
  if (!ProgramLanguages::Has(request.Language.toStdString())) {
    return QStringLiteral("--language takes %1, not '%2'")
        .arg(QString::fromStdString(ProgramLanguages::CodeList()), request.Language);
  }
  request.FullScreen = parser.isSet(FullScreenOption);
  if (parser.isSet(ZoomOption)) {
    const QString asked = parser.value(ZoomOption);
    const std::optional<ZoomChoice> zoom = ZoomAskedFor(asked);
    if (!zoom) {
      return QStringLiteral("--zoom takes a percentage from %1 to %2 or 'fit', not '%3'")
          .arg(ZoomSteps::Percent.front())
          .arg(ZoomSteps::Percent.back())
          .arg(asked);
    }
    (request.FullScreen ? request.InFullScreen : request.InWindow) = *zoom;
  }
  return request;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationVersion(QStringLiteral(SYNCHROSPIRALOR_VERSION));
  const std::variant<StartRequest, QString> read = ReadCommandLine(argc, argv);
  if (const QString* error = std::get_if<QString>(&read)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(ProgramName(argc, argv)), qPrintable(*error));
    return 2;
  }
  const StartRequest& request = std::get<StartRequest>(read);
  // The help and the version are printed by a toolkit that shows nothing,
  // so they need no display: the manual pages are made from them at build time.
  if (request.TextOnly) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::unique_ptr<QApplication> application = StartToolkitForWindow(argc, argv);
  if (request.TextOnly) {
    // Prints the help or the version and ends the program.
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(*application);
  }

  // Before the window is made, which takes its texts and pictures in the
  // language loaded.
  UseProgramLanguage(request.Language.toStdString());
  QGuiApplication::setDesktopFileName(QStringLiteral(SYNCHROSPIRALOR_ID));
  UseProgramStyle();
  QApplication::setWindowIcon(QIcon(ArtworkPath(Artwork::Icon, 1)));

  // The simulation state is program-wide and lives as long as the program.
  ProgramState Simulation;
  TForm1 Form1(Simulation);
  Form1.StartZoom(request.InWindow, request.InFullScreen);
  if (request.FullScreen) {
    Form1.showFullScreen();
  } else {
    Form1.showMaximized();
  }
  return QApplication::exec();
}
