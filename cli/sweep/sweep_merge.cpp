// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_merge.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/options/decimal_text.h"
#include "cli/output/runner_reports.h"
#include "cli/sweep/sweep_picture.h"
#include "cli/sweep/sweep_rows.h"

namespace {

// At most this many lines say what is wrong with the files.
constexpr std::size_t MostProblems = 4;

std::vector<std::string_view> CellsOf(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

// The header without its line's end.
std::string HeaderLine() {
  std::string header = SweepHeader(true);
  header.pop_back();
  return header;
}

// How a row ended, as the sweep writes its outcome.
RunEnding EndingOf(std::string_view outcome) {
  if (outcome == "edge") return RunEnding::LeftChamber;
  if (outcome == "fault") return RunEnding::FloatingPointFault;
  return RunEnding::StepLimitReached;
}

std::optional<double> EnergyOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::stod(std::string(text));
}

// What a row of the sweep shows of its run, read back.
SweepPointResult ResultOf(const std::vector<std::string_view>& cells) {
  SweepPointResult result;
  result.Ending = EndingOf(cells[4]);
  result.Steps = std::stoll(std::string(cells[5]));
  result.GapTransits = cells[6];
  result.KineticEnergy = cells[7];
  result.PeakEnergy = cells[8];
  result.PeakGapTransits = cells[9];
  result.TotalTime = cells[10];
  result.LastEnergyMeV = EnergyOf(cells[7]);
  result.PeakEnergyMeV = EnergyOf(cells[8]);
  return result;
}

// The point of the sweep that a row's settings name, if they are one, and
// written as the sweep writes them.
std::optional<std::int64_t> WholeIndexOfRow(const std::vector<std::string_view>& cells, const RunnerPlan& plan,
                                            SweepPoint& point) {
  const SweepPlan& sweep = *plan.Sweep;
  const auto mode = std::find_if(FrequencyModes::All.begin(), FrequencyModes::All.end(),
                                 [&](const FrequencyModeEntry& entry) { return entry.RunnerName == cells[0]; });
  if (mode == FrequencyModes::All.end()) return std::nullopt;
  point = sweep.Fixed;
  point.Mode = mode->Mode;
  for (const SweepRange& range : sweep.Ranges) {
    const SweptSettingEntry& setting = EntryOf(range.Setting());
    // The settings' columns: voltage, field, and the start phase last.
    const std::size_t column =
        range.Setting() == SweptSetting::Phase ? cells.size() - 1 : 2 + (&setting - SweptSettings);
    const std::optional<std::int64_t> value =
        ReadScaledWhole(cells[column], setting.Scale->Decimals, setting.Scale->Minimum, setting.Scale->Maximum);
    if (!value) return std::nullopt;
    setting.Set(point, static_cast<std::int32_t>(*value));
  }
  const std::optional<std::int64_t> index = sweep.WholeIndexOf(point);
  // The row the sweep would write there, to the last character of its
  // settings, so that the merged rows are the sweep's own.
  if (!index) return std::nullopt;
  const std::string row = SweepRow(*plan.Settings.Particle, point, {}, ".", true);
  const std::vector<std::string_view> written = CellsOf(row);
  for (const std::size_t settingsColumn : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    if (cells[settingsColumn] != written[settingsColumn]) return std::nullopt;
  }
  if (cells.back() != written.back().substr(0, written.back().size() - 1)) return std::nullopt;
  return index;
}

// A point as the lines about the files name it: mode, voltage, field and
// start phase.
std::string Named(const RunnerPlan& plan, const SweepPoint& point) {
  const std::string row = SweepRow(*plan.Settings.Particle, point, {}, ".", true);
  const std::vector<std::string_view> cells = CellsOf(row);
  std::string phase(cells.back());
  phase.pop_back();
  return std::string(cells[0]) + " " + std::string(cells[2]) + " kV " + std::string(cells[3]) + " T " + phase + "°";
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

// Reads the rows of `file` after its header, one whole line each; false if
// the file cannot be read, `line` then holds what is wrong.
template <class EachRow>
std::optional<std::string> ReadRows(const std::string& name, EachRow eachRow) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return name + ": " + std::strerror(errno);
  std::string line;
  if (!std::getline(in, line) || line != HeaderLine()) {
    return name + " holds no rows of this sweep: its first line is not the sweep's CSV header";
  }
  for (std::int64_t number = 2; std::getline(in, line); ++number) {
    if (in.eof()) return name + ":" + std::to_string(number) + " is cut off before its line's end";
    if (!eachRow(line, number)) return std::nullopt;
  }
  if (in.bad()) return name + ": " + std::strerror(errno);
  return std::nullopt;
}

// The points that no file holds, a line for each shard that should hold
// them where the files tell the shards apart, else one line: how many, the
// first, and the file of that shard if it is there (then cut short).
void ReportMissing(const RunnerPlan& plan, const std::vector<bool>& seen, const std::vector<ShardFile>& files,
                   Problems& problems) {
  const SweepPlan& sweep = *plan.Sweep;
  // One shard of one is the sweep unsharded.
  const std::int64_t shards = ShardCountOf(files) > 1 ? ShardCountOf(files) : 0;
  struct Gap {
    std::int64_t First = -1, Count = 0;
  };
  std::map<std::int64_t, Gap> byShard;  // by K, or all at 0 without shards
  std::int64_t absent = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i]) continue;
    ++absent;
    const std::int64_t grid = static_cast<std::int64_t>(i) % sweep.GridPoints();
    Gap& gap = byShard[shards > 0 ? grid % shards + 1 : 0];
    if (gap.Count++ == 0) gap.First = static_cast<std::int64_t>(i);
  }
  if (absent == 0) return;
  const std::string total = std::to_string(seen.size());
  for (const auto& [k, gap] : byShard) {
    const std::string first = Named(plan, sweep.Run(static_cast<std::size_t>(gap.First)));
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

}  // namespace

