// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "runner_plan.h"

class QPainter;

// Starts the toolkit and draws the picture of `size` pixels with `draw` in
// the format of `target`; none after one line on standard error.
std::optional<QByteArray> DrawPlot(const PlotTarget& target, QSize size, const QString& title,
                                   const std::function<void(QPainter&)>& draw);
