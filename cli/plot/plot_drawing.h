// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "cli/options/runner_plan.h"

class QPainter;

// Starts the toolkit in `language` and draws the picture of `size` pixels
// with `draw` in the format of `target`, titled in the file as `title` says;
// none after one line on standard error. The texts are made once the
// language is loaded.
std::optional<QByteArray> DrawPlot(const PlotTarget& target, QSize size, std::string_view language,
                                   const std::function<QString()>& title, const std::function<void(QPainter&)>& draw);
