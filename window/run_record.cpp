// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/run_record.h"

#include <utility>

#include "simulation/scaled_text.h"

namespace {

// A readout's text with '.' for its decimal separator, as CSV has it.
std::string WithDecimalPoint(const std::string& text, const std::string& separator) {
  if (separator == "." || separator.empty()) return text;
  std::string shown;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    shown.append(text, from, at - from).push_back('.');
    from = at + separator.size();
  }
  return shown.append(text, from);
}

}  // namespace

RunRecord::RunRecord(const WindowRunSettings& settings, std::optional<std::int32_t> startPhase,
                     std::string decimalSeparator, std::function<void(const RunRecord&)> reported)
    : Start(settings),
      Now(settings),
      Phase(startPhase),
      Separator(std::move(decimalSeparator)),
      Readouts(
          Separator,
          [this](const GapExitReadouts& row) {
            Exits.push_back(WorksheetTable::Cells(row));
            if (HasSweepColumns()) SweepExits.push_back(WorksheetTable::SweepCells(row));
          },
          &Values),
      Reported(std::move(reported)) {
  Values.Mode = settings.Mode;
  Values.Bucket =
      BucketOf(*settings.Particle, settings.Voltage, settings.Voltage, Sliders::SynchronousPhase.StartPosition);
}

void RunRecord::OnGapExit(const GapExit& exit) {
  Readouts.OnGapExit(exit);
  KeepNewest();
  if (Reported) Reported(*this);
}

void RunRecord::KeepNewest() {
  if (Exits.size() < KeptRows + KeptRows / 100) return;
  const std::size_t gone = Exits.size() - KeptRows;
  Exits.erase(Exits.begin(), Exits.begin() + static_cast<std::ptrdiff_t>(gone));
  if (HasSweepColumns()) SweepExits.erase(SweepExits.begin(), SweepExits.begin() + static_cast<std::ptrdiff_t>(gone));
  Values.GapExits.erase(Values.GapExits.begin(), Values.GapExits.begin() + static_cast<std::ptrdiff_t>(gone));
  FirstKept += gone;
}

void RunRecord::SettingsNow(const WindowRunSettings& now, bool dragged) {
  if (now == Now || Finish) return;
  const std::string transits = Exits.empty() ? std::string() : Exits.back()[1];
  if (dragged && Dragging && !Changed.empty()) {
    SettingsChange& drag = Changed.back();
    drag.To = now;
    drag.UntilRow = AllRows();
    drag.UntilTransits = transits;
    // A drag back to where it began changed nothing.
    if (drag.To == drag.From) Changed.pop_back();
  } else {
    Changed.push_back({AllRows(), transits, Now, now, AllRows(), transits});
  }
  Dragging = dragged;
  Now = now;
  // The sweep stays as the start made it; the bucket is the voltage's now.
  Values.Bucket = BucketOf(*now.Particle, Start.Voltage, now.Voltage, Sliders::SynchronousPhase.StartPosition);
}

void RunRecord::End(const RunResult& result, std::string totalTime) {
  Finish = Ending{result.Steps, result.Ending,
                  result.Ending == RunEnding::LeftChamber ? std::move(totalTime) : std::string()};
}

std::string RunRecord::Csv() const {
  std::string text = HasSweepColumns() ? WorksheetTable::SweepHeaderLine(true) : WorksheetTable::HeaderLine(true);
  std::size_t change = 0;
  auto changesAfter = [&](std::size_t rows) {
    for (; change < Changed.size() && Changed[change].AfterRow <= rows; ++change) {
      const SettingsChange& noted = Changed[change];
      const std::string where =
          noted.AfterRow == 0 ? std::string("before the first gap exit") : "after gap_transits " + noted.AfterTransits;
      const std::string until = noted.UntilRow == noted.AfterRow
                                    ? std::string()
                                    : " (dragged until gap_transits " + noted.UntilTransits + ")";
      text += "# changed " + WithDecimalPoint(where, Separator) + ": " + ChangedSettingsText(noted.From, noted.To) +
              WithDecimalPoint(until, Separator) + "\n";
    }
  };
  if (FirstKept > 0) {
    changesAfter(FirstKept);
    text += "# not kept: the " + std::to_string(FirstKept) +
            " gap exits before these, of which the window keeps the newest " + std::to_string(KeptRows) + "\n";
  }
  changesAfter(FirstKept);
  for (std::size_t i = 0; i < Exits.size(); ++i) {
    Row row;
    for (std::size_t c = 0; c < row.size(); ++c) row[c] = WithDecimalPoint(Exits[i][c], Separator);
    if (HasSweepColumns()) {
      SweepRow sweepRow;
      for (std::size_t c = 0; c < sweepRow.size(); ++c) sweepRow[c] = WithDecimalPoint(SweepExits[i][c], Separator);
      text += WorksheetTable::SweepRowLine(row, sweepRow, true);
    } else {
      text += WorksheetTable::RowLine(row, true);
    }
    changesAfter(FirstKept + i + 1);
  }
  if (Finish) {
    const std::string total = WithDecimalPoint(Finish->TotalTime, Separator);
    if (Finish->How == RunEnding::FloatingPointFault) {
      text += "# end: steps=" + std::to_string(Finish->Steps) + ", floating-point fault\n";
    } else {
      text += WorksheetTable::EndLine(Finish->Steps, Finish->How == RunEnding::LeftChamber ? &total : nullptr);
    }
  }
  return text;
}

std::string ChangedSettingsText(const WindowRunSettings& from, const WindowRunSettings& to) {
  std::string text;
  auto add = [&text](std::string_view name, const std::string& before, const std::string& after) {
    if (before == after) return;
    if (!text.empty()) text += "; ";
    text += std::string(name) + " " + before + " -> " + after;
  };
  add("particle", std::string(from.Particle->RunnerName), std::string(to.Particle->RunnerName));
  add("voltage_kv", std::to_string(from.Voltage), std::to_string(to.Voltage));
  add("field_t", ScaledText(from.Field, Sliders::Field.Decimals), ScaledText(to.Field, Sliders::Field.Decimals));
  add("mode", std::string(FrequencyModes::Of(from.Mode).RunnerName),
      std::string(FrequencyModes::Of(to.Mode).RunnerName));
  return text;
}
