// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/ordered_runs.h"

#include <algorithm>
#include <string>
#include <thread>
#include <utility>

#include "cli/output/runner_reports.h"
#include "cli/sweep/sweep_progress.h"
#include "report/termination_signals.h"

bool RunInOrder(std::size_t count, int jobs, SweepWork work, RunsNamed named) {
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  SweepProgress progress(count);
  work.Deliver = [&progress, deliver = std::move(work.Deliver)](std::size_t index, const SweepPointResult& result) {
    progress.MakeRoomForOutput();
    return deliver(index, result);
  };
  work.Tick = [&](std::size_t done) { progress.Update(done); };
  work.Interrupted = [] { return TerminationSignals::Arrived(); };
  const std::string runs(named.Runs), command(named.Command);
  work.FewerThreads = [&](std::size_t started, std::size_t wanted, const std::string& reason) {
    PrintError(started == 0
                   ? "no thread for the " + runs + " could start (" + reason + "); the " + command +
                         " runs them one after the other"
                   : "only " + std::to_string(started) + " of " + std::to_string(wanted) + " threads for the " + runs +
                         " could start (" + reason + "); the " + command + " runs on those");
  };
  SweepEnding ending;
  {
    // A signal stops the runs; the command then ends by it once they have.
    const TerminationSignals::Deferred deferred;
    ending = RunSweepInOrder(count, jobs, work);
  }
  progress.Erase();
  if (ending == SweepEnding::DeliveryFailed) return false;
  if (ending == SweepEnding::Interrupted || TerminationSignals::Arrived()) TerminationSignals::EndProgram();
  return true;
}
