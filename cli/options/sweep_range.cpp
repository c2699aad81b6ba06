// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/sweep_range.h"

#include <optional>

#include "cli/options/decimal_text.h"

std::variant<SweepRange, SweepRangeError> SweepRange::Read(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return SweepRangeError::NoSetting;
  const std::string_view name = text.substr(0, equals);
  std::optional<SweptSetting> setting;
  for (const SweptSettingEntry& candidate : SweptSettings) {
    if (name == candidate.Name) setting = candidate.Setting;
  }
  if (!setting) return SweepRangeError::UnknownSetting;
  const SliderSetting& slider = ScaleOf(*setting);

  std::string_view rest = text.substr(equals + 1);
  std::int32_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const bool last = i == 2;
    const std::size_t colon = rest.find(':');
    if (last != (colon == std::string_view::npos)) return SweepRangeError::NotThreeParts;
    // FROM and TO are positions; STEP is at least one position.
    const std::optional<std::int64_t> value =
        ReadScaledWhole(rest.substr(0, colon), slider.Decimals, last ? 1 : slider.Minimum, slider.Maximum);
    if (!value) return SweepRangeError::NotAPosition;
    parts[i] = static_cast<std::int32_t>(*value);
    rest = last ? std::string_view() : rest.substr(colon + 1);
  }
  if (parts[0] > parts[1]) return SweepRangeError::FromAboveTo;
  const SweepRange range(*setting, parts[0], parts[1], parts[2]);
  if (range.PointCount() > MostSweepPoints) return SweepRangeError::TooManyPoints;
  return range;
}

std::optional<SweepShard> SweepShard::Read(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> index = ReadScaledWhole(text.substr(0, slash), 0, 1, MostSweepPoints);
  const std::optional<std::int64_t> count = ReadScaledWhole(text.substr(slash + 1), 0, 1, MostSweepPoints);
  if (!index || !count || *index > *count) return std::nullopt;
  return SweepShard{static_cast<std::int32_t>(*index), static_cast<std::int32_t>(*count)};
}
