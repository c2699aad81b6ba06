// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;

// The window's pictures but the information page, each drawn in its own
// logical pixels from (0, 0).

// Image2: the chamber with its two dees, seen from above.
void DrawDees(QPainter& painter);
// Image3 and Image8, Image4 and Image7: the polarity signs of the dees.
void DrawPlus(QPainter& painter);
void DrawMinus(QPainter& painter);
// Image9: the direction of the field.
void DrawFieldLegend(QPainter& painter);
// The program icon, 32 x 32.
void DrawIcon(QPainter& painter);
// Image1: the constants of the model.
void DrawConstants(QPainter& painter);
