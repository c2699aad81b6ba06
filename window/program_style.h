// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the whole program the Fusion style and its own palette, so that the
// window looks the same on every desktop. Call it once the application object
// exists and before the window is created.
void UseProgramStyle();
