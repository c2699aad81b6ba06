// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/runner.h"

#include <optional>

#include "cli/options/option_table.h"
#include "cli/output/program_name.h"
#include "cli/output/runner_reports.h"
#include "cli/output/standard_output.h"
#include "cli/sweep/bunch_command.h"
#include "cli/sweep/sweep_command.h"
#include "cli/sweep/sweep_merge.h"
#include "cli/sweep/sweep_plan_line.h"

int RunRunner(const std::vector<std::string>& arguments, const RunnerPictures& pictures) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (parsed.Error) {
    PrintError(*parsed.Error);
    return 2;
  }
  const RunnerPlan& plan = parsed.Plan;
  StandardOutput output;
  if (!output.Failure().empty()) return WriteFailed(output);
  switch (plan.What) {
    case RunnerPlan::Action::Help:
      return output.Write(RunnerHelp()) ? 0 : WriteFailed(output);
    case RunnerPlan::Action::Version:
      return output.Write(std::string(ProgramName) + " " + SYNCHROSPIRALOR_VERSION + "\n") ? 0 : WriteFailed(output);
    case RunnerPlan::Action::Plan:
      return output.Write(SweepPlanLine(plan)) ? 0 : WriteFailed(output);
    case RunnerPlan::Action::Run:
    case RunnerPlan::Action::Sweep:
    case RunnerPlan::Action::Merge:
    case RunnerPlan::Action::Bunch:
      break;
  }
  std::optional<PictureFile> plot;
  if (plan.Plot) {
    if (const std::optional<std::string> problem = plot.emplace(plan.Plot->Path, ProgramName).Open()) {
      PrintError(PlotError(plan.Plot->Path, *problem));
      return 1;
    }
  }
  switch (plan.What) {
    case RunnerPlan::Action::Sweep:
    case RunnerPlan::Action::Merge: {
      const std::unique_ptr<SweepPictureTarget> picture = plot ? pictures.ForSweep(plan, *plot) : nullptr;
      return plan.What == RunnerPlan::Action::Sweep ? RunSweep(plan, output, picture.get())
                                                    : RunMerge(plan, output, picture.get());
    }
    case RunnerPlan::Action::Bunch: {
      const std::unique_ptr<BunchPictureTarget> picture = plot ? pictures.ForBunch(plan, *plot) : nullptr;
      return RunBunch(plan, output, picture.get());
    }
    default:
      break;
  }
  return RunSingle(plan, output, plot ? pictures.ForRun(plan, *plot) : RunPictureWriter());
}
