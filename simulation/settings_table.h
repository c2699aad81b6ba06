// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "simulation/user_text.h"

// What the window's settings mean, for every part of the program that shows,
// reads or names them: each slider's range, start position and the run's
// quantity it gives; each particle kind's constants and names; each
// frequency mode's names. The window, the run, the handlers and the runner
// all read them here.

// One of the three sliders: its positions and how the keyboard moves it.
struct SliderSetting {
  std::int32_t Minimum;
  std::int32_t Maximum;
  std::int32_t StartPosition;  // the window's position at start-up
  std::int32_t LargeChange;
  std::int32_t SmallChange;
  // The shown quantity is the position / 10^Decimals: kilovolts, or tesla
  // in hundredths.
  int Decimals;
};

namespace Sliders {

// ScrollBar2: the voltage amplitude in kilovolts.
inline constexpr SliderSetting Voltage{0, 2000, 800, 10, 1, 0};
// ScrollBar3: the magnetic field in hundredths of a tesla.
inline constexpr SliderSetting Field{0, 300, 150, 10, 1, 2};
// ScrollBar1: the pace, "Simulationsgeschwindigkeit"; at its maximum the run
// adds no delay beyond one evaluation per step.
inline constexpr SliderSetting Pace{0, 1000, 970, 1, 1, 0};

inline constexpr std::int32_t VoltsPerKilovolt = 1000;
inline constexpr std::int32_t PositionsPerTesla = 100;

// U0 = position * 1000, multiplied as 32-bit integers and then converted.
inline long double VoltageAmplitude(std::int32_t position) {
  return static_cast<long double>(position * VoltsPerKilovolt);
}
// B = position / 100.
inline long double MagneticField(std::int32_t position) {
  return static_cast<long double>(position) / PositionsPerTesla;
}
// DelayCount = 1000 - position.
inline std::int32_t DelayCount(std::int32_t position) { return Pace.Maximum - position; }

}  // namespace Sliders

// One row of the particle table: rest mass and charge of an ion kind, and
// what each part of the program calls it.
// The names a user reads are German, marked for translation.
struct ParticleSpecies {
  long double RestMass;          // kg
  long double Charge;            // C
  std::string_view RunnerName;   // the runner's word: "proton"
  std::string_view Caption;      // the radio button's caption
  std::string_view PictureName;  // the runner's pictures: "Protonen"
};

namespace Species {

inline constexpr ParticleSpecies Proton{1.672621777e-27L, 1.602176565e-19L, "proton", UserText("Settings", "Protonen"),
                                        UserText("Settings", "Protonen")};
inline constexpr ParticleSpecies Deuteron{3.34358348e-27L, 1.602176565e-19L, "deuteron",
                                          UserText("Settings", "Deuteronen"), UserText("Settings", "Deuteronen")};
inline constexpr ParticleSpecies Alpha{6.64465617e-27L, 3.20435313e-19L, "alpha",
                                       UserText("Settings", "Helium-Kerne (Alphateilchen)"),
                                       UserText("Settings", "Alphateilchen")};
// In the order of the window's particle buttons and the runner's choices.
inline constexpr std::array<const ParticleSpecies*, 3> All{&Proton, &Deuteron, &Alpha};

}  // namespace Species

// How the machine keeps the ion in step with the gap voltage.
enum class FrequencyMode {
  Constant,     // the frequency of the rest mass: the classic machine
  Synchronous,  // the frequency follows the ion's relativistic mass
  Isochronous,  // the frequency of the rest mass, and a field that rises outwards
};

struct FrequencyModeNames {
  FrequencyMode Mode;
  std::string_view RunnerName;   // the runner's word: "constant"
  std::string_view Caption;      // the radio button's caption
  std::string_view ModeWord;     // the mode caption over the picture, Label25
  std::string_view PictureName;  // the runner's pictures: "konstante Frequenz"
  // For a picture that compares modes of the frequency: "konstante"; empty
  // for a mode that is no kind of frequency.
  std::string_view Adjective;
  // For a picture that compares modes of which one is no kind of frequency:
  // "konstant".
  std::string_view ComparedName;
};

namespace FrequencyModes {

inline constexpr std::array<FrequencyModeNames, 3> All{{
    {FrequencyMode::Constant, "constant", UserText("Settings", "konstant   ( klassisches Spiralor )"),
     UserText("Settings", " konstant "), UserText("Settings", "konstante Frequenz"), UserText("Settings", "konstante"),
     UserText("Settings", "konstant")},
    {FrequencyMode::Synchronous, "synchronous", UserText("Settings", "synchron  ( SynchroSpiralor )"),
     UserText("Settings", " synchron "), UserText("Settings", "synchrone Frequenz"), UserText("Settings", "synchrone"),
     UserText("Settings", "synchron")},
    {FrequencyMode::Isochronous, "isochronous", UserText("Settings", "isochron  ( Feld steigt nach außen )"),
     UserText("Settings", " isochron "), UserText("Settings", "isochron"), "", UserText("Settings", "isochron")},
}};

inline constexpr const FrequencyModeNames& Of(FrequencyMode mode) { return All[static_cast<std::size_t>(mode)]; }

}  // namespace FrequencyModes
