// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "cli/options/runner_plan.h"
#include "simulation/run_report.h"

// What the run of a point showed, for the sweep's row and picture.
struct SweepPointResult {
  RunEnding Ending = RunEnding::LeftChamber;
  std::int64_t Steps = 0;
  // The gap transits and kinetic energy of the last gap exit, as shown;
  // empty when there was none.
  std::string GapTransits, KineticEnergy;
  // The highest kinetic energy shown at a gap exit, and the gap transits of
  // the first exit that showed it; empty when there was no gap exit.
  std::string PeakEnergy, PeakGapTransits;
  // The total time as shown when the ion left the chamber, else empty.
  std::string TotalTime;
  // The two energies as the readouts show them, in MeV.
  std::optional<double> LastEnergyMeV, PeakEnergyMeV;
};

// Runs a point of a sweep with `settings`, on a state and window layer of
// its own, unpaced and drawing nothing; the texts use `separator`. Once a
// stop of `stop` is requested, or a terminating signal has arrived, the run
// ends with RunEnding::StopRequested.
SweepPointResult RunSweepPoint(const RunSettings& settings, const std::string& separator, std::stop_token stop);
