// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "simulation/rounding.h"

// Where the run draws: the trajectory view with its trail picture, and the
// voltage graph. The window, its artwork, the runner's pictures and the tests
// all place things by these numbers.

namespace TrajectoryGeometry {

// The view and its trail picture are square, in logical pixels.
inline constexpr int ViewSize = 540;
inline constexpr int PixelsPerMetre = 500;
// The chamber's centre; x grows to the right, y upwards, rows downwards.
inline constexpr int CentreColumn = 270;
inline constexpr int CentreRow = 270;
// The chamber's radius of 0.5 m.
inline constexpr int ChamberRadius = 250;
// The ion source at (0, 0.04 m), where every trail starts.
inline constexpr int SourceColumn = 270;
inline constexpr int SourceRow = 250;

// The pixel of a position, rounded half to even: Round(x * 500 + 270) and
// 270 - Round(y * 500).
inline std::int64_t Column(long double x) { return Round(x * PixelsPerMetre + CentreColumn); }
inline std::int64_t Row(long double y) { return CentreRow - Round(y * PixelsPerMetre); }

}  // namespace TrajectoryGeometry

namespace GraphGeometry {

inline constexpr int Width = 1009;
inline constexpr int Height = 170;
// The row of 0 V; positive voltages lie above it.
inline constexpr int ZeroRow = 85;
inline constexpr long double RowsPerVolt = 3.5e-5L;
// The graph column of a moment is GraphTime * 30, then * 80,000,000: 2.4e9
// columns per second, some 1042 steps of 0.4 ps each.
inline constexpr int TimeFactor = 30;
inline constexpr long double ColumnsPerScaledSecond = 8e7L;
// The graph starts again at the left once a drawing step finds the column
// beyond this one.
inline constexpr int LastColumn = 1000;
// A gap-transit line runs from this row down to the one before the bottom.
inline constexpr int GapLineTop = 4;
inline constexpr int GapLineBottom = 166;

inline std::int64_t Column(long double graphTime) { return Round(graphTime * TimeFactor * ColumnsPerScaledSecond); }

}  // namespace GraphGeometry
