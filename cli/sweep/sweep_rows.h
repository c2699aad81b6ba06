// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options/runner_plan.h"
#include "cli/sweep/sweep_point.h"

// The lines of a sweep's output: a header, then one row per point and mode.
// As CSV with '.' for decimals, or aligned under the header with the
// separator the point's texts were made with.

// The columns of `sweep`'s rows: SweepColumns::Names, then the column of
// each setting it sweeps that not every row has.
std::vector<std::string_view> SweepColumnsOf(const SweepPlan& sweep);

std::string SweepHeader(const SweepPlan& sweep, bool csv);

// The row of `sweep`'s run with `settings`, which gave `result`; the field
// and the phases are written with `separator`.
std::string SweepRow(const SweepPlan& sweep, const RunSettings& settings, const SweepPointResult& result,
                     const std::string& separator, bool csv);
