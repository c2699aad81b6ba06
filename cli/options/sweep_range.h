// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "simulation/frequency_modes.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "simulation/user_text.h"

// The setting a sweep moves from point to point.
enum class SweptSetting { Voltage, Field, Phase, SynchronousPhase };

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
  // Its column in a sweep's rows, and whether every row has it; one that
  // not every row has stands after the others in the rows of a sweep of it
  // alone, so that every other sweep keeps its columns.
  std::string_view Column;
  bool InEveryRow;
  // The one machine whose runs it changes, if it is not every machine's: a
  // sweep of it needs that machine, and its plan line and title name it
  // only where that machine runs.
  std::optional<FrequencyMode> OnlyFor;
  // Its values lie strictly between two ends one position beyond its
  // scale's lowest and highest, as its help says and where a picture's axis
  // ends.
  bool OpenRange;
  // What it is, where its name does not say it, and its values, for the
  // help and the messages: {low} and {high} stand for the ends of its scale
  // (of an open range the ends beyond it), {step} for one position.
  std::string_view What;
  std::string_view Values;
};

// In the order the pictures' titles name them and a grid's rows run.
inline constexpr SweptSettingEntry SweptSettings[] = {
    {.Setting = SweptSetting::Voltage,
     .Name = "voltage",
     .Scale = &Sliders::Voltage,
     .Of = [](const RunSettings& settings) -> std::optional<std::int32_t> { return settings.Positions.Voltage; },
     .Set = [](RunSettings& settings, std::int32_t value) { settings.Positions.Voltage = value; },
     .Quantity = UserText("PictureText", "Beschleunigungsspannung"),
     .Marked = std::nullopt,
     .StartUp = Sliders::Voltage.StartPosition,
     .Column = "voltage_kv",
     .InEveryRow = true,
     .OnlyFor = std::nullopt,
     .OpenRange = false,
     .What = {},
     .Values = "kilovolts, whole numbers from {low} to {high}"},
    {.Setting = SweptSetting::Field,
     .Name = "field",
     .Scale = &Sliders::Field,
     .Of = [](const RunSettings& settings) -> std::optional<std::int32_t> { return settings.Positions.Field; },
     .Set = [](RunSettings& settings, std::int32_t value) { settings.Positions.Field = value; },
     .Quantity = UserText("PictureText", "Magnetfeld"),
     .Marked = std::nullopt,
     .StartUp = Sliders::Field.StartPosition / static_cast<double>(Sliders::PositionsPerTesla),
     .Column = "field_t",
     .InEveryRow = true,
     .OnlyFor = std::nullopt,
     .OpenRange = false,
     .What = {},
     .Values = "tesla from {low} to {high} in steps of {step}"},
    {.Setting = SweptSetting::Phase,
     .Name = "phase",
     .Scale = &Sliders::StartPhase,
     .Of = [](const RunSettings& settings) { return settings.StartPhase; },
     .Set = [](RunSettings& settings, std::int32_t value) { settings.StartPhase = value; },
     .Quantity = UserText("PictureText", "Startphase"),
     .Marked = static_cast<double>(Physics::DesignStartPhase * 180 / Physics::Pi),
     .StartUp = static_cast<double>(Physics::DesignStartPhase * 180 / Physics::Pi),
     .Column = "start_phase_deg",
     .InEveryRow = true,
     .OnlyFor = std::nullopt,
     .OpenRange = false,
     .What = "the start phase",
     .Values = "degrees from {low} to {high} in steps of {step}"},
    // The window's runs keep the start position, which a picture marks.
    {.Setting = SweptSetting::SynchronousPhase,
     .Name = "synchronous-phase",
     .Scale = &Sliders::SynchronousPhase,
     .Of = [](const RunSettings& settings) -> std::optional<std::int32_t> { return settings.SynchronousPhase; },
     .Set = [](RunSettings& settings, std::int32_t value) { settings.SynchronousPhase = value; },
     .Quantity = UserText("PictureText", "Synchrone Phase"),
     .Marked = Sliders::SynchronousPhase.StartPosition / 100.0,
     .StartUp = Sliders::SynchronousPhase.StartPosition / 100.0,
     .Column = "synchronous_phase_deg",
     .InEveryRow = false,
     .OnlyFor = FrequencyMode::Modulated,
     .OpenRange = true,
     .What = "the modulated machine's synchronous phase",
     .Values = "degrees above {low} and below {high} in steps of {step}"},
};

// Whether the runs of `modes` are changed by `setting`.
inline bool ChangesRunsOf(const SweptSettingEntry& setting, const std::vector<FrequencyMode>& modes) {
  return !setting.OnlyFor || std::find(modes.begin(), modes.end(), *setting.OnlyFor) != modes.end();
}

inline constexpr const SweptSettingEntry& EntryOf(SweptSetting setting) {
  return SweptSettings[static_cast<std::size_t>(setting)];
}
// The range, decimals and unit of `setting`.
inline const SliderSetting& ScaleOf(SweptSetting setting) { return *EntryOf(setting).Scale; }
// Its name on the command line: "voltage", "field", "phase" or
// "synchronous-phase".
inline std::string_view NameOf(SweptSetting setting) { return EntryOf(setting).Name; }

// A sweep has at most this many points; the sliders' whole ranges hold
// fewer, a start phase's in hundredths more.
inline constexpr std::int32_t MostSweepPoints = 10000;
static_assert(Sliders::Voltage.Maximum - Sliders::Voltage.Minimum + 1 <= MostSweepPoints &&
              Sliders::Field.Maximum - Sliders::Field.Minimum + 1 <= MostSweepPoints);

// What is wrong with the text of a sweep range.
enum class SweepRangeError {
  NoSetting,       // no "=" after the setting's name
  UnknownSetting,  // none of SweptSettings
  NotThreeParts,   // not FROM:TO:STEP
  NotAPosition,    // a part that is no position of the slider (or STEP not above 0)
  FromAboveTo,
  TooManyPoints,  // more than MostSweepPoints
};

// The points of a sweep as positions of the swept setting's scale
// (kilovolts, tesla or degrees in hundredths): From, From + Step, ... up to
// To, To included when the steps land on it. Made only by Read, so that it
// always holds at least one point within the scale's range.
class SweepRange {
 public:
  // "NAME=FROM:TO:STEP", NAME that of one of SweptSettings, FROM and TO
  // positions of its scale, written in its unit, STEP one to the scale's
  // maximum.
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
