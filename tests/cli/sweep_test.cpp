// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps of the headless runner: each row is what a run alone shows, the
// output is the same for any number of jobs and for shards merged, a merge
// refuses what is not the whole sweep, bad command lines are refused, the progress shows only on a terminal, and
// Ctrl-C stops a sweep at once and keeps its rows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_process.h"

namespace {

const char* const SweepHeader =
    "mode,particle,voltage_kv,field_t,outcome,steps,gap_transits,kinetic_energy_mev,peak_energy_mev,"
    "peak_gap_transits,total_time_us,start_phase_deg";

// The start phase of a row whose run kept the window's, -0.2 rad.
const char* const DesignStartPhase = "-11.46";

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The cells of an aligned table line under `header`: each column ends where
// its name in the header ends, and empty cells stay.
std::vector<std::string> AlignedCells(const std::string& line, const std::string& header) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t end = header.find_first_not_of(' '); end != std::string::npos;) {
    end = header.find(' ', end);
    const std::size_t stop = end == std::string::npos ? header.size() : end;
    std::string cell = line.substr(start, stop - start);
    cell.erase(0, cell.find_first_not_of(' '));
    cells.push_back(cell);
    start = stop;
    end = header.find_first_not_of(' ', stop);
  }
  return cells;
}

// A number as a row shows it, with `separator` for decimals.
double ShownNumber(const std::string& text, const std::string& separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string::npos) return std::stod(text);
  return std::stod(text.substr(0, at) + "." + text.substr(at + separator.size()));
}

// The sweep row that the run alone of one point gives: its settings, how
// its end line says it ended, the transits and energy of its last row, the
// first row of its highest energy and its total time.
std::vector<std::string> RowOfTheRunAlone(const std::vector<std::string>& settings, const std::string& mode,
                                          const std::string& particle, const std::string& voltage,
                                          const std::string& field, const std::string& phase,
                                          const std::vector<std::string>& environment, bool csv,
                                          const std::string& separator) {
  std::vector<std::string> arguments =
      Joined(settings, {"--particle", particle, "--mode", mode, "--voltage", voltage, "--field", field});
  if (phase != DesignStartPhase) arguments.insert(arguments.end(), {"--phase", phase});
  if (csv) arguments.push_back("--csv");
  const Outcome run = RunCli(arguments, environment);
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  const std::string& end = lines.back();
  const std::size_t steps = end.find("steps=") + 6;
  const std::size_t comma = end.find(',', steps);
  const bool edge = end.find(", total_time_us=") != std::string::npos;
  std::string lastTransits, lastEnergy, peakEnergy, peakTransits;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> cells = csv ? Fields(lines[i], ',') : Cells(lines[i]);
    lastTransits = cells[1];
    lastEnergy = cells[6];
    if (peakEnergy.empty() || ShownNumber(lastEnergy, separator) > ShownNumber(peakEnergy, separator)) {
      peakEnergy = lastEnergy;
      peakTransits = lastTransits;
    }
  }
  auto shown = [&separator](std::string text) {
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
  };
  return {mode,
          particle,
          voltage,
          shown(field),
          edge ? "edge" : "limit",
          end.substr(steps, comma - steps),
          lastTransits,
          lastEnergy,
          peakEnergy,
          peakTransits,
          edge ? end.substr(end.find('=', comma) + 1) : "",
          shown(phase)};
}

// Each row of a sweep is the run alone at its point: at the edge, stopped by
// the step limit, with the peak before the end (constant frequency at 2 T),
// without any gap exit (0 kV), at the start phases of a phase sweep, and
// with one start phase given to every point, and at the points of grids,
// for each particle and in every mode, as CSV and as the German table.
TEST(Sweep, EachRowIsTheRunAloneAtItsPoint) {
  const struct {
    const char* Particle;
    const char* Mode;
    std::vector<std::string> Sweeps;
    std::vector<std::string> Settings;  // the other settings, with the limit
    std::vector<std::string> Environment;
    bool Csv;
  } cases[] = {
      {"proton", "both", {"voltage=1900:2000:100"}, {"--field", "1.5"}, {"LC_ALL=C"}, true},
      {"proton", "constant", {"field=2:2.5:0.5"}, {"--voltage", "2000", "--max-steps", "1200000"}, {"LC_ALL=C"}, true},
      {"deuteron",
       "synchronous",
       {"field=1.45:1.55:0.05"},
       {"--voltage", "2000", "--max-steps", "400000"},
       {"LANG=de_DE.UTF-8"},
       false},
      {"alpha", "both", {"voltage=0:2000:1000"}, {"--field", "1.5", "--max-steps", "300000"}, {"LC_ALL=C"}, true},
      {"proton", "all", {"phase=-180:90:90"}, {"--voltage", "2000"}, {"LC_ALL=C"}, true},
      {"proton", "isochronous", {"phase=45.25:46.25:1"}, {"--voltage", "1800"}, {"LANG=de_DE.UTF-8"}, false},
      {"alpha", "synchronous", {"voltage=1800:2000:200"}, {"--phase", "-37.5"}, {"LC_ALL=C"}, true},
      // Grids: the field given first still steps inside the voltage.
      {"proton", "both", {"field=1.45:1.5:0.05", "voltage=1900:2000:100"}, {}, {"LC_ALL=C"}, true},
      {"deuteron",
       "isochronous",
       {"phase=-90:0:90", "field=1.4:1.5:0.1"},
       {"--voltage", "2000"},
       {"LANG=de_DE.UTF-8"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Particle) + " " + c.Mode + " " + c.Sweeps.front());
    const std::string separator = c.Csv ? "." : ",";
    std::vector<std::string> arguments =
        Joined(c.Settings, {"--particle", c.Particle, "--mode", c.Mode, "--jobs", "2"});
    for (const std::string& sweep : c.Sweeps) arguments.insert(arguments.end(), {"--sweep", sweep});
    if (c.Csv) arguments.push_back("--csv");
    const Outcome sweep = RunCli(arguments, c.Environment);
    ASSERT_EQ(sweep.Status, 0) << sweep.Err;
    EXPECT_EQ(sweep.Err, "");
    const std::vector<std::string> lines = Lines(sweep.Out);
    ASSERT_GE(lines.size(), 3u);
    if (c.Csv) {
      EXPECT_EQ(lines[0], SweepHeader);
    } else {
      EXPECT_EQ(Cells(lines[0]), Fields(SweepHeader, ','));
    }
    // The settings of a sweep are those the sweep leaves as they are,
    // except for the limit; its default holds for these points.
    std::vector<std::string> settings = c.Settings;
    if (std::find(settings.begin(), settings.end(), "--max-steps") == settings.end()) {
      settings.insert(settings.end(), {"--max-steps", "20000000"});
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> row = c.Csv ? Fields(lines[i] + ",", ',') : AlignedCells(lines[i], lines[0]);
      ASSERT_EQ(row.size(), 12u) << lines[i];
      // Aligned: every row as long as the header (the separator is one byte).
      if (!c.Csv) {
        EXPECT_EQ(lines[i].size(), lines[0].size()) << lines[i];
      }
      std::string field = row[3], phase = row[11];
      std::replace(field.begin(), field.end(), ',', '.');
      std::replace(phase.begin(), phase.end(), ',', '.');
      EXPECT_EQ(row,
                RowOfTheRunAlone(settings, row[0], c.Particle, row[2], field, phase, c.Environment, c.Csv, separator));
    }
  }
}

