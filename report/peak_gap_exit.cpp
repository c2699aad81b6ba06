// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/peak_gap_exit.h"

#include "simulation/readout_decimals.h"
#include "simulation/readout_format.h"

std::int64_t PeakGapExit::ShownEnergy(const GapExit& exit) {
  return FixedUnits(exit.KineticEnergyMeV, ReadoutDecimals::KineticEnergy).value_or(0);
}

bool PeakGapExit::Takes(const GapExit& exit) {
  const std::int64_t shown = ShownEnergy(exit);
  if (Shown && shown <= *Shown) return false;
  Shown = shown;
  return true;
}
