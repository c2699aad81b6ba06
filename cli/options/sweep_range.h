// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "simulation/settings_table.h"

// The slider a sweep moves from point to point.
enum class SweptSetting { Voltage, Field };

// The slider of the settings table that `setting` moves.
const SliderSetting& SliderOf(SweptSetting setting);
// Its name on the command line: "voltage" or "field".
std::string_view NameOf(SweptSetting setting);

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