// The runs of a sweep and their order: by mode, constant first, then by the
// swept setting, which steps in exact hundredths of a tesla; TO is a point
// when the steps land on it; a shard holds every N-th point from the K-th.
// A grid goes by mode, then voltage, then field, then start phase, in
// whichever order its sweeps are given, and its shards take every N-th
// point of the grid.
TEST(Sweep, PointsAreTheRangeInOrder) {
  const struct {
    std::vector<std::string> Arguments;
    std::vector<std::string> Points;  // mode, voltage, field of each row
  } cases[] = {
      {{"--sweep", "voltage=100:350:100"}, {"constant 100 1.50", "constant 200 1.50", "constant 300 1.50"}},
      {{"--sweep=field=0.5:0.7:0.1", "--voltage", "700"},
       {"constant 700 0.50", "constant 700 0.60", "constant 700 0.70"}},
      {{"--sweep", "field=0,07:0,1:0,01", "--mode", "synchronous"},
       {"synchronous 800 0.07", "synchronous 800 0.08", "synchronous 800 0.09", "synchronous 800 0.10"}},
      {{"--sweep", "field=2.99:3:0.02"}, {"constant 800 2.99"}},
      {{"--sweep", "voltage=2000:2000:5", "--mode", "both"}, {"constant 2000 1.50", "synchronous 2000 1.50"}},
      {{"--sweep", "voltage=100:1000:100", "--shard", "2/3", "--mode", "both"},
       {"constant 200 1.50", "constant 500 1.50", "constant 800 1.50", "synchronous 200 1.50", "synchronous 500 1.50",
        "synchronous 800 1.50"}},
      {{"--sweep", "voltage=100:200:100", "--shard", "3/3"}, {}},
      {{"--sweep", "field=1:1.1:0.1", "--sweep", "voltage=100:200:100", "--mode", "both"},
       {"constant 100 1.00", "constant 100 1.10", "constant 200 1.00", "constant 200 1.10", "synchronous 100 1.00",
        "synchronous 100 1.10", "synchronous 200 1.00", "synchronous 200 1.10"}},
      {{"--sweep", "phase=-10:10:20", "--sweep", "field=1:1.1:0.1"},
       {"constant 800 1.00 -10.00", "constant 800 1.00 10.00", "constant 800 1.10 -10.00", "constant 800 1.10 10.00"}},
      {{"--sweep", "voltage=100:300:100", "--sweep", "field=1:1.1:0.1", "--shard", "2/4", "--mode", "both"},
       {"constant 100 1.10", "constant 300 1.10", "synchronous 100 1.10", "synchronous 300 1.10"}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.Arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    const Outcome outcome = RunCli(Joined(c.Arguments, {"--csv", "--max-steps", "1"}));
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    std::vector<std::string> lines = Lines(outcome.Out);
    // A shard's rows follow its plan line, which --plan prints alone.
    if (std::find(c.Arguments.begin(), c.Arguments.end(), "--shard") != c.Arguments.end()) {
      ASSERT_GE(lines.size(), 1u);
      EXPECT_EQ(lines[0] + "\n", RunCli(Joined(c.Arguments, {"--csv", "--max-steps", "1", "--plan"})).Out);
      lines.erase(lines.begin());
    }
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], SweepHeader);
    std::vector<std::string> points;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> cells = Fields(lines[i], ',');
      ASSERT_GE(cells.size(), 6u) << lines[i];
      ASSERT_EQ(cells.size(), 12u) << lines[i];
      points.push_back(cells[0] + " " + cells[2] + " " + cells[3] +
                       (cells[11] == DesignStartPhase ? "" : " " + cells[11]));
      EXPECT_EQ(cells[4], "limit");
      EXPECT_EQ(cells[5], "1");
    }
    EXPECT_EQ(points, c.Points);
  }
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// A grid whose runs differ in length (at 0 T the ion flies straight out,
// the others run to the limit), in the four modes: 48 runs.
const std::vector<std::string> GridSweep{
    "--sweep", "field=0:3:0.6", "--sweep", "voltage=1000:2000:1000", "--mode", "all", "--max-steps", "300000", "--csv"};

// Its shards' outputs in `folder`, teil-K.csv: four of twelve grid points.
constexpr int Shards = 4;
std::vector<std::string> WriteShards(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (int k = 1; k <= Shards; ++k) {
    const std::string shard = std::to_string(k) + "/" + std::to_string(Shards);
    const Outcome part = RunCli(Joined(GridSweep, {"--shard", shard}));
    EXPECT_EQ(part.Status, 0) << part.Err;
    names.push_back(folder.Path / ("teil-" + std::to_string(k) + ".csv"));
    WriteFile(names.back(), part.Out);
  }
  return names;
}

