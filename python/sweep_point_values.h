// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stop_token>

#include "simulation/run_report.h"
#include "simulation/run_settings.h"

// What the run of one point of a sweep showed, at full precision: the
// values of the runner's sweep row before it rounds them. NaN stands for a
// cell the runner leaves empty.
struct SweepPointValues {
  RunEnding Ending = RunEnding::LeftChamber;
  std::int64_t Steps = 0;
  // The gap transits and kinetic energy of the last gap exit.
  long double GapTransits = 0, KineticEnergyMeV = 0;
  // The first gap exit that showed the highest kinetic energy as its
  // readout shows it (to its last decimal): its energy and gap transits.
  long double PeakEnergyMeV = 0, PeakGapTransits = 0;
  // The simulated time in microseconds of a run that reached the edge.
  long double TotalTimeMicroseconds = 0;
};

// Runs a point of a sweep with `settings` on a state and window layer of its
// own, unpaced and drawing nothing, until it ends or `stop` is requested.
SweepPointValues RunSweepPointValues(const RunSettings& settings, std::stop_token stop);
