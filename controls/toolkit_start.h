// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <memory>

// Starts the toolkit for the window. Where no display can be opened, the
// toolkit gives up with several lines about its platform plugins and aborts
// the program; the user gets one line that names the variables that say
// where the display is, and exit status 1, instead. Whatever else the
// toolkit says while it starts reaches standard error as it would.
std::unique_ptr<QApplication> StartToolkitForWindow(int& argc, char** argv);
