// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "cli_options.h"
#include "run_report.h"

// One run of a sweep: its mode and the two sliders it sets.
struct SweepPoint {
  bool Synchronous = false;
  std::int32_t VoltageKilovolts = 0;
  std::int32_t FieldHundredths = 0;
};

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

// Runs `point` with the other settings of `options`, at full pace and with
// its step limit, on a state and window layer of its own; the texts use
// `separator`. Once a stop of `stop` is requested, or a terminating signal
// has arrived, the run ends with RunEnding::StopRequested.
SweepPointResult RunSweepPoint(const CliOptions& options, const SweepPoint& point, const std::string& separator,
                               std::stop_token stop);
