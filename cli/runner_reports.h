// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "plot_file.h"
#include "plot_format.h"
#include "standard_output.h"

class QPainter;

// How the runner tells its user what went wrong: one line on standard error,
// after the program's name.
void PrintError(std::string_view message);

// The line for a picture that cannot be written.
std::string PlotError(const std::string& path, const std::string& reason);

// Output that did not reach its file ends the program as other tools end:
// one line with the system's reason; returns exit status 1.
int WriteFailed(const StandardOutput& output);

// Starts the toolkit and draws the picture with `draw` in the format that
// `path` names; none after one line on standard error.
std::optional<QByteArray> DrawPlot(const std::string& path, QSize size, const QString& title,
                                   const std::function<void(QPainter&)>& draw);

// Writes the picture to `file`, named `path`; 0, or 1 after one line on
// standard error.
int WritePlot(PlotFile& file, const std::string& path, const QByteArray& picture);
