// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_command.h"

#include <string>
#include <utility>

#include "cli/output/runner_reports.h"
#include "cli/sweep/ordered_runs.h"
#include "cli/sweep/sweep_plan_line.h"
#include "cli/sweep/sweep_point.h"
#include "cli/sweep/sweep_rows.h"
#include "cli/sweep/sweep_scheduler.h"
#include "translations/locale_separator.h"

int RunSweep(const RunnerPlan& plan, StandardOutput& output, SweepPictureTarget* picture) {
  const SweepPlan& sweep = *plan.Sweep;
  const std::string separator = plan.Csv ? std::string(".") : LocaleDecimalSeparator();
  if (sweep.Sharded && !output.Write(SweepPlanLine(plan))) return WriteFailed(output);
  if (!output.Write(SweepHeader(sweep, plan.Csv))) return WriteFailed(output);

  SweepWork work;
  work.Compute = [&](std::size_t index, std::stop_token stop) {
    return RunSweepPoint(sweep.Run(index).Settings, separator, std::move(stop));
  };
  work.Deliver = [&](std::size_t index, const SweepPointResult& result) {
    const SweepRun run = sweep.Run(index);
    if (!output.Write(SweepRow(sweep, run.Settings, result, separator, plan.Csv))) return false;
    if (picture) picture->Add(run, result);
    return true;
  };
  if (!RunInOrder(sweep.RunCount(), sweep.Jobs, std::move(work), {"runs", "sweep"})) return WriteFailed(output);

  return picture ? picture->Write() : 0;
}
