// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <memory>
#include <string>

// Starts the toolkit that draws the pictures' text, always on the offscreen
// platform with its own theme, whatever the environment names: a picture
// needs no display, and a desktop's platform or theme would want one. The
// toolkit offers no way back from a failed start, so then `reportFailure`
// gets its reason and the process ends with exit status 1.
std::unique_ptr<QGuiApplication> StartToolkitForPlot(void (*reportFailure)(const std::string& reason));
