// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options/bunch_plan.h"
#include "cli/options/sweep_plan.h"
#include "cli/options/sweep_range.h"
#include "pictures/picture_format.h"
#include "simulation/frequency_modes.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "simulation/user_text.h"

// What a command line asks the runner to do, as the option table reads it:
// checked throughout, so that the later stages only carry it out.

// A run's step limit where the command line gives none: none for a single
// run, this many for each point of a sweep.
inline constexpr std::int64_t SweepMaxStepsDefault = 20000000;

// The picture and the format its name asks for.
struct PlotTarget {
  std::string Path;
  PictureFormat Format = PictureFormat::Png;
};

inline constexpr std::int32_t MostJobs = 1024;

// How the maps of a grid's picture colour their energies: on one scale for
// every machine, so that a colour is the same energy in each map and the
// machines compare at a glance; or each map on a scale of its own, from its
// lowest energy to its highest, which shows how the energy varies within a
// machine whose energies span a narrow band of the others'.
enum class MapScale { Shared, Each };
struct MapScaleEntry {
  MapScale Scale;
  std::string_view RunnerName;
};
inline constexpr std::array<MapScaleEntry, 2> MapScales{{{MapScale::Shared, "shared"}, {MapScale::Each, "each"}}};

// The longest line --merge reads from a shard, in bytes without its end.
// The runner's longest (the plan line of a grid in every mode, or a row
// of a run at the step limit's largest values) is under 200; a longer one
// is no line of the runner's, and a file without line ends (/dev/zero) is
// refused after this much instead of being read whole.
inline constexpr std::size_t LongestShardLine = 1024;

struct RunnerPlan {
  enum class Action { Run, Sweep, Merge, Plan, Bunch, Help, Version };
  Action What = Action::Run;
  // The settings of every run; for a sweep, those that are not swept.
  RunSettings Settings;
  // The frequency modes of the runs: of a single run in the order they run,
  // of a sweep in the order of its rows.
  std::vector<FrequencyMode> Modes{FrequencyMode::Constant};
  // The language of the picture's text; the tables are the same in every one.
  std::string Language{SourceLanguage};
  bool Csv = false;
  std::optional<PlotTarget> Plot;
  MapScale Maps = MapScale::Shared;
  std::optional<SweepPlan> Sweep;  // with Action::Sweep, Action::Merge and Action::Plan
  std::optional<BunchPlan> Bunch;  // with Action::Bunch
  // The shards' CSV files, with Action::Merge.
  std::vector<std::string> MergeFiles;
};