// Runs that finish out of order on several threads give the output of one
// job; the shards' outputs merged, given in any order, give it byte for
// byte, and the merge's picture is the sweep's.
TEST(Sweep, OutputIsTheSameForAnyJobsAndForShardsMerged) {
  const ScratchFolder folder;
  const std::string wholePicture = folder.Path / "ganz.png";
  const Outcome whole = RunCli(Joined(GridSweep, {"--jobs", "1", "--plot", wholePicture}));
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  ASSERT_EQ(Lines(whole.Out).size(), 49u);
  for (const char* jobs : {"2", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    const Outcome outcome = RunCli(Joined(GridSweep, {"--jobs", jobs}));
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out, whole.Out);
  }

  std::vector<std::string> shards = WriteShards(folder);
  std::reverse(shards.begin(), shards.end());
  const std::string mergedPicture = folder.Path / "gemischt.png";
  std::vector<std::string> merge{"--merge"};
  merge.insert(merge.end(), shards.begin(), shards.end());
  const Outcome merged = RunCli(Joined(Joined(merge, GridSweep), {"--plot", mergedPicture}));
  EXPECT_EQ(merged.Status, 0) << merged.Err;
  EXPECT_EQ(merged.Err, "");
  EXPECT_EQ(merged.Out, whole.Out);
  EXPECT_EQ(ReadFile(mergedPicture), ReadFile(wholePicture));

  // One setting swept, sharded and merged, is the sweep too.
  const std::vector<std::string> line{"--sweep", "voltage=0:2000:500", "--max-steps", "300000", "--csv"};
  std::vector<std::string> lineMerge{"--merge"};
  for (const char* shard : {"1/2", "2/2"}) {
    lineMerge.push_back(folder.Path / ("linie-" + std::string(1, shard[0]) + ".csv"));
    WriteFile(lineMerge.back(), RunCli(Joined(line, {"--shard", shard})).Out);
  }
  const Outcome lineMerged = RunCli(Joined(lineMerge, line));
  EXPECT_EQ(lineMerged.Status, 0) << lineMerged.Err;
  EXPECT_EQ(lineMerged.Out, RunCli(line).Out);
}

// A merge that lacks points, holds one twice or a row of another sweep
// exits 1 and writes nothing, and each line on standard error names the
// file or shard and the first point concerned.
TEST(Sweep, MergeRefusesWhatIsNotTheWholeSweep) {
  const ScratchFolder folder;
  const std::vector<std::string> shards = WriteShards(folder);
  const std::string second = ReadFile(shards[1]);
  const std::vector<std::string> secondLines = Lines(second);
  auto written = [&folder](const std::string& name, const std::string& text) {
    WriteFile(folder.Path / name, text);
    return std::string(folder.Path / name);
  };
  // A shard killed inside a row, and one killed after its first two rows.
  const std::string cut = written("abgebrochen.csv", second.substr(0, second.size() - 20));
  // Its plan line and header, then these of its rows.
  auto rowsOfSecond = [&secondLines](std::initializer_list<std::size_t> rows) {
    std::string text = secondLines[0] + "\n" + secondLines[1] + "\n";
    for (const std::size_t row : rows) text += secondLines[1 + row] + "\n";
    return text;
  };
  const std::string shortened = written("kurz.csv", rowsOfSecond({1, 2}));
  // A row of the same point for a deuteron, two rows swapped, and a table's
  // header.
  const std::string deuteronRow = Lines(RunCli(Joined(GridSweep, {"--shard", "2/4", "--particle", "deuteron"})).Out)[2];
  const std::string foreign = written("deuteronen.csv", secondLines[0] + "\n" + secondLines[1] + "\n" + deuteronRow +
                                                            "\n" + second.substr(second.find(secondLines[3])));
  const std::string swapped = written("vertauscht.csv", rowsOfSecond({2, 1}));
  const std::string table = written("tabelle.csv", RunCli({"--sweep", "voltage=1000:2000:1000"}).Out);
  const std::string missing = folder.Path / "fehlt.csv";

  const struct {
    std::vector<std::string> Files;
    std::vector<std::string> Named;  // what standard error must name
  } cases[] = {
      {{shards[0], shards[2], shards[3]},
       {"12 of the 12 points of shard 2/4 are in no file, the first constant 1000 kV 0.60 T -11.46°"}},
      {{shards[0], cut, shards[2], shards[3]},
       {cut + ":14 is cut off before its line's end",
        "1 of the 12 points of shard 2/4 are in no file, the first modulated 2000 kV 1.80 T -11.46°; " + cut +
            " holds shard 2/4 and ends after 11 rows"}},
      {{shards[0], shortened, shards[2], shards[3]},
       {"10 of the 12 points of shard 2/4 are in no file, the first constant 2000 kV 1.80 T -11.46°; " + shortened +
        " holds shard 2/4 and ends after 2 rows"}},
      {{shards[0], shards[1], shards[2], shards[3], shards[1]},
       {"constant 1000 kV 0.60 T -11.46° stands twice, the second time at " + shards[1] + ":3",
        "12 points in all stand more than once"}},
      {{shards[0], foreign, shards[2], shards[3]},
       {foreign + ":3 is no point of this sweep: constant,deuteron,1000,0.60,",
        "1 of the 12 points of shard 2/4 are in no file, the first constant 1000 kV 0.60 T -11.46°"}},
      {{shards[0], swapped, shards[2], shards[3]},
       {swapped + ":4 comes before a row it follows in the sweep: constant 1000 kV 0.60 T -11.46°"}},
      {{table, shards[0]}, {table + ":1 is no shard of this sweep: its first line is no plan line of a shard ('"}},
      {{shards[0], shards[1], shards[2], missing}, {missing + ": No such file or directory"}},
  };
  const std::string picture = folder.Path / "karte.png";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Named.front().substr(c.Named.front().rfind('/') + 1));
    std::vector<std::string> arguments{"--merge"};
    arguments.insert(arguments.end(), c.Files.begin(), c.Files.end());
    const Outcome merged = RunCli(Joined(Joined(arguments, GridSweep), {"--plot", picture}));
    EXPECT_EQ(merged.Status, 1);
    EXPECT_EQ(merged.Out, "");
    EXPECT_FALSE(std::filesystem::exists(picture));
    for (const std::string& named : c.Named) {
      EXPECT_NE(merged.Err.find("cannot merge: " + named), std::string::npos) << merged.Err;
    }
  }
}

