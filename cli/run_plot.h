#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_window.h"

// Where the picture of a run puts what, in its pixels.
namespace PlotLayout {

inline constexpr int Width = 1400;
inline constexpr int Height = 820;
// The trajectory view at its own scale: the trail's pixels map one to one.
inline constexpr QRect Chamber{30, 150, 540, 540};
// The plotting areas of the two charts, inside their axes.
inline constexpr QRect EnergyChart{730, 130, 630, 250};
inline constexpr QRect PhaseChart{730, 490, 630, 250};

// The colour of each mode's curves.
inline constexpr QRgb ConstantColour = 0xffc8281e;
inline constexpr QRgb SynchronousColour = 0xff1e5ac8;

}  // namespace PlotLayout

// Starts the toolkit that draws the picture's text. The runner needs no
// display: unless the caller chose a platform, it is the offscreen one.
std::unique_ptr<QGuiApplication> StartToolkitForPlot();

// Draws the picture of `runs`: one run, or the constant and the synchronous
// run of both modes, overlaid. The title gives the settings of `options`.
// Text needs a QGuiApplication.
QImage DrawRunPlot(const CliOptions& options, const std::vector<RunTrace>& runs);

// Whether a file can be created at `path`: the text of the reason if not.
// Tried before a run so that a wrong name does not cost a whole run; leaves
// nothing behind.
std::optional<std::string> PlotFileProblem(const std::string& path);

// Writes `image` as PNG to `path` through a temporary file in the same folder
// that replaces `path` only once it is complete; the reason if it could not.
std::optional<std::string> SavePng(const QImage& image, const std::string& path);
