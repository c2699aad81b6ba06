// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <vector>

#include "report/run_trace.h"

class QPainter;

// The charts of runs over their gap transits, one drawing for every picture
// that shows them: the runner's picture of a run and the window's analysis,
// live and saved. Each draws into its plotting area; its axes' numbers and
// labels lie around it, within RunCharts::Margins (with the right axis of
// the energy gain, within MarginsWithGain). Text needs a QGuiApplication.
namespace RunCharts {

inline constexpr QMargins Margins{84, 12, 24, 62};
inline constexpr QMargins MarginsWithGain{84, 12, 84, 62};

// What the charts of the same runs share: the gap transits across, and the
// energy up, each from 0 to a round number in round steps.
struct Scales {
  double TransitMax = 1, TransitStep = 1;
  double EnergyMax = 1, EnergyStep = 1;
};
// With at most `transitParts` steps across and `energyParts` up, which a
// small chart needs fewer of than the runner's pictures.
Scales ScalesOf(const std::vector<const RunTrace*>& runs, int transitParts = 10, int energyParts = 6);

// Whether the energy chart shows, beneath the energies, the energy each
// crossing gained (or lost), as bars on an axis of its own at the right.
enum class EnergyGain { Hidden, Shown };

// The kinetic energy at every gap exit, a line with dots in each run's style.
void DrawEnergy(QPainter& painter, const QRect& area, const std::vector<const RunTrace*>& runs, const Scales& scales,
                EnergyGain gain = EnergyGain::Hidden);
// Whether the braking region's labels lie beneath the lines, as in the
// runner's pictures, or over them on their own ground, so that a line
// through a small chart never runs over them.
enum class BrakingLabels { BeneathLines, OverLines };

// The RF phase at every gap exit, the braking region beyond +-90 degrees
// shaded; the line is broken where the phase wraps or jumps.
void DrawPhase(QPainter& painter, const QRect& area, const std::vector<const RunTrace*>& runs, const Scales& scales,
               BrakingLabels labels = BrakingLabels::BeneathLines);
// The voltage's frequency at every gap exit in each run's style, and the
// ion's own revolution frequency q B / m dotted in grey beside it; the
// legend of the two takes the top of `room`, the chart's area the rest.
void DrawFrequencies(QPainter& painter, const QRect& room, const std::vector<const RunTrace*>& runs,
                     const Scales& scales);
// The modulated machine's phase plane: the ion's RF phase and its energy
// less the synchronous ion's, W = E - E_s, at every gap exit, with the
// separatrix of the voltage now about the synchronous ion of the last exit;
// W in at most `deviationParts` steps either way of 0.
void DrawPhasePlane(QPainter& painter, const QRect& area, const RunTrace& run, int deviationParts = 4);

}  // namespace RunCharts
