// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_merge.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/options/decimal_text.h"
#include "cli/output/runner_reports.h"
#include "cli/output/shown_text.h"
#include "cli/sweep/merged_rows.h"
#include "cli/sweep/shard_lines.h"
#include "cli/sweep/sweep_plan_line.h"
#include "cli/sweep/sweep_row_cells.h"
#include "cli/sweep/sweep_rows.h"
#include "simulation/scaled_text.h"

namespace {

// At most this many lines say what is wrong with the files.
constexpr std::size_t MostProblems = 4;

// The columns of a row that hold its run's result, outcome to total time;
// the settings before and the start phase and those a sweep adds after are
// the sweep's own.
constexpr std::size_t FirstResultColumn = 4;
constexpr std::size_t LastResultColumn = 10;
constexpr std::size_t StartPhaseColumn = LastResultColumn + 1;

// The header without its line's end.
std::string HeaderLine(const SweepPlan& sweep) {
  std::string header = SweepHeader(sweep, true);
  header.pop_back();
  return header;
}

// The cells after the result, each with the comma before it.
std::string CellsAfterResult(const std::vector<std::string_view>& cells) {
  std::string text;
  for (std::size_t i = LastResultColumn + 1; i < cells.size(); ++i) text.append(1, ',').append(cells[i]);
  return text;
}

// The settings of the row of `sweep`'s run with `settings` as the sweep
// writes them: the cells before the result with the comma after them, and
// those after it with the comma before them.
struct SettingsText {
  std::string Before, After;
};
SettingsText SettingsOf(const SweepPlan& sweep, const RunSettings& settings) {
  const std::string row = SweepRow(sweep, settings, {}, ".", true);
  const std::vector<std::string_view> cells = CsvCells(std::string_view(row).substr(0, row.size() - 1));
  SettingsText text;
  for (std::size_t i = 0; i < FirstResultColumn; ++i) text.Before.append(cells[i]).append(1, ',');
  text.After = CellsAfterResult(cells);
  return text;
}

// The place in the sweep of the run whose settings a row names, if they are
// one of its runs', and written as the sweep writes them; `point` then
// holds them.
std::optional<std::int64_t> WholeIndexOfRow(const std::vector<std::string_view>& cells, const RunnerPlan& plan,
                                            RunSettings& point) {
  const SweepPlan& sweep = *plan.Sweep;
  const auto mode = std::find_if(FrequencyModes::All.begin(), FrequencyModes::All.end(),
                                 [&](const FrequencyModeEntry& entry) { return entry.RunnerName == cells[0]; });
  if (mode == FrequencyModes::All.end()) return std::nullopt;
  point = sweep.Fixed;
  point.Mode = mode->Mode;
  const std::vector<std::string_view> columns = SweepColumnsOf(sweep);
  for (const SweepRange& range : sweep.Ranges) {
    const SweptSettingEntry& setting = EntryOf(range.Setting());
    const auto column =
        static_cast<std::size_t>(std::find(columns.begin(), columns.end(), setting.Column) - columns.begin());
    const std::optional<std::int64_t> value =
        ReadScaledWhole(cells[column], setting.Scale->Decimals, setting.Scale->Minimum, setting.Scale->Maximum);
    if (!value) return std::nullopt;
    setting.Set(point, static_cast<std::int32_t>(*value));
  }
  const std::optional<std::int64_t> index = sweep.WholeIndexOf(point);
  // The row the sweep would write there, to the last character of its
  // settings, so that the merged rows are the sweep's own.
  if (!index) return std::nullopt;
  const SettingsText settings = SettingsOf(sweep, point);
  std::string written;
  for (std::size_t i = 0; i < FirstResultColumn; ++i) written.append(cells[i]).append(1, ',');
  if (written != settings.Before || CellsAfterResult(cells) != settings.After) return std::nullopt;
  return index;
}

// A point as the lines about the files name it: mode, voltage, field and
// start phase, and each setting swept that not every row has.
std::string Named(const SweepPlan& sweep, const RunSettings& point) {
  const std::string row = SweepRow(sweep, point, {}, ".", true);
  const std::vector<std::string_view> cells = CsvCells(std::string_view(row).substr(0, row.size() - 1));
  std::string name = std::string(cells[0]) + " " + std::string(cells[2]) + " kV " + std::string(cells[3]) + " T " +
                     std::string(cells[StartPhaseColumn]) + "°";
  for (const SweepRange& range : sweep.Ranges) {
    const SweptSettingEntry& setting = EntryOf(range.Setting());
    if (setting.InEveryRow) continue;
    name.append(1, ' ').append(setting.Name).append(1, ' ');
    name.append(ScaledText(*setting.Of(point), setting.Scale->Decimals)).append(setting.Scale->Unit);
  }
  return name;
}

// One of the files, as the check reads it: how many rows it holds and the
// grid indices of its points, which tell the shard it is (every N-th point
// of the grid from the K-th): the lowest, and the greatest common divisor of
// the distances from it, a multiple of N.
struct ShardFile {
  std::string Name;
  std::int64_t Rows = 0;
  std::optional<std::int64_t> LowestGrid;
  std::int64_t Spacing = 0;
  std::int64_t Last = -1;  // the whole sweep's index of its last row