// A shard's row with one cell changed.
std::string WithCell(const std::string& row, std::size_t column, const std::string& cell) {
  std::vector<std::string> cells = Fields(row, ',');
  if (row.ends_with(',')) cells.emplace_back();
  cells.at(column) = cell;
  std::string changed;
  for (const std::string& c : cells) changed += (changed.empty() ? "" : ",") + c;
  return changed;
}

// Every cell of every row is checked before anything is written: a cell
// that is not what the runner writes there, even where only the picture
// would read it, exits 1 naming the file, line and column, with its text
// escaped, and writes neither rows nor picture.
TEST(Sweep, MergeChecksEveryCellBeforeWritingAnything) {
  const ScratchFolder folder;
  const std::vector<std::string> shards = WriteShards(folder);
  // Line 3 of shard 1/4 is a run at 0 T that reaches the edge, line 3 of
  // shard 2/4 one that the limit of 300000 steps stops.
  const std::string header = Lines(ReadFile(shards[1]))[1];
  const struct {
    std::size_t Shard;  // from 0
    std::size_t Column;
    std::string Cell, Shown, Expected;
  } cases[] = {
      {1, 5, "abc", "abc", "a whole number of steps from 0 to the step limit 300000"},
      {1, 5, "12345678901234567890", "12345678901234567890", "a whole number of steps from 0 to the step limit"},
      {1, 5, "-300000", "-300000", "a whole number of steps"},
      {1, 5, "299999", "299999", "the step limit 300000 in a row whose run the limit stopped"},
      {1, 7, "1e309", "1e309", "an energy in MeV with 2 decimals"},
      {1, 8, "1e-400", "1e-400", "an energy in MeV with 2 decimals"},
      {1, 7, "-inf", "-inf", "an energy in MeV with 2 decimals"},
      {1, 7, "2.490", "2.490", "an energy in MeV with 2 decimals"},
      {1, 8, "-0.00", "-0.00", "an energy in MeV with 2 decimals"},
      {1, 7, "", "", "an energy in MeV with 2 decimals"},
      {1, 6, "2", "2", "gap transits 0.5, 1.5, ... below the row's steps"},
      {1, 9, "300000.5", "300000.5", "gap transits 0.5, 1.5, ... below the row's steps"},
      {1, 10, "1.00", "1.00", "empty, as the run did not reach the edge"},
      {1, 4, "zzz", "zzz", "edge, limit or fault"},
      {1, 4, "\x1b]0;owned\x07", "\\x1b]0;owned\\x07", "edge, limit or fault"},
      {0, 10, "", "", "a time in microseconds with 2 decimals"},
  };
  const std::string picture = folder.Path / "karte.png";
  for (const auto& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.Column) + " '" + c.Shown + "'");
    std::vector<std::string> lines = Lines(ReadFile(shards[c.Shard]));
    lines.at(2) = WithCell(lines.at(2), c.Column, c.Cell);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const std::string bad = folder.Path / "falsch.csv";
    WriteFile(bad, text);
    std::vector<std::string> files = shards;
    files[c.Shard] = bad;
    std::vector<std::string> arguments{"--merge"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const Outcome merged = RunCli(Joined(Joined(arguments, GridSweep), {"--plot", picture}));
    EXPECT_EQ(merged.Status, 1);
    EXPECT_EQ(merged.Out, "");
    EXPECT_FALSE(std::filesystem::exists(picture));
    const std::string named = Fields(header, ',').at(c.Column);
    EXPECT_NE(merged.Err.find("cannot merge: " + bad + ":3, column " + std::to_string(c.Column + 1) + " (" + named +
                              "): '" + c.Shown + "' where the runner writes " + c.Expected),
              std::string::npos)
        << merged.Err;
    EXPECT_EQ(merged.Err.find('\x1b'), std::string::npos) << "a control character reached the terminal";
  }
}

