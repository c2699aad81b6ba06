// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "particle_species.h"

// The voltage frequency of the run: one of the two modes, or both, one run
// after the other.
enum class FrequencyMode { Constant, Synchronous, Both };

// The slider a sweep moves from point to point.
enum class SweptSetting { Voltage, Field };

// The points of a sweep as positions of the swept slider (kilovolts, or
// tesla * 100): From, From + Step, ... up to To, To included when the steps
// land on it.
struct SweepRange {
  SweptSetting Setting = SweptSetting::Voltage;
  std::int32_t From = 0;
  std::int32_t To = 0;
  std::int32_t Step = 1;

  std::int32_t PointCount() const { return (To - From) / Step + 1; }
  std::int32_t Position(std::int32_t point) const { return From + point * Step; }
};

// The part of a sweep one process computes: every Count-th point, beginning
// with the Index-th (1 <= Index <= Count).
struct SweepShard {
  std::int32_t Index = 1;
  std::int32_t Count = 1;

  bool Holds(std::int32_t point) const { return point % Count == Index - 1; }
};

// A sweep has at most this many points, and each point's run as many steps
// unless --max-steps says otherwise.
inline constexpr std::int32_t MostSweepPoints = 10000;
inline constexpr std::int64_t SweepMaxStepsDefault = 20000000;
inline constexpr std::int32_t MostJobs = 1024;

// The settings of one headless run, as slider positions; the defaults are the
// window's start-up settings.
struct CliOptions {
  ParticleSpecies Species = Species::Proton;
  std::int32_t VoltageKilovolts = 800;           // ScrollBar2
  std::int32_t FieldHundredths = 150;            // ScrollBar3: tesla * 100
  std::int32_t Pace = 1000;                      // ScrollBar1
  FrequencyMode Mode = FrequencyMode::Constant;  // RadioButton5 checked in synchronous mode
  std::int64_t MaxSteps = 0;                     // 0: no limit
  std::optional<std::string> PlotPath;           // the picture of the run(s) or of the sweep
  std::optional<SweepRange> Sweep;               // one run per point instead of one run
  std::int32_t Jobs = 0;                         // runs of a sweep at once; 0: one per hardware thread
  SweepShard Shard;
  bool Csv = false;
  bool Help = false;
  bool Version = false;
};

// Either the options or the one line that says what was wrong.
struct ParsedOptions {
  CliOptions Options;
  std::optional<std::string> Error;
};

// Reads the arguments after the program name. Values follow their option as
// the next argument or after "=" ("--voltage 800", "--voltage=800").
ParsedOptions ParseCliOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string CliUsage();
