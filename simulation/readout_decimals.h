// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimals of each readout written with a fixed number of them.
namespace ReadoutDecimals {

inline constexpr int Radius = 3;         // Edit8, m
inline constexpr int Speed = 4;          // Edit1, 10^8 m/s
inline constexpr int Beta = 4;           // Edit7, v/c
inline constexpr int Frequency = 2;      // Edit6, MHz, during a run and after Löschen
inline constexpr int KineticEnergy = 2;  // Edit9, MeV
inline constexpr int TotalTime = 2;      // Edit5, microseconds
// Edit6 as start-up, the particle buttons and "konstant" write it.
inline constexpr int RestMassFrequency = 3;

}  // namespace ReadoutDecimals
