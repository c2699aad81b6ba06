// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "report/run_trace.h"
#include "simulation/frequency_modes.h"

class QPainter;

// The charts of the window's analysis of a run: its energy with the gain of
// each crossing, its RF phase and its frequencies over the gap transits, and
// for the modulated machine its phase plane, drawn alike in the analysis
// window and in the picture it saves.

namespace AnalysisPlotLayout {

// The saved picture, in the proportions of A4.
inline constexpr int Width = 1400;
inline constexpr int Height = 990;
inline constexpr QRect ChartRoom{0, 100, Width, Height - 100};

}  // namespace AnalysisPlotLayout

// The charts of `run` in `room`, in pixels of text 14 and 16 high: one
// above the other, side by side in a room much wider than high, or the
// modulated machine's four in two columns where one would not fit the
// room's height. Their ticks are as many as leave their numbers apart.
void DrawAnalysisCharts(QPainter& painter, const QRect& room, const RunTrace& run);

// The least room in which the charts of a run of `mode` keep their axis
// titles whole and their ticks apart, in a room `width` wide: one chart
// above the other, or in two columns where they fit across.
QSize AnalysisChartsLeastRoom(FrequencyMode mode, int width);

// The saved picture: `title` and `subtitle` above the charts, in the pixels
// of AnalysisPlotLayout on a ground already white.
void DrawAnalysisPlot(QPainter& painter, const QString& title, const QString& subtitle, const RunTrace& run);
