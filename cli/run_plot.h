#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "cli_options.h"
#include "run_trace.h"

// Where the picture of a run puts what, in its pixels.
namespace PlotLayout {

inline constexpr int Width = 1400;
inline constexpr int Height = 820;
// The trajectory view at its own scale: the trail's pixels map one to one.
inline constexpr QRect Chamber{30, 150, 540, 540};
// The plotting areas of the two charts, inside their axes.
inline constexpr QRect EnergyChart{730, 130, 630, 250};
inline constexpr QRect PhaseChart{730, 490, 630, 250};

}  // namespace PlotLayout

// Starts the toolkit that draws the picture's text, always on the offscreen
// platform with its own theme, whatever the environment names: the picture
// needs no display, and a desktop's platform or theme would want one. The
// toolkit offers no way back from a failed start, so then `reportFailure`
// gets its reason and the process ends with exit status 1.
std::unique_ptr<QGuiApplication> StartToolkitForPlot(void (*reportFailure)(const std::string& reason));

// Draws the picture of `runs`: one run, or the constant and the synchronous
// run of both modes, overlaid. The title gives the settings of `options`.
// Text needs a QGuiApplication.
QImage DrawRunPlot(const CliOptions& options, const std::vector<RunTrace>& runs);