// A shard begins with the line that --plan prints. A merge refuses the
// shards of another sweep, naming the difference: another step limit, the
// start phase given as -11.46 where the sweep keeps the window's -0.2 rad
// (both print -11.46 in the rows) and the other way round, another
// particle, machine, range, setting, or runner version, a shard made before
// shards named their plan, and a plan line without its shard.
TEST(Sweep, MergeRefusesTheShardsOfAnotherPlan) {
  const std::vector<std::string> sweep{"--sweep", "voltage=500:1500:1000", "--max-steps", "1000", "--csv"};
  const ScratchFolder folder;
  auto shardOf = [&](const std::vector<std::string>& options, const std::string& shard, const std::string& name) {
    const Outcome made = RunCli(Joined(options, {"--shard", shard}));
    EXPECT_EQ(made.Status, 0) << made.Err;
    const Outcome plan = RunCli(Joined(options, {"--shard", shard, "--plan"}));
    EXPECT_EQ(plan.Status, 0) << plan.Err;
    EXPECT_EQ(Lines(made.Out).at(0) + "\n", plan.Out);
    WriteFile(folder.Path / name, made.Out);
    return std::string(folder.Path / name);
  };
  const std::string first = shardOf(sweep, "1/2", "teil-1.csv");
  const std::string second = shardOf(sweep, "2/2", "teil-2.csv");
  const std::string secondText = ReadFile(second);
  auto written = [&folder](const std::string& name, const std::string& text) {
    WriteFile(folder.Path / name, text);
    return std::string(folder.Path / name);
  };
  const std::string version = "version=" SYNCHROSPIRALOR_VERSION;
  std::string older = secondText;
  older.replace(older.find(version), version.size(), "version=0.9");
  const std::string unnamed =
      secondText.substr(0, secondText.find(" shard=")) + secondText.substr(secondText.find('\n'));

  const std::vector<std::string> phase{"--phase", "-11.46"};
  const struct {
    std::string Second;                  // the second shard's file
    std::vector<std::string> MergeMore;  // options the merge adds to the sweep's
    std::string Named;
  } cases[] = {
      {shardOf(Joined(sweep, {"--max-steps", "2000"}), "2/2", "schritte.csv"),
       {},
       ":1 is no shard of this sweep: its plan has max-steps=2000 where this merge has max-steps=1000"},
      {shardOf(Joined(sweep, phase), "2/2", "phase.csv"),
       {},
       ":1 is no shard of this sweep: its plan has phase=-11.46 where this merge has phase=default"},
      {second, phase, ":1 is no shard of this sweep: its plan has phase=default where this merge has phase=-11.46"},
      {shardOf(Joined(sweep, {"--particle", "alpha"}), "2/2", "alpha.csv"),
       {},
       "its plan has particle=alpha where this merge has particle=proton"},
      {shardOf(Joined(sweep, {"--mode", "synchronous"}), "2/2", "modus.csv"),
       {},
       "its plan has modes=synchronous where this merge has modes=constant"},
      {shardOf(Joined(sweep, {"--field", "1.6"}), "2/2", "feld.csv"),
       {},
       "its plan has field=1.60 where this merge has field=1.50"},
      {shardOf({"--sweep", "voltage=0:2000:1000", "--max-steps", "1000", "--csv"}, "2/2", "bereich.csv"),
       {},
       "its plan has voltage=0:2000:1000 where this merge has voltage=500:1500:1000"},
      {written("alt.csv", older), {}, "its plan has version=0.9 where this merge has " + version},
      {written("vorher.csv", secondText.substr(secondText.find('\n') + 1)),
       {},
       " begins with the sweep's CSV header, not with the plan line of a shard: made before shards named their plan"},
      {written("ohne-teil.csv", unnamed), {}, ":1 is no shard of this sweep: its plan line ends in 'max-steps=1000'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Named);
    const Outcome merged = RunCli(Joined(Joined({"--merge", first, c.Second}, sweep), c.MergeMore));
    EXPECT_EQ(merged.Status, 1);
    EXPECT_EQ(merged.Out, "");
    EXPECT_NE(merged.Err.find("cannot merge: " + c.Second), std::string::npos) << merged.Err;
    EXPECT_NE(merged.Err.find(c.Named), std::string::npos) << merged.Err;
  }
  // The shards of one plan merge, its range written with another TO that
  // ends on the same points too.
  for (const char* range : {"voltage=500:1500:1000", "voltage=500:2000:1000"}) {
    SCOPED_TRACE(range);
    const Outcome merged = RunCli({"--merge", first, second, "--sweep", range, "--max-steps", "1000", "--csv"});
    EXPECT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Out, RunCli(sweep).Out);
  }
}

// A sweep of the synchronous phase adds its column after the others, as
// CSV and as the German table, alone and in a grid beside the voltage in
// every mode; each row is the run alone at its point with that synchronous
// phase, which changes the modulated machine's runs and no other's.
TEST(Sweep, ASweepOfTheSynchronousPhaseAddsItsColumn) {
  const struct {
    std::vector<std::string> Arguments;
    std::string MaxSteps;
    std::vector<std::string> Environment;
    bool Csv;
    std::vector<std::string> Points;  // mode, voltage and synchronous phase of each row
  } cases[] = {
      {{"--sweep", "synchronous-phase=20:40:20", "--mode", "modulated", "--voltage", "2000"},
       "20000000",
       {"LC_ALL=C"},
       true,
       {"modulated 2000 20.00", "modulated 2000 40.00"}},
      {{"--sweep", "synchronous-phase=25.5:26.5:1", "--mode", "modulated", "--voltage", "1500"},
       "20000000",
       {"LANG=de_DE.UTF-8"},
       false,
       {"modulated 1500 25,50", "modulated 1500 26,50"}},
      {{"--sweep", "synchronous-phase=30:60:30", "--sweep", "voltage=1000:2000:1000", "--mode", "all"},
       "400000",
       {"LC_ALL=C"},
       true,
       {"constant 1000 30.00", "constant 1000 60.00", "constant 2000 30.00", "constant 2000 60.00",
        "synchronous 1000 30.00", "synchronous 1000 60.00", "synchronous 2000 30.00", "synchronous 2000 60.00",
        "isochronous 1000 30.00", "isochronous 1000 60.00", "isochronous 2000 30.00", "isochronous 2000 60.00",
        "modulated 1000 30.00", "modulated 1000 60.00", "modulated 2000 30.00", "modulated 2000 60.00"}},
  };
  const std::string header = std::string(SweepHeader) + ",synchronous_phase_deg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.front() + " " + c.Arguments[1]);
    const std::string separator = c.Csv ? "." : ",";
    std::vector<std::string> arguments = Joined(c.Arguments, {"--max-steps", c.MaxSteps, "--jobs", "2"});
    if (c.Csv) arguments.push_back("--csv");
    const Outcome sweep = RunCli(arguments, c.Environment);
    ASSERT_EQ(sweep.Status, 0) << sweep.Err;
    const std::vector<std::string> lines = Lines(sweep.Out);
    ASSERT_EQ(lines.size(), c.Points.size() + 1);
    EXPECT_EQ(c.Csv ? Fields(lines[0], ',') : Cells(lines[0]), Fields(header, ','));
    std::vector<std::string> points;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> row = c.Csv ? Fields(lines[i] + ",", ',') : AlignedCells(lines[i], lines[0]);
      ASSERT_EQ(row.size(), 13u) << lines[i];
      if (!c.Csv) {
        EXPECT_EQ(lines[i].size(), lines[0].size()) << lines[i];
      }
      const std::string synchronous = row.back();
      points.push_back(row[0] + " " + row[2] + " " + synchronous);
      row.pop_back();
      std::string field = row[3], alone = synchronous;
      std::replace(field.begin(), field.end(), ',', '.');
      std::replace(alone.begin(), alone.end(), ',', '.');
      const std::vector<std::string> settings{"--synchronous-phase", alone, "--max-steps", c.MaxSteps};
      EXPECT_EQ(row, RowOfTheRunAlone(settings, row[0], "proton", row[2], field, DesignStartPhase, c.Environment, c.Csv,
                                      separator));
    }
    EXPECT_EQ(points, c.Points);
  }
}