  void Holds(std::int64_t grid) {
    if (!LowestGrid) {
      LowestGrid = grid;
    } else if (grid < *LowestGrid) {
      Spacing = std::gcd(Spacing, *LowestGrid - grid);
      LowestGrid = grid;
    } else {
      Spacing = std::gcd(Spacing, grid - *LowestGrid);
    }
  }
};

// The N of the shards, where the files' points tell it: the greatest common
// divisor of their spacings (0 where none holds two points of the grid).
std::int64_t ShardCountOf(const std::vector<ShardFile>& files) {
  std::int64_t count = 0;
  for (const ShardFile& file : files) count = std::gcd(count, file.Spacing);
  return count;
}

class Problems {
 public:
  void Add(std::string line) {
    if (Lines.size() < MostProblems) Lines.push_back(std::move(line));
    ++Count;
  }
  bool Any() const { return Count > 0; }
  int Report() const {
    for (const std::string& line : Lines) PrintError("cannot merge: " + line);
    if (Count > Lines.size()) PrintError("cannot merge: and " + std::to_string(Count - Lines.size()) + " more");
    return 1;
  }

 private:
  std::vector<std::string> Lines;
  std::size_t Count = 0;
};

// The points that no file holds, a line for each shard that should hold
// them where the files tell the shards apart, else one line: how many, the
// first, and the file of that shard if it is there (then cut short).
void ReportMissing(const RunnerPlan& plan, const MergedRows& rows, std::int64_t points,
                   const std::vector<ShardFile>& files, Problems& problems) {
  const SweepPlan& sweep = *plan.Sweep;
  // One shard of one is the sweep unsharded.
  const std::int64_t shards = ShardCountOf(files) > 1 ? ShardCountOf(files) : 0;
  struct Gap {
    std::int64_t First = -1, Count = 0;
  };
  std::map<std::int64_t, Gap> byShard;  // by K, or all at 0 without shards
  std::int64_t absent = 0;
  for (std::int64_t i = 0; i < points; ++i) {
    if (rows.Holds(i)) continue;
    ++absent;
    const std::int64_t grid = i % sweep.GridPoints();
    Gap& gap = byShard[shards > 0 ? grid % shards + 1 : 0];
    if (gap.Count++ == 0) gap.First = i;
  }
  if (absent == 0) return;
  SweepPlan whole = sweep;
  whole.Shard = {};
  const std::string total = std::to_string(points);
  for (const auto& [k, gap] : byShard) {
    const std::string first = Named(sweep, whole.Run(static_cast<std::size_t>(gap.First)).Settings);
    if (k == 0) {
      problems.Add(std::to_string(gap.Count) + " of the sweep's " + total + " points are in no file, the first " +
                   first);
      continue;
    }
    SweepPlan shard = sweep;
    shard.Shard = {static_cast<std::int32_t>(k), static_cast<std::int32_t>(shards)};
    const std::string name = "shard " + std::to_string(k) + "/" + std::to_string(shards);
    const auto file = std::find_if(files.begin(), files.end(), [&](const ShardFile& f) {
      return f.LowestGrid && f.Spacing % shards == 0 && *f.LowestGrid % shards + 1 == k;
    });
    std::string line = std::to_string(gap.Count) + " of the " + std::to_string(shard.RunCount()) + " points of " +
                       name + " are in no file, the first " + first;
    if (file != files.end()) {
      line += "; " + file->Name + " holds " + name + " and ends after " + std::to_string(file->Rows) + " rows";
    }
    problems.Add(line);
  }
}

// A pipe, a FIFO or a device, which a second reading would not read again:
// its identity, if `name` is one.
std::optional<std::pair<dev_t, ino_t>> StreamIdentity(const std::string& name) {
  struct stat status;
  if (::stat(name.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) return std::nullopt;
  return std::pair(status.st_dev, status.st_ino);
}

// Everything the check finds, for the lines about the files.
struct MergeCheck {
  const RunnerPlan& Plan;
  std::int64_t GridPoints;
  std::size_t Columns;
  MergedRows& Rows;
  std::vector<ShardFile> Files;
  Problems Found;
  std::int64_t Duplicates = 0, Foreign = 0;
};

// Reads the shard `name` once, checking its plan line, its header and every
// cell of its rows, and keeps the rows; the first row that cannot be right
// ends the reading of the file.
void ReadShard(const std::string& name, MergeCheck& check) {
  ShardFile& file = check.Files.emplace_back();
  file.Name = name;
  ShardLines lines(name);
  const std::optional<std::string_view> planLine = lines.Next();
  if (!planLine) {
    check.Found.Add(name + (lines.Failure().empty() ? std::string(" is empty") : lines.Failure()));
    return;
  }
  const std::string header = HeaderLine(*check.Plan.Sweep);
  if (*planLine == header) {
    check.Found.Add(name +
                    " begins with the sweep's CSV header, not with the plan line of a shard: made before shards "
                    "named their plan, or without --shard, it cannot be checked against this sweep's; make it again "
                    "with --shard K/N");
    return;
  }
  const ShardPlan plan = ReadShardPlan(*planLine, check.Plan);
  if (!plan.Shard) {
    check.Found.Add(name + ":1 is no shard of this sweep: " + plan.Difference);
    return;
  }
  const std::optional<std::string_view> headerLine = lines.Next();
  if (!headerLine || *headerLine != header) {
    check.Found.Add(
        headerLine ? name + ":2 is not the sweep's CSV header"
                   : name + (lines.Failure().empty() ? std::string(" ends after its plan line") : lines.Failure()));
    return;
  }
  const SweepShard shard = *plan.Shard;
  while (const std::optional<std::string_view> line = lines.Next()) {
    const std::string where = name + ":" + std::to_string(lines.Number());
    const std::vector<std::string_view> cells = CsvCells(*line);
    RunSettings point;
    const std::optional<std::int64_t> index =
        cells.size() == check.Columns ? WholeIndexOfRow(cells, check.Plan, point) : std::nullopt;
    if (!index) {
      if (check.Foreign++ == 0) {
        check.Found.Add(where + " is no point of this sweep: " + ShownText(line->substr(0, 60)));
      }
      continue;
    }
    const std::int64_t grid = *index % check.GridPoints;
    if (grid % shard.Count != shard.Index - 1) {
      check.Found.Add(where + " is no point of shard " + std::to_string(shard.Index) + "/" +
                      std::to_string(shard.Count) + ", which its plan line names: " + Named(*check.Plan.Sweep, point));
      return;
    }
    const auto result = ReadResultCells(cells, check.Plan.Settings.MaxSteps);
    if (const RowCellProblem* problem = std::get_if<RowCellProblem>(&result)) {
      check.Found.Add(where + ", column " + std::to_string(problem->Column + 1) + " (" +
                      std::string(CsvCells(header)[problem->Column]) + "): '" +
                      ShownText(cells[problem->Column].substr(0, 60)) + "' where the runner writes " +
                      problem->Expected);
      return;
    }
    if (*index <= file.Last) {
      check.Found.Add(where + " comes before a row it follows in the sweep: " + Named(*check.Plan.Sweep, point));
      return;
    }
    file.Last = *index;
    file.Holds(grid);
    ++file.Rows;
    if (check.Rows.Holds(*index)) {
      if (check.Duplicates++ == 0)
        check.Found.Add(Named(*check.Plan.Sweep, point) + " stands twice, the second time at " + where);
      continue;
    }
    const std::size_t from = static_cast<std::size_t>(cells[FirstResultColumn].data() - line->data());
    const std::size_t to =
        static_cast<std::size_t>(cells[LastResultColumn].data() - line->data()) + cells[LastResultColumn].size();
    check.Rows.Keep(*index, line->substr(from, to - from));
  }
  if (!lines.Failure().empty()) check.Found.Add(name + lines.Failure());
}

}  // namespace

int RunMerge(const RunnerPlan& plan, StandardOutput& output, SweepPictureTarget* picture) {
  const SweepPlan& sweep = *plan.Sweep;
  const std::int64_t points = sweep.GridPoints() * static_cast<std::int64_t>(sweep.Modes.size());
  MergedRows rows(points);
  MergeCheck check{plan, sweep.GridPoints(), CsvCells(HeaderLine(sweep)).size(), rows, {}, {}};

  // First every file, each read once and closed before the next: nothing
  // is written before all of them are checked.
  std::vector<std::pair<std::pair<dev_t, ino_t>, std::string>> streams;
  for (const std::string& name : plan.MergeFiles) {
    if (const auto identity = StreamIdentity(name)) {
      const auto read =
          std::find_if(streams.begin(), streams.end(), [&](const auto& s) { return s.first == *identity; });
      if (read != streams.end()) {
        check.Found.Add(name + " is the pipe " + read->second + " again, which is read once");
        continue;
      }
      streams.emplace_back(*identity, name);
    }
    ReadShard(name, check);
  }
  if (check.Foreign > 1) check.Found.Add(std::to_string(check.Foreign) + " rows in all are no points of this sweep");
  if (check.Duplicates > 1) {
    check.Found.Add(std::to_string(check.Duplicates) + " points in all stand more than once");
  }
  ReportMissing(plan, rows, points, check.Files, check.Found);
  if (check.Found.Any()) return check.Found.Report();

  // Then the rows in the order of the whole sweep, from what was kept.
  SweepPlan whole = sweep;
  whole.Shard = {};
  if (!output.Write(SweepHeader(sweep, true))) return WriteFailed(output);
  for (std::int64_t i = 0; i < points; ++i) {
    const SweepRun run = whole.Run(static_cast<std::size_t>(i));
    const SettingsText settings = SettingsOf(sweep, run.Settings);
    std::string row = settings.Before;
    row.append(rows.Of(i)).append(settings.After);
    if (!output.Write(row + "\n")) return WriteFailed(output);
    if (picture) {
      // Checked as it was read, so it reads back.
      const auto result = ReadResultCells(CsvCells(row), plan.Settings.MaxSteps);
      picture->Add(run, std::get<SweepPointResult>(result));
    }
  }
  return picture ? picture->Write() : 0;
}
