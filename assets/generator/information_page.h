// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;

// Image5: the information page shown at start, in two columns of text and
// formulas. The "Zur Simulation" button sits over it at (620, 696), 177 x 30;
// a dark band runs diagonally under it.
inline constexpr int PageWidth = 952;
inline constexpr int PageHeight = 728;

void DrawInformation(QPainter& painter);