// The plan line carries the synchronous phase where the modulated machine
// runs, so that a merge refuses the shards of another synchronous phase,
// given or swept, and merges those of its own into the whole sweep's rows,
// its column with them. Where no machine of the sweep sweeps the frequency,
// the synchronous phase changes no run and shards of any merge.
TEST(Sweep, MergeTellsTheSynchronousPhasesApart) {
  const std::vector<std::string> modulated{
      "--sweep", "voltage=500:1500:1000", "--mode", "modulated", "--max-steps", "1000", "--csv"};
  const std::vector<std::string> swept{"--sweep",     "synchronous-phase=10:30:10",
                                       "--sweep",     "voltage=500:1500:1000",
                                       "--mode",      "all",
                                       "--max-steps", "1000",
                                       "--csv"};
  const std::vector<std::string> constant{"--sweep", "voltage=500:1500:1000", "--max-steps", "1000", "--csv"};
  const std::vector<std::string> other{"--synchronous-phase", "40"};
  const ScratchFolder folder;
  int files = 0;
  auto shardOf = [&](const std::vector<std::string>& options, const std::string& shard) {
    const Outcome made = RunCli(Joined(options, {"--shard", shard}));
    EXPECT_EQ(made.Status, 0) << made.Err;
    const std::string name = folder.Path / ("teil-" + std::to_string(++files) + ".csv");
    WriteFile(name, made.Out);
    return name;
  };
  const struct {
    std::vector<std::string> First, Second;  // the options of the two shards
    std::vector<std::string> Merge;          // the merge's, beside the files
    std::string Refused;                     // why the second is refused; empty where the shards merge
  } cases[] = {
      {modulated, Joined(modulated, other), modulated,
       "its plan has synchronous-phase=40.00 where this merge has synchronous-phase=30.00"},
      {Joined(modulated, other), modulated, Joined(modulated, other),
       "its plan has synchronous-phase=30.00 where this merge has synchronous-phase=40.00"},
      {swept,
       {"--sweep", "synchronous-phase=10:20:10", "--sweep", "voltage=500:1500:1000", "--mode", "all", "--max-steps",
        "1000", "--csv"},
       swept,
       "its plan has synchronous-phase=10.00:20.00:10.00 where this merge has synchronous-phase=10.00:30.00:10.00"},
      {Joined(modulated, other), Joined(modulated, other), Joined(modulated, other), ""},
      {swept, swept, swept, ""},
      {constant, Joined(constant, other), constant, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Refused);
    const std::string first = shardOf(c.First, "1/2");
    const std::string second = shardOf(c.Second, "2/2");
    const Outcome merged = RunCli(Joined({"--merge", first, second}, c.Merge));
    if (!c.Refused.empty()) {
      EXPECT_EQ(merged.Status, 1);
      EXPECT_EQ(merged.Out, "");
      EXPECT_NE(merged.Err.find("cannot merge: " + second + ":1 is no shard of this sweep: " + c.Refused),
                std::string::npos)
          << merged.Err;
      continue;
    }
    EXPECT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Out, RunCli(c.Merge).Out);
  }
}

