// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "simulation/run_report.h"

// Which gap exit of a run is its peak, for every front end that reports one
// (the runner's sweep rows, the Python module's): the first exit that shows
// the highest kinetic energy, compared as the readout shows them, to its last
// decimal, so that an exit that only rounds to the same energy does not
// replace the one before it.
class PeakGapExit {
 public:
  // The kinetic energy of `exit` as its readout shows it, in units of the
  // readout's last decimal.
  static std::int64_t ShownEnergy(const GapExit& exit);

  // Whether `exit`, the run's next, becomes its peak: the first exit does,
  // a later one where it shows more than every exit before it.
  bool Takes(const GapExit& exit);

 private:
  std::optional<std::int64_t> Shown;
};
