// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "simulation/user_text.h"

// The setting a sweep moves from point to point.
enum class SweptSetting { Voltage, Field, Phase };

// What a swept setting is, for every part of the runner that reads, moves,
// writes or draws it: one row of SweptSettings for each.
struct SweptSettingEntry {
  SweptSetting Setting;
  // Its name on the command line, also of the option that sets it alone:
  // "voltage" for --voltage.
  std::string_view Name;
  // Its range, decimals and unit: a slider's of the settings table, or the
  // start phase's.
  const SliderSetting* Scale;
  // Its value in a run's settings, in units of its last decimal; none where
  // the run keeps the design's (the start phase not given).
  std::optional<std::int32_t> (*Of)(const RunSettings& settings);
  void (*Set)(RunSettings& settings, std::int32_t value);
  // The quantity, as a picture's axis names it before its unit.
  std::string_view Quantity;
  // A value a sweep's picture marks on its axis, in the shown unit: the
  // window's own start phase among the start phases.
  std::optional<double> Marked;
  // The window's value at start-up in the shown unit, which a map marks.
  double StartUp;
};

// In the order the pictures' titles name them and a grid's rows run.
inline constexpr SweptSettingEntry SweptSettings[] = {
    {SweptSetting::Voltage, "voltage", &Sliders::Voltage,
     [](const RunSettings& settings) -> std::optional<std::int32_t> { return settings.Positions.Voltage; },
     [](RunSettings& settings, std::int32_t value) { settings.Positions.Voltage = value; },
     UserText("PictureText", "Beschleunigungsspannung"), std::nullopt, Sliders::Voltage.StartPosition},
    {SweptSetting::Field, "field", &Sliders::Field,
     [](const RunSettings& settings) -> std::optional<std::int32_t> { return settings.Positions.Field; },
     [](RunSettings& settings, std::int32_t value) { settings.Positions.Field = value; },
     UserText("PictureText", "Magnetfeld"), std::nullopt,
     Sliders::Field.StartPosition / static_cast<double>(Sliders::PositionsPerTesla)},
    {SweptSetting::Phase, "phase", &Sliders::StartPhase,
     [](const RunSettings& settings) { return settings.StartPhase; },
     [](RunSettings& settings, std::int32_t value) { settings.StartPhase = value; },
     UserText("PictureText", "Startphase"), static_cast<double>(Physics::DesignStartPhase * 180 / Physics::Pi),
     static_cast<double>(Physics::DesignStartPhase * 180 / Physics::Pi)},
};

inline constexpr const SweptSettingEntry& EntryOf(SweptSetting setting) {
  return SweptSettings[static_cast<std::size_t>(setting)];
}
// The range, decimals and unit of `setting`.
inline const SliderSetting& ScaleOf(SweptSetting setting) { return *EntryOf(setting).Scale; }
// Its name on the command line: "voltage", "field" or "phase".
inline std::string_view NameOf(SweptSetting setting) { return EntryOf(setting).Name; }

// A sweep has at most this many points; the sliders' whole ranges hold
// fewer, a start phase's in hundredths more.
inline constexpr std::int32_t MostSweepPoints = 10000;
static_assert(Sliders::Voltage.Maximum - Sliders::Voltage.Minimum + 1 <= MostSweepPoints &&
              Sliders::Field.Maximum - Sliders::Field.Minimum + 1 <= MostSweepPoints);

// What is wrong with the text of a sweep range.
enum class SweepRangeError {
  NoSetting,       // no "=" after the setting's name
  UnknownSetting,  // neither voltage nor field
  NotThreeParts,   // not FROM:TO:STEP
  NotAPosition,    // a part that is no position of the slider (or STEP not above 0)
  FromAboveTo,
  TooManyPoints,  // more than MostSweepPoints
};

// The points of a sweep as positions of the swept slider (kilovolts, or
// tesla in hundredths): From, From + Step, ... up to To, To included when
// the steps land on it. Made only by Read, so that it always holds at least
// one point within the slider's range.
class SweepRange {
 public:
  // "voltage=FROM:TO:STEP" or "field=FROM:TO:STEP", FROM and TO positions of
  // the slider, written in its unit, STEP one to the slider's maximum.
  static std::variant<SweepRange, SweepRangeError> Read(std::string_view text);

  SweptSetting Setting() const { return Swept; }
  std::int32_t From() const { return First; }
  std::int32_t To() const { return Last; }
  std::int32_t Step() const { return Stride; }
  std::int32_t PointCount() const { return (Last - First) / Stride + 1; }
  std::int32_t Position(std::int32_t point) const { return First + point * Stride; }

  friend bool operator==(const SweepRange&, const SweepRange&) = default;

 private:
  SweepRange(SweptSetting setting, std::int32_t from, std::int32_t to, std::int32_t step)
      : Swept(setting), First(from), Last(to), Stride(step) {}

  SweptSetting Swept;
  std::int32_t First, Last, Stride;
};

// The part of a sweep one process computes: every Count-th point, beginning
// with the Index-th (1 <= Index <= Count).
struct SweepShard {
  std::int32_t Index = 1;
  std::int32_t Count = 1;

  // "K/N" with 1 <= K <= N <= MostSweepPoints.
  static std::optional<SweepShard> Read(std::string_view text);

  bool Holds(std::int32_t point) const { return point % Count == Index - 1; }
  friend bool operator==(const SweepShard&, const SweepShard&) = default;
};
