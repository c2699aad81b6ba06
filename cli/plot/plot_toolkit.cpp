// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot/plot_toolkit.h"

#include <QMessageLogContext>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "cli/output/program_name.h"

namespace {

// Where StartToolkitForPlot reports a toolkit that did not start.
void (*ToolkitFailureReport)(const std::string& reason) = nullptr;

}  // namespace

std::unique_ptr<QGuiApplication> StartToolkitForPlot(void (*reportFailure)(const std::string& reason)) {
  // The toolkit gets none of the runner's options, which it might take for
  // its own, only the platform and theme. It takes them out of the list, so
  // the list is set anew for every start.
  static std::string name(ProgramName);
  static char platformOption[] = "-platform";
  static char themeOption[] = "-platformtheme";
  static char offscreen[] = "offscreen";
  static std::array<char*, 6> argv;
  static int argc;
  argv = {name.data(), platformOption, offscreen, themeOption, offscreen, nullptr};
  argc = static_cast<int>(argv.size()) - 1;
  ToolkitFailureReport = reportFailure;
  // While it starts, the toolkit warns about the desktop session (such as a
  // missing XDG_RUNTIME_DIR), which has nothing to do with the picture; the
  // runner's error output keeps to its own lines. Qt's message for a start
  // that failed spans several lines, the first of which says what failed.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
      ToolkitFailureReport(message.section(QLatin1Char('\n'), 0, 0).toStdString());
      std::_Exit(1);
    }
    if (type == QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  auto application = std::make_unique<QGuiApplication>(argc, argv.data());
  qInstallMessageHandler(nullptr);
  return application;
}
