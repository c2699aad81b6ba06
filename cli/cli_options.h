#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "particle_species.h"

// The voltage frequency of the run: one of the two modes, or both, one run
// after the other.
enum class FrequencyMode { Constant, Synchronous, Both };

// The settings of one headless run, as slider positions; the defaults are the
// window's start-up settings.
struct CliOptions {
  ParticleSpecies Species = Species::Proton;
  std::int32_t VoltageKilovolts = 800;           // ScrollBar2
  std::int32_t FieldHundredths = 150;            // ScrollBar3: tesla * 100
  std::int32_t Pace = 1000;                      // ScrollBar1
  FrequencyMode Mode = FrequencyMode::Constant;  // RadioButton5 checked in synchronous mode
  std::int64_t MaxSteps = 0;                     // 0: no limit
  std::optional<std::string> PlotPath;           // the PNG picture of the run(s)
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
