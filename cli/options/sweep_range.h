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

// The slider a sweep moves from point to point.
enum class SweptSetting { Voltage, Field };

// What a swept setting is, for every part of the runner that reads, moves,
// writes or draws it: one row of SweptSettings for each.
struct SweptSettingEntry {
  SweptSetting Setting;
  // Its name on the command line, also of the option that sets it alone:
  // "voltage" for --voltage.
  std::string_view Name;
  // The slider of the settings table it moves, and that slider's position
  // among the run's.
  const SliderSetting* Slider;
  std::int32_t SliderPositions::*Position;
  // The quantity, as a picture's axis names it before its unit.
  std::string_view Quantity;
};

// In the order the pictures' titles name them.
inline constexpr SweptSettingEntry SweptSettings[] = {
    {SweptSetting::Voltage, "voltage", &Sliders::Voltage, &SliderPositions::Voltage,
     UserText("PictureText", "Beschleunigungsspannung")},
    {SweptSetting::Field, "field", &Sliders::Field, &SliderPositions::Field, UserText("PictureText", "Magnetfeld")},
};

inline constexpr const SweptSettingEntry& EntryOf(SweptSetting setting) {
  return SweptSettings[static_cast<std::size_t>(setting)];
}
// The slider of the settings table that `setting` moves.
inline const SliderSetting& SliderOf(SweptSetting setting) { return *EntryOf(setting).Slider; }
// Its name on the command line: "voltage" or "field".
inline std::string_view NameOf(SweptSetting setting) { return EntryOf(setting).Name; }
// The position of the swept slider among `positions`.
inline std::int32_t& PositionOf(SweptSetting setting, SliderPositions& positions) {
  return positions.*EntryOf(setting).Position;
}
inline std::int32_t PositionOf(SweptSetting setting, const SliderPositions& positions) {
  return positions.*EntryOf(setting).Position;
}

// A sweep has at most this many points.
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
