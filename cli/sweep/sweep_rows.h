// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/options/runner_plan.h"
#include "cli/sweep/sweep_point.h"

// The lines of a sweep's output: a header, then one row per point and mode.
// As CSV with '.' for decimals, or aligned under the header with the
// separator the point's texts were made with.

std::string SweepHeader(bool csv);

// The row of the run with `settings`, which gave `result`; the field is
// written with `separator`.
std::string SweepRow(const RunSettings& settings, const SweepPointResult& result, const std::string& separator,
                     bool csv);
