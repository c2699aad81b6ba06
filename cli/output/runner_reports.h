// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

#include "cli/output/standard_output.h"
#include "pictures/picture_file.h"

// How the runner tells its user what went wrong: one line on standard error,
// after the program's name.
void PrintError(std::string_view message);

// The line for a picture that cannot be written.
std::string PlotError(const std::string& path, const std::string& reason);

// Output that did not reach its file ends the program as other tools end:
// one line with the system's reason; returns exit status 1.
int WriteFailed(const StandardOutput& output);

// Writes the picture to `file`; 0, or 1 after one line on standard error.
int WritePlot(PictureFile& file, const QByteArray& picture);
