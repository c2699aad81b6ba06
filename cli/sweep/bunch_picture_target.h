// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/sweep/bunch_ion.h"

// Where the ions of a bunch go for its picture as their rows go out, and
// what then draws and writes it. The runner's pictures give one, so that the
// bunch's rows need nothing that draws.
class BunchPictureTarget {
 public:
  virtual ~BunchPictureTarget() = default;

  // The ion started at `startTime` (s of the sweep) showed `ion`.
  virtual void Add(long double startTime, const BunchIonResult& ion) = 0;

  // Draws the picture and writes it into its file; returns the exit status,
  // 1 after one line on standard error.
  virtual int Write() = 0;
};