// Each shard is read once and closed before the next: 1,100 shards merge
// under the usual limit of 1,024 open files, a FIFO reads as a file does
// (a second reading would wait for a writer that has gone), the same FIFO
// named twice is refused, and a line longer than the stated bound of 1,024
// bytes is refused, also where a file has no line ends at all.
TEST(Sweep, MergeReadsEachShardOnce) {
  const ScratchFolder folder;
  {
    SCOPED_TRACE("1,100 shards");
    const std::vector<std::string> sweep{"--sweep", "voltage=0:2000:1", "--max-steps", "1", "--csv"};
    const Outcome whole = RunCli(sweep);
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    const std::vector<std::string> rows = Lines(whole.Out);
    const std::string plan = RunCli(Joined(sweep, {"--shard", "1/1100", "--plan"})).Out;
    ASSERT_TRUE(plan.ends_with(" shard=1/1100\n")) << plan;
    // Shard K of 1100 is the plan line with its K, the header and the rows
    // of every 1100th point from the K-th, as the runner writes it.
    std::vector<std::string> merge{"--merge"};
    for (std::size_t k = 1; k <= 1100; ++k) {
      std::string text = plan.substr(0, plan.rfind('=') + 1) + std::to_string(k) + "/1100\n" + rows[0] + "\n";
      for (std::size_t row = k; row < rows.size(); row += 1100) text += rows[row] + "\n";
      merge.push_back(folder.Path / ("teil-" + std::to_string(k) + ".csv"));
      WriteFile(merge.back(), text);
    }
    const Outcome merged = RunCli(Joined(merge, sweep), {"LC_ALL=C"}, [] {
      rlimit files{};
      getrlimit(RLIMIT_NOFILE, &files);
      files.rlim_cur = 1024;
      if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(126);
    });
    EXPECT_EQ(merged.Status, 0) << merged.Err.substr(0, 2000);
    EXPECT_EQ(merged.Out, whole.Out);
  }

  const std::vector<std::string> shards = WriteShards(folder);
  const std::string whole = RunCli(GridSweep).Out;
  const std::string fifo = folder.Path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string longLine = folder.Path / "lang.csv";
  const std::string atBound = folder.Path / "grenze.csv";
  const std::vector<std::string> second = Lines(ReadFile(shards[1]));
  WriteFile(longLine, second[0] + "\n" + second[1] + "\n" + std::string(1025, '7') + "\n");
  WriteFile(atBound, second[0] + "\n" + second[1] + "\n" + std::string(1024, '7') + "\n");
  const struct {
    const char* Name;
    std::vector<std::string> Files;
    int Status;
    std::string Named;  // on standard error
  } cases[] = {
      {"a FIFO", {fifo, shards[1], shards[2], shards[3]}, 0, ""},
      {"a FIFO twice", {fifo, shards[1], fifo, shards[2], shards[3]}, 1, fifo + " is the pipe " + fifo + " again"},
      {"a long line",
       {shards[0], longLine, shards[2], shards[3]},
       1,
       longLine + ":3 is longer than 1024 bytes, longer than any the runner writes"},
      {"a line at the bound",
       {shards[0], atBound, shards[2], shards[3]},
       1,
       atBound + ":3 is no point of this sweep: 77777"},
      {"no line ends", {"/dev/zero", shards[1], shards[2], shards[3]}, 1, "/dev/zero:1 is longer than 1024 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool fed = c.Files.front() == fifo;
    std::thread writer;
    // One writer, which writes shard 1/4 once and goes.
    if (fed) {
      writer = std::thread([&] {
        const int into = open(fifo.c_str(), O_WRONLY);
        const std::string text = ReadFile(shards[0]);
        EXPECT_EQ(write(into, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(into);
      });
    }
    std::vector<std::string> arguments{"--merge"};
    arguments.insert(arguments.end(), c.Files.begin(), c.Files.end());
    RunningCli running(Joined(arguments, GridSweep));
    const std::optional<Outcome> merged = running.Finish(std::chrono::seconds(30));
    if (writer.joinable()) writer.join();
    ASSERT_TRUE(merged) << "the merge still ran after 30 s";
    EXPECT_EQ(merged->Status, c.Status) << merged->Err;
    EXPECT_EQ(merged->Out, c.Status == 0 ? whole : "");
    EXPECT_NE(merged->Err.find(c.Named), std::string::npos) << merged->Err;
  }
}

const BadCommandLine BadSweeps[] = {
    {{"--sweep"}, {"--sweep", "needs a value", "voltage=FROM:TO:STEP"}},
    {{"--sweep", "voltage"}, {"--sweep", "voltage=FROM:TO:STEP", "field=FROM:TO:STEP", "'voltage'"}},
    {{"--sweep", "speed=1:2:1"}, {"--sweep", "'speed=1:2:1'"}},
    {{"--sweep", "voltage=100:2000"}, {"--sweep", "'voltage=100:2000'"}},
    {{"--sweep", "voltage=100:2000:100:5"}, {"--sweep", "'voltage=100:2000:100:5'"}},
    {{"--sweep", "voltage=100::100"}, {"--sweep", "'voltage=100::100'"}},
    {{"--sweep", "voltage=2000:100:100"}, {"--sweep", "FROM not above TO", "'voltage=2000:100:100'"}},
    {{"--sweep", "voltage=100:2000:0"}, {"--sweep", "STEP above 0"}},
    {{"--sweep", "voltage=100:2001:100"}, {"--sweep", "0 to 2000"}},
    {{"--sweep", "voltage=-100:200:100"}, {"--sweep", "0 to 2000"}},
    {{"--sweep", "voltage=100.5:200:100"}, {"--sweep", "whole numbers"}},
    {{"--sweep", "field=0.5:3.01:0.1"}, {"--sweep", "from 0 to 3 in steps of 0.01"}},
    {{"--sweep", "field=0.5:3:0.005"}, {"--sweep", "steps of 0.01", "'field=0.5:3:0.005'"}},
    {{"--sweep", "field=0.5:3:-0.1"}, {"--sweep", "STEP above 0"}},
    {{"--sweep", "voltage=100:200:100", "--voltage", "800"}, {"--voltage", "--sweep"}},
    {{"--field=1.5", "--sweep", "field=1:2:0.5"}, {"--field", "--sweep"}},
    {{"--sweep", "voltage=100:200:100", "--pace", "500"}, {"--pace", "full pace"}},
    {{"--sweep", "phase="}, {"--sweep", "phase=FROM:TO:STEP", "'phase='"}},
    {{"--sweep", "phase=-180:180:0.01"}, {"--sweep", "at most 10000 points"}},
    {{"--phase", "181"}, {"--phase", "-180 to 180", "'181'"}},
    {{"--phase", "abc"}, {"--phase", "'abc'"}},
    {{"--phase", "1.234"}, {"--phase", "2 decimals", "'1.234'"}},
    {{"--sweep", "phase=0:90:45", "--phase", "30"}, {"--phase", "--sweep"}},
    {{"--sweep", "voltage=100:200:100", "--jobs", "0"}, {"--jobs", "1 to 1024", "'0'"}},
    {{"--sweep", "voltage=100:200:100", "--jobs", "two"}, {"--jobs", "'two'"}},
    {{"--sweep", "voltage=100:200:100", "--jobs", "1025"}, {"--jobs", "1 to 1024"}},
    {{"--sweep", "voltage=100:200:100", "--jobs"}, {"--jobs", "needs a value"}},
    {{"--sweep", "voltage=100:200:100", "--shard", "0/2"}, {"--shard", "1 <= K <= N", "'0/2'"}},
    {{"--sweep", "voltage=100:200:100", "--shard", "3/2"}, {"--shard", "'3/2'"}},
    {{"--sweep", "voltage=100:200:100", "--shard", "1/0"}, {"--shard", "'1/0'"}},
    {{"--sweep", "voltage=100:200:100", "--shard", "2"}, {"--shard", "K/N"}},
    {{"--sweep", "voltage=100:200:100", "--shard", "1/2/3"}, {"--shard", "'1/2/3'"}},
    {{"--sweep", "voltage=100:200:100", "--plot", "sweep.jpg"}, {"--plot", ".png, .pdf, .svg", "'sweep.jpg'"}},
    {{"--jobs", "2"}, {"--jobs", "needs --sweep"}},
    {{"--shard", "1/2", "--csv"}, {"--shard", "needs --sweep"}},
    {{"--sweep", "voltage=100:200:100", "--sweep", "voltage=300:400:100"}, {"--sweep", "voltage twice"}},
    {{"--merge", "teil-1.csv", "--csv"}, {"--merge", "needs the sweep's --sweep"}},
    {{"--merge", "teil-1.csv", "--sweep", "voltage=100:200:100", "--csv", "--jobs", "2"}, {"--jobs", "--merge"}},
    {{"--plan", "--csv"}, {"--plan", "needs --sweep"}},
    {{"--plan", "--merge", "teil-1.csv", "--sweep", "voltage=100:200:100", "--csv"}, {"--plan", "--merge"}},
    {{"--plan", "--sweep", "voltage=100:200:100", "--plot", "karte.png"}, {"--plan", "--plot"}},
};

TEST(Sweep, BadCommandLineIsOneLineOnStderrAndExitStatus2) {
  for (const BadCommandLine& bad : BadSweeps) ExpectUsageError(bad);
}

// On a terminal standard error shows the progress line, redrawn and erased
// at the end; the rows on standard output are those of a sweep without one.
TEST(Sweep, ProgressShowsOnlyOnATerminal) {
  // Twenty runs of up to 3.6 million steps: long enough for the line to be
  // drawn again with an estimate.
  const std::vector<std::string> sweep{"--sweep", "voltage=400:2000:400", "--mode", "all", "--csv"};
  const Outcome plain = RunCli(sweep);
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  EXPECT_EQ(plain.Err, "");

  int terminal = -1, side = -1;
  ASSERT_EQ(openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  std::string shown;
  std::atomic<bool> ended = false;
  std::thread reader([&] {
    for (bool last = false; !last;) {
      last = ended;
      pollfd arrival{terminal, POLLIN, 0};
      poll(&arrival, 1, 20);
      char buffer[4096];
      for (ssize_t read; (read = ::read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, read);
    }
  });
  const Outcome outcome = RunCli(sweep, {"LC_ALL=C"}, [side] { dup2(side, 2); });
  ended = true;
  reader.join();
  close(side);
  close(terminal);
  ASSERT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, plain.Out);
  EXPECT_NE(shown.find("sweep: 0 of 20 runs done"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" elapsed, about "), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\r\033[K")) << shown;
}

// A system that starts fewer threads than asked for, or none: the sweep runs
// on the threads that started, or on its own thread, says so in one line,
// and its rows are those of any other number of jobs. Each thread takes the
// stack size as its address space, so the limits below leave room for three
// threads of a quarter of a gigabyte, and for no thread of a gigabyte,
// beside a runner of well under 256 MB.
TEST(Sweep, ThreadsThatCannotStartLeaveTheRowsAsTheyAre) {
  const std::vector<std::string> sweep{"--sweep", "voltage=1000:2000:10", "--max-steps", "2000", "--csv"};
  const Outcome alone = RunCli(Joined(sweep, {"--jobs", "1"}));
  ASSERT_EQ(alone.Status, 0) << alone.Err;
  constexpr rlim_t MiB = 1024 * 1024;
  const struct {
    const char* Name;
    rlim_t Stack, AddressSpace;
    std::string Said;
  } cases[] = {
      {"three threads", 256 * MiB, 1024 * MiB, "only 3 of 100 threads for the runs could start ("},
      {"no thread", 1024 * MiB, 768 * MiB, "no thread for the runs could start ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Outcome outcome = RunCli(Joined(sweep, {"--jobs", "100"}), {"LC_ALL=C"}, [&c] {
      const rlimit stack{c.Stack, c.Stack}, space{c.AddressSpace, c.AddressSpace};
      if (setrlimit(RLIMIT_STACK, &stack) != 0 || setrlimit(RLIMIT_AS, &space) != 0) _exit(126);
    });
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, alone.Out);
    const std::vector<std::string> lines = Lines(outcome.Err);
    ASSERT_EQ(lines.size(), 1u) << outcome.Err;
    EXPECT_EQ(lines[0].rfind("synchrospiralor-cli: " + c.Said, 0), 0u) << lines[0];
  }
}

// Ctrl-C while runs are going: the runner ends by SIGINT within a second,
// the rows written before are those of the sweep, whole, and neither the
// picture nor a temporary file is left. The runner starts with SIGINT at
// its default, as in a terminal.
TEST(Sweep, InterruptStopsPromptlyAndKeepsTheRowsWritten) {
  constexpr std::size_t RowsBefore = 3;
  const std::vector<std::string> settings{"--max-steps", "300000", "--csv"};
  const ScratchFolder folder;
  RunningCli running(Joined(settings, {"--sweep", "voltage=1:2000:1", "--jobs", "2", "--plot", folder.Path / "s.png"}),
                     {"LC_ALL=C"}, [] { signal(SIGINT, SIG_DFL); });
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Lines(running.OutputSoFar()).size() < 1 + RowsBefore && std::chrono::steady_clock::now() < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(kill(running.Pid(), SIGINT), 0);
  const auto interrupted = std::chrono::steady_clock::now();
  const std::optional<Outcome> outcome = running.Finish(std::chrono::seconds(10));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - interrupted).count();
  ASSERT_TRUE(outcome) << "still running 10 s after SIGINT";
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(outcome->Signal, SIGINT);
  EXPECT_EQ(outcome->Err, "");
  const std::size_t rows = Lines(outcome->Out).size() - 1;
  ASSERT_GE(rows, RowsBefore);
  const Outcome first = RunCli(Joined(settings, {"--sweep", "voltage=1:" + std::to_string(rows) + ":1"}));
  EXPECT_EQ(outcome->Out, first.Out);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

}  // namespace
