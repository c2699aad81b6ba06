// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/toolkit_start.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// What the toolkit said while it started, held back until it has.
QStringList* StartMessages = nullptr;
std::string_view ProgramName;

QByteArray Described(const char* variable) {
  const QByteArray value = qgetenv(variable);
  return QByteArray(variable) + (value.isEmpty() ? QByteArray(" is not set") : " is '" + value + "'");
}

void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    StartMessages->append(qFormatLogMessage(type, context, message));
    return;
  }
  std::fprintf(stderr, "%.*s: cannot open the window: no display could be opened (%s, %s)\n",
               static_cast<int>(ProgramName.size()), ProgramName.data(), Described("DISPLAY").constData(),
               Described("WAYLAND_DISPLAY").constData());
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> StartToolkitForWindow(int& argc, char** argv) {
  const std::string_view path = argc > 0 ? argv[0] : "synchrospiralor";
  ProgramName = path.substr(path.rfind('/') + 1);
  QStringList messages;
  StartMessages = &messages;
  qInstallMessageHandler(OnStartMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(nullptr);
  StartMessages = nullptr;
  for (const QString& message : messages) std::fprintf(stderr, "%s\n", qPrintable(message));
  return application;
}
