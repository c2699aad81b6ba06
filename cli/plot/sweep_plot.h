// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "cli/options/runner_plan.h"
#include "simulation/frequency_modes.h"

class QPainter;

// Where the picture of a sweep puts what, in its pixels: the proportions of
// an A4 page in landscape.
namespace SweepPlotLayout {

inline constexpr int Width = 1400;
inline constexpr int Height = 990;
// The plotting areas of the two charts, inside their axes.
inline constexpr QRect PeakChart{110, 190, 1250, 280};
inline constexpr QRect LastChart{110, 610, 1250, 280};

}  // namespace SweepPlotLayout

// One run of the sweep as its picture shows it.
struct SweepPlotPoint {
  FrequencyMode Mode = FrequencyMode::Constant;
  double Setting = 0;  // the swept setting: kV or T
  // As shown: the highest kinetic energy at a gap exit and that of the last
  // gap exit, MeV; none without a gap exit.
  std::optional<double> PeakEnergyMeV, LastEnergyMeV;
  bool ReachedEdge = false;
};

// The title of a sweep's picture: the particle, the settings, the swept
// ranges and the modes; its line below: the runs' step limit and the shard.
QString SweepPlotTitle(const RunnerPlan& plan);
QString SweepPlotSubTitle(const RunnerPlan& plan);
// The axis of a swept setting: its quantity and its unit.
QString SweepAxisLabel(const SweptSettingEntry& setting);

// Draws the sweep of `plan` with its runs `points`, in the order of its
// rows, into `painter` in the pixels of SweepPlotLayout on a ground already
// white: the highest and the last energy of every run against the swept
// setting, each mode in its colour, runs that did not reach the edge hollow.
// Text needs a QGuiApplication.
void DrawSweepPlot(QPainter& painter, const RunnerPlan& plan, const std::vector<SweepPlotPoint>& points);
