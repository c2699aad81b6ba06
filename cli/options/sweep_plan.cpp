// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/sweep_plan.h"

std::int64_t SweepPlan::GridPoints() const {
  std::int64_t points = 1;
  for (const SweepRange& range : Ranges) points *= range.PointCount();
  return points;
}

std::int64_t SweepPlan::HeldPerMode() const {
  const std::int64_t first = Shard.Index - 1;
  const std::int64_t points = GridPoints();
  return first < points ? (points - first + Shard.Count - 1) / Shard.Count : 0;
}

std::size_t SweepPlan::RunCount() const { return static_cast<std::size_t>(HeldPerMode()) * Modes.size(); }

std::int64_t SweepPlan::GridIndexOf(std::size_t run) const {
  const std::int64_t held = HeldPerMode();
  return Shard.Index - 1 + static_cast<std::int64_t>(run) % held * Shard.Count;
}

SweepRun SweepPlan::Run(std::size_t run) const {
  const std::size_t modePlace = run / static_cast<std::size_t>(HeldPerMode());
  const std::int64_t gridIndex = GridIndexOf(run);
  return {SettingsAt(Modes[modePlace], gridIndex), static_cast<std::int64_t>(modePlace) * GridPoints() + gridIndex};
}

RunSettings SweepPlan::SettingsAt(FrequencyMode mode, std::int64_t gridIndex) const {
  RunSettings settings = Fixed;
  settings.Mode = mode;
  // The last range's points lie next to one another, the first's apart.
  for (auto range = Ranges.rbegin(); range != Ranges.rend(); ++range) {
    const std::int64_t count = range->PointCount();
    EntryOf(range->Setting()).Set(settings, range->Position(static_cast<std::int32_t>(gridIndex % count)));
    gridIndex /= count;
  }
  return settings;
}

std::optional<std::int64_t> SweepPlan::WholeIndexOf(const RunSettings& settings) const {
  std::optional<std::int64_t> modePlace;
  for (std::size_t i = 0; i < Modes.size(); ++i) {
    if (Modes[i] == settings.Mode) modePlace = static_cast<std::int64_t>(i);
  }
  if (!modePlace) return std::nullopt;
  std::int64_t gridIndex = 0;
  for (const SweepRange& range : Ranges) {
    const std::optional<std::int32_t> value = EntryOf(range.Setting()).Of(settings);
    if (!value || *value < range.From() || *value > range.To() || (*value - range.From()) % range.Step() != 0) {
      return std::nullopt;
    }
    gridIndex = gridIndex * range.PointCount() + (*value - range.From()) / range.Step();
  }
  // Every setting that no range sweeps is the sweep's own.
  if (SettingsAt(settings.Mode, gridIndex) != settings) return std::nullopt;
  return *modePlace * GridPoints() + gridIndex;
}
