// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/single_run.h"

#include <string>

#include "cli/output/runner_reports.h"
#include "cli/run/session_runs.h"
#include "report/worksheet_rows.h"
#include "report/worksheet_table.h"
#include "simulation/frequency_modes.h"
#include "simulation/run_session.h"
#include "translations/locale_separator.h"

int RunSingle(const RunnerPlan& plan, StandardOutput& output, const RunPictureWriter& picture) {
  const RunSettings& settings = plan.Settings;
  const std::string separator = plan.Csv ? std::string(".") : LocaleDecimalSeparator();
  std::vector<RunTrace> traces;
  for (const FrequencyMode mode : plan.Modes) {
    // Tables of several modes one after the other each say which they are.
    if (plan.Modes.size() > 1 && !output.Write("# mode: " + std::string(FrequencyModes::Of(mode).RunnerName) + "\n")) {
      return WriteFailed(output);
    }
    const bool sweeps = WorksheetTable::HasSweepColumns(mode);
    if (!output.Write(sweeps ? WorksheetTable::SweepHeaderLine(plan.Csv) : WorksheetTable::HeaderLine(plan.Csv))) {
      return WriteFailed(output);
    }
    RunSettings run = settings;
    run.Mode = mode;
    // Only a picture draws the trail.
    RunTrace* trace = picture ? &traces.emplace_back() : nullptr;
    if (trace) {
      trace->Mode = mode;
      trace->Bucket = BucketOf(*settings.Particle, settings.Positions.Voltage, settings.Positions.Voltage,
                               settings.SynchronousPhase);
    }
    RunSession session(run, {.DecimalSeparator = separator, .Draws = trace != nullptr});
    // A row that cannot be written ends the run: its remaining rows would go nowhere.
    bool written = true;
    WorksheetRows rows(
        separator,
        [&](const GapExitReadouts& row) {
          const std::string line = sweeps ? WorksheetTable::SweepRowLine(WorksheetTable::Cells(row),
                                                                         WorksheetTable::SweepCells(row), plan.Csv)
                                          : WorksheetTable::RowLine(WorksheetTable::Cells(row), plan.Csv);
          written = written && output.Write(line);
        },
        trace);
    std::string totalTime;
    for (;;) {
      const RunEvents& events = session.Advance(SessionRuns::SingleRunBudget);
      for (const RecordedGapExit& exit : events.GapExits) {
        if (written) rows.OnGapExit(exit.View());
      }
      if (trace) SessionRuns::KeepTrail(events, *trace);
      if (events.WasWritten(Readout::TotalTime)) {
        totalTime.assign(events.ReadoutTexts[static_cast<std::size_t>(Readout::TotalTime)].View());
      }
      if (!written || events.At == SessionPoint::End) break;
    }
    if (!output.Failure().empty()) return WriteFailed(output);
    const RunResult result = session.Result();
    if (result.Ending == RunEnding::FloatingPointFault) {
      PrintError(result.FaultMessage);
      return 1;
    }
    const std::string end =
        WorksheetTable::EndLine(result.Steps, result.Ending == RunEnding::LeftChamber ? &totalTime : nullptr);
    if (!output.Write(end)) return WriteFailed(output);
  }

  // A table that could not be written has returned above, before the
  // picture: the picture of a run whose figures were lost is not written,
  // and a file of that name stays as it was.
  return picture ? picture(traces) : 0;
}
