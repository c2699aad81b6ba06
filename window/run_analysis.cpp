// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/run_analysis.h"

#include <algorithm>
#include <utility>

RunAnalysis::RunAnalysis(std::function<void()> changed) : Changed(std::move(changed)) {}

RunRecord& RunAnalysis::Begin(const RunSettings& settings, std::string decimalSeparator) {
  auto record = std::make_shared<RunRecord>(settings, std::move(decimalSeparator),
                                            [this](const RunRecord& reporting) { GapExitOf(reporting); });
  RunRecord* raw = record.get();
  Open.push_back({record, false});
  ShownRecord = std::move(record);
  Changed();
  return *raw;
}

void RunAnalysis::GapExitOf(const RunRecord& record) {
  const auto open =
      std::find_if(Open.begin(), Open.end(), [&](const OpenRun& run) { return run.Record.get() == &record; });
  if (open == Open.end() || open->Cleared) return;
  if (ShownRecord != open->Record) ShownRecord = open->Record;
  Changed();
}

void RunAnalysis::End(RunRecord& record, const RunResult& result, std::string totalTime) {
  record.End(result, std::move(totalTime));
  const auto open =
      std::find_if(Open.begin(), Open.end(), [&](const OpenRun& run) { return run.Record.get() == &record; });
  if (open != Open.end()) Open.erase(open);
  if (ShownRecord.get() == &record) Changed();
}

void RunAnalysis::SettingsNow(const RunSettings& now, bool dragged) {
  for (OpenRun& run : Open) run.Record->SettingsNow(now, dragged);
  if (!Open.empty()) Changed();
}

void RunAnalysis::DragEnded() {
  for (OpenRun& run : Open) run.Record->DragEnded();
}

void RunAnalysis::Clear() {
  for (OpenRun& run : Open) run.Cleared = true;
  ShownRecord.reset();
  Changed();
}