int RunMerge(const RunnerPlan& plan, StandardOutput& output, PictureFile* plot) {
  const SweepPlan& sweep = *plan.Sweep;
  const std::int64_t points = sweep.GridPoints() * static_cast<std::int64_t>(sweep.Modes.size());
  const std::size_t columns = CellsOf(HeaderLine()).size();
  std::vector<bool> seen(static_cast<std::size_t>(points));
  std::vector<ShardFile> files;
  Problems problems;
  std::int64_t duplicates = 0, foreign = 0;

  // First the check of every file, before anything is written.
  for (const std::string& name : plan.MergeFiles) {
    ShardFile& file = files.emplace_back();
    file.Name = name;
    const std::optional<std::string> unreadable = ReadRows(name, [&](const std::string& line, std::int64_t number) {
      const std::vector<std::string_view> cells = CellsOf(line);
      SweepPoint point;
      const std::optional<std::int64_t> index =
          cells.size() == columns ? WholeIndexOfRow(cells, plan, point) : std::nullopt;
      const std::string where = name + ":" + std::to_string(number);
      if (!index) {
        if (foreign++ == 0) problems.Add(where + " is no point of this sweep: " + line.substr(0, 60));
        return true;
      }
      const std::int64_t whole = *index;
      if (whole <= file.Last) {
        problems.Add(where + " comes before a row it follows in the sweep: " + Named(plan, point));
        return false;
      }
      file.Last = whole;
      file.Holds(whole % sweep.GridPoints());
      ++file.Rows;
      if (seen[static_cast<std::size_t>(whole)]) {
        if (duplicates++ == 0) problems.Add(Named(plan, point) + " stands twice, the second time at " + where);
      }
      seen[static_cast<std::size_t>(whole)] = true;
      return true;
    });
    if (unreadable) problems.Add(*unreadable);
  }
  if (foreign > 1) problems.Add(std::to_string(foreign) + " rows in all are no points of this sweep");
  if (duplicates > 1) problems.Add(std::to_string(duplicates) + " points in all stand more than once");
  ReportMissing(plan, seen, files, problems);
  if (problems.Any()) return problems.Report();

  // Then the rows in the order of the whole sweep: each file's are in it, so
  // the next row is always the first of some file's rest.
  struct Next {
    std::int64_t Index;
    std::size_t File;
    bool operator>(const Next& other) const { return Index > other.Index; }
  };
  std::vector<std::ifstream> inputs;
  std::vector<std::string> lines(files.size());
  std::priority_queue<Next, std::vector<Next>, std::greater<>> next;
  std::optional<SweepPictureRuns> pictured;
  if (plot) pictured.emplace(sweep);
  // A file that changes between the check and the merge (a shard still
  // running) stops the merge, as nothing in it can be trusted then.
  std::optional<std::string> changed;
  auto advance = [&](std::size_t f) {
    if (!std::getline(inputs[f], lines[f])) return;
    SweepPoint point;
    const std::vector<std::string_view> cells = CellsOf(lines[f]);
    const std::optional<std::int64_t> index =
        cells.size() == columns ? WholeIndexOfRow(cells, plan, point) : std::nullopt;
    if (!index) {
      changed = files[f].Name;
      return;
    }
    next.push({*index, f});
  };
  for (std::size_t f = 0; f < files.size(); ++f) {
    inputs.emplace_back(files[f].Name, std::ios::binary);
    std::string header;
    std::getline(inputs[f], header);
    advance(f);
  }
  if (!output.Write(SweepHeader(true))) return WriteFailed(output);
  std::int64_t written = 0;
  while (!next.empty() && !changed) {
    const Next row = next.top();
    next.pop();
    if (!output.Write(lines[row.File] + "\n")) return WriteFailed(output);
    if (pictured) {
      const std::vector<std::string_view> cells = CellsOf(lines[row.File]);
      SweepPoint point;
      WholeIndexOfRow(cells, plan, point);
      pictured->Add(point, row.Index, ResultOf(cells));
    }
    ++written;
    advance(row.File);
  }
  if (changed || written != points) {
    PrintError("cannot merge: " + changed.value_or(std::string("a file")) + " changed while it was merged");
    return 1;
  }
  if (!plot) return 0;
  const std::optional<QByteArray> picture = pictured->Draw(plan);
  return picture ? WritePlot(*plot, *picture) : 1;
}
