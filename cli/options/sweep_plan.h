// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/options/sweep_range.h"
#include "simulation/frequency_modes.h"
#include "simulation/run_settings.h"

// The most points of a sweep's grid: every position of the voltage's slider
// with every one of the field's.
inline constexpr std::int64_t MostGridPoints = std::int64_t{Sliders::Voltage.Maximum - Sliders::Voltage.Minimum + 1} *
                                               (Sliders::Field.Maximum - Sliders::Field.Minimum + 1);

// One run of a sweep: its settings and its place among the runs of the
// whole sweep, without shard: its mode's place times the grid's points and
// its place in the grid.
struct SweepRun {
  RunSettings Settings;
  std::int64_t Place = 0;
};

// The runs of a sweep: each mode over the grid of its one or two ranges, the
// first range's points outside and the second's inside, of a shard only its
// points. The runs are worked out from their number, not kept, so that a
// sweep of any size holds no list of them.
struct SweepPlan {
  // In the order of SweptSettings: the rows of a grid run through the
  // first, then through the second.
  std::vector<SweepRange> Ranges;
  // The modes in the order of the rows; each runs the whole grid.
  std::vector<FrequencyMode> Modes;
  // The settings of every run, of those that a range sweeps the ones given
  // beside it: those of the command line, with the sweep's step limit.
  RunSettings Fixed;
  SweepShard Shard;
  // A shard's output begins with the plan line, also that of shard 1/1.
  bool Sharded = false;
  int Jobs = 0;  // runs at once; 0: one per hardware thread

  // The points of the grid, those of one mode.
  std::int64_t GridPoints() const;
  // The runs of this process: of a shard only its points, in every mode.
  std::size_t RunCount() const;
  // The run-th of them, in the order of the rows: by mode, then through
  // the grid.
  SweepRun Run(std::size_t run) const;
  // The place of a run with `settings` among the runs of the whole sweep,
  // without shard, if it is one of them.
  std::optional<std::int64_t> WholeIndexOf(const RunSettings& settings) const;

 private:
  // The grid points this process holds of each mode.
  std::int64_t HeldPerMode() const;
  // Where the run-th run's point lies in its mode's grid, 0 to
  // GridPoints() - 1.
  std::int64_t GridIndexOf(std::size_t run) const;
  RunSettings SettingsAt(FrequencyMode mode, std::int64_t gridIndex) const;
};
