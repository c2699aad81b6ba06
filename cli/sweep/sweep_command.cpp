// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_command.h"

#include <QPainter>
#include <QSize>
#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/output/runner_reports.h"
#include "cli/plot/plot_drawing.h"
#include "cli/plot/sweep_plot.h"
#include "cli/sweep/sweep_picture.h"
#include "cli/sweep/sweep_plan_line.h"
#include "cli/sweep/sweep_point.h"
#include "cli/sweep/sweep_progress.h"
#include "cli/sweep/sweep_rows.h"
#include "cli/sweep/sweep_scheduler.h"
#include "report/termination_signals.h"
#include "translations/locale_separator.h"

namespace {

int JobsOf(const SweepPlan& sweep) {
  if (sweep.Jobs > 0) return sweep.Jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int RunSweep(const RunnerPlan& plan, StandardOutput& output, PictureFile* plot) {
  const SweepPlan& sweep = *plan.Sweep;
  const std::string separator = plan.Csv ? std::string(".") : LocaleDecimalSeparator();
  SweepProgress progress(sweep.RunCount());
  if (sweep.Sharded && !output.Write(SweepPlanLine(plan))) return WriteFailed(output);
  if (!output.Write(SweepHeader(plan.Csv))) return WriteFailed(output);

  std::optional<SweepPictureRuns> pictured;
  if (plot) pictured.emplace(sweep);
  SweepWork work;
  work.Compute = [&](std::size_t index, std::stop_token stop) {
    return RunSweepPoint(sweep.Run(index).Settings, separator, std::move(stop));
  };
  work.Deliver = [&](std::size_t index, const SweepPointResult& result) {
    const SweepRun run = sweep.Run(index);
    progress.MakeRoomForOutput();
    if (!output.Write(SweepRow(run.Settings, result, separator, plan.Csv))) return false;
    if (pictured) pictured->Add(run, result);
    return true;
  };
  work.Tick = [&](std::size_t done) { progress.Update(done); };
  work.Interrupted = [] { return TerminationSignals::Arrived(); };
  work.FewerThreads = [&](std::size_t started, std::size_t wanted, const std::string& reason) {
    PrintError(started == 0
                   ? "no thread for the runs could start (" + reason + "); the sweep runs them one after the other"
                   : "only " + std::to_string(started) + " of " + std::to_string(wanted) +
                         " threads for the runs could start (" + reason + "); the sweep runs on those");
  };
  SweepEnding ending;
  {
    // A signal stops the runs; the sweep then ends by it once they have.
    const TerminationSignals::Deferred deferred;
    ending = RunSweepInOrder(sweep.RunCount(), JobsOf(sweep), work);
  }
  progress.Erase();
  if (ending == SweepEnding::DeliveryFailed) return WriteFailed(output);
  if (ending == SweepEnding::Interrupted || TerminationSignals::Arrived()) TerminationSignals::EndProgram();

  if (!plot) return 0;
  const std::optional<QByteArray> picture = pictured->Draw(plan);
  return picture ? WritePlot(*plot, *picture) : 1;
}
