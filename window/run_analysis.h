// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/run_record.h"

// Which run the window's analysis shows, as the handlers start, end and
// clear runs: the run that is running, and once it has ended the last run,
// until START, "Löschen" or a mode change clears it as they clear the
// readouts. A run started inside another (a START clicked during a run) is
// shown alone; should the outer run go on reporting gap exits after it, the
// analysis follows the outer run again. Every change of a setting while runs
// are open is noted in each of them.
class RunAnalysis {
 public:
  // `changed` is told whenever what is shown changed: another run, a gap
  // exit, a change of settings, an end.
  explicit RunAnalysis(std::function<void()> changed);

  // A run starts with `settings`: its record, whose observer the run
  // reports to, is shown from now on.
  RunRecord& Begin(const RunSettings& settings, std::string decimalSeparator);
  // The run of `record` has ended.
  void End(RunRecord& record, const RunResult& result, std::string totalTime);
  // The settings are now `now`, for every run that is open; while a slider
  // is `dragged`, the drag is one change.
  void SettingsNow(const RunSettings& now, bool dragged = false);
  void DragEnded();
  // Nothing is shown until the next run starts; the open runs, which are
  // ending, are no longer shown.
  void Clear();
  // A gap exit of an open run, which the run's observer passes on.
  void GapExitOf(const RunRecord& record);

  // The record shown, none after a clear; whoever shows it keeps it while
  // it does.
  std::shared_ptr<const RunRecord> Shown() const { return ShownRecord; }

 private:
  struct OpenRun {
    std::shared_ptr<RunRecord> Record;
    bool Cleared = false;
  };

  std::function<void()> Changed;
  std::vector<OpenRun> Open;
  std::shared_ptr<RunRecord> ShownRecord;
};
