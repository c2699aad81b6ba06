// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner as a user starts it: options, output, pictures, exit
// status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/palette.h"
#include "cli/plot/sweep_plot.h"
#include "pictures/plot_style.h"
#include "pictures/run_plot.h"
#include "report/worksheet_rows.h"
#include "simulation/frequency_modes.h"
#include "simulation/physical_constants.h"
#include "simulation/settings_table.h"
#include "tests/cli/cli_process.h"
#include "tests/simulation/recording_window.h"
#include "window/run_simulation.h"

namespace {

const char* const CsvHeader =
    "step,gap_transits,radius_m,speed_1e8_m_s,v_over_c,frequency_mhz,kinetic_energy_mev,time_us,rf_phase_deg,"
    "energy_gain_mev,revolution_frequency_mhz";
constexpr std::size_t ReadoutColumns = 7;  // the step and the window's readouts, before the added columns
constexpr std::size_t AllColumns = 11;

const BadCommandLine BadInputs[] = {
    {{"--colour", "red"}, {"--colour", "--particle", "--max-steps"}},
    {{"-x"}, {"'-x'", "--voltage"}},
    {{"--particle", "electron"}, {"--particle", "proton, deuteron or alpha", "'electron'"}},
    {{"--particle"}, {"--particle", "needs a value", "proton, deuteron or alpha"}},
    {{"--voltage", "2001"}, {"--voltage", "0 to 2000", "'2001'"}},
    {{"--voltage", "-1"}, {"--voltage", "0 to 2000"}},
    {{"--voltage", "800.5"}, {"--voltage", "whole number"}},
    {{"--voltage", "eight"}, {"--voltage", "0 to 2000", "'eight'"}},
    {{"--voltage=", "800"}, {"--voltage", "''"}},
    {{"--voltage", "--csv"}, {"--voltage", "needs a value"}},
    {{"--field", "3.01"}, {"--field", "0 to 3 in steps of 0.01", "'3.01'"}},
    {{"--field", "1.505"}, {"--field", "steps of 0.01", "'1.505'"}},
    {{"--field", "1e0"}, {"--field", "tesla"}},
    {{"--field"}, {"--field", "needs a value"}},
    {{"--mode", "fast"}, {"--mode", "constant, synchronous, isochronous, modulated, both or all", "'fast'"}},
    {{"--mode", "both"}, {"--mode both", "--plot FILE"}},
    {{"--mode", "all", "--csv"}, {"--mode all", "four runs", "--plot FILE"}},
    {{"--mode=both", "--csv", "--max-steps", "10"}, {"--mode both", "--plot FILE"}},
    {{"--plot"}, {"--plot", "needs a value", "PNG"}},
    {{"--plot", "--csv"}, {"--plot", "needs a value"}},
    {{"--plot="}, {"--plot", "''"}},
    {{"--plot", "run.gif"}, {"--plot", ".png, .pdf, .svg", "'run.gif'"}},
    {{"--plot", "run."}, {"--plot", ".png, .pdf, .svg", "'run.'"}},
    {{"--version=1"}, {"--version", "no value"}},
    {{"--pace", "1001"}, {"--pace", "0 to 1000"}},
    {{"--pace", "0x10"}, {"--pace", "0 to 1000"}},
    {{"--max-steps", "0"}, {"--max-steps", "1 to 2147483647"}},
    {{"--max-steps", "2147483648"}, {"--max-steps", "1 to 2147483647"}},
    {{"--max-steps", "many"}, {"--max-steps", "'many'"}},
    {{"--csv=yes"}, {"--csv", "no value"}},
    {{"--voltage", "800", "extra"}, {"'extra'"}},
};

TEST(Runner, BadInputIsOneLineOnStderrAndExitStatus2) {
  for (const BadCommandLine& bad : BadInputs) ExpectUsageError(bad);
}

TEST(Runner, VersionIsTheProjectsVersion) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--version"}, {"--csv", "--version", "--voltage", "500"}}) {
    const Outcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out, "synchrospiralor-cli " SYNCHROSPIRALOR_VERSION "\n");
  }
}

TEST(Runner, HelpGoesToStdout) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome outcome = RunCli({"--voltage", "500", option});
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out.rfind("Usage: synchrospiralor-cli", 0), 0u);
    for (const char* named : {"--particle", "--voltage", "--field", "--mode", "--pace", "--max-steps", "--csv",
                              "--plot", "--sweep", "--jobs", "--shard", "--version"}) {
      EXPECT_NE(outcome.Out.find(named), std::string::npos) << named;
    }
  }
}

// Accepted forms of the values: both separators and "=" for the field.
TEST(Runner, AcceptsTheSlidersGridInSeveralSpellings) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--field", "1.50"},
                                             {"--field=1,5"},
                                             {"--field", "0.07"},
                                             {"--field", "3"},
                                             {"--voltage=0"},
                                             {"--voltage", "2000"},
                                             {"--pace", "0"},
                                             {"--particle", "alpha", "--mode", "synchronous"}}) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--csv", "--max-steps", "10"});
    const Outcome outcome = RunCli(all);
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(Lines(outcome.Out).back(), "# end: steps=10, stopped");
  }
}

// The rows are the gap exits a run of the core on the same settings reports,
// with their readouts as shown and the steps done before their step.
// The core's run is started at `startPhase`; the rows' phase is then that of
// its voltage at each exit.
ProgramState ExpectRowsOfTheCore(const std::vector<std::vector<std::string>>& rows, const Settings& settings,
                                 const std::string& separator, std::int64_t steps,
                                 std::optional<std::int32_t> startPhase = std::nullopt) {
  ProgramState state;
  SelectSpecies(state, settings.Species);
  RecordingWindow window(settings, state, separator);
  RunSettings run = window.Limited(steps);
  run.StartPhase = startPhase;
  RunSimulation(state, window, run, window.Observed());
  EXPECT_EQ(rows.size(), window.Rows.size());
  for (std::size_t i = 0; i < std::min(rows.size(), window.Rows.size()); ++i) {
    const GapExitRow& r = window.Rows[i];
    EXPECT_GE(rows[i].size(), ReadoutColumns + 2) << "row " << i;
    if (rows[i].size() < ReadoutColumns + 2) continue;
    EXPECT_EQ(std::vector<std::string>(rows[i].begin(), rows[i].begin() + ReadoutColumns),
              (std::vector<std::string>{std::to_string(r.Step), r.GapCount, r.Radius, r.Speed, r.BetaValue, r.Frequency,
                                        r.Energy}))
        << "row " << i;
    const long double phase = GapExitPhaseDegrees(r.Values.VoltageAngle, r.Values.LeftSide);
    EXPECT_EQ(rows[i][ReadoutColumns + 1], std::string(GapExitPhaseText(phase, separator).View())) << "row " << i;
  }
  return state;
}

double ParseNumber(const std::string& text, const std::string& separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string::npos) return std::stod(text);
  return std::stod(text.substr(0, at) + "." + text.substr(at + separator.size()));
}

// The added columns of rows split into cells: the time with four decimals,
// the phase with one and within (-180, 180], the gain with three (empty in
// the first row, whose cells of an aligned table then lack it) and the
// revolution frequency with three, all with `separator`.
void ExpectAddedColumnFormats(const std::vector<std::vector<std::string>>& rows, const std::string& separator) {
  const std::string point = separator == "." ? "\\." : separator;
  const std::regex time("[0-9]+" + point + "[0-9]{4}");
  const std::regex phase("-?[0-9]{1,3}" + point + "[0-9]");
  const std::regex gain("-?[0-9]+" + point + "[0-9]{3}");
  const std::regex revolution("[0-9]+" + point + "[0-9]{3}");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::vector<std::string>& row = rows[i];
    const bool gainCell = row.size() == AllColumns;
    ASSERT_EQ(row.size(), i == 0 && !gainCell ? AllColumns - 1 : AllColumns);
    EXPECT_TRUE(std::regex_match(row[7], time)) << row[7];
    EXPECT_TRUE(std::regex_match(row[8], phase)) << row[8];
    const double degrees = ParseNumber(row[8], separator);
    EXPECT_GT(degrees, -180);
    EXPECT_LE(degrees, 180);
    if (i > 0) {
      EXPECT_TRUE(std::regex_match(row[9], gain)) << row[9];
    } else if (gainCell) {
      EXPECT_EQ(row[9], "");
    }
    EXPECT_TRUE(std::regex_match(row.back(), revolution)) << row.back();
  }
}

TEST(Runner, CsvHasHeaderRowsAndEndLineWithPoints) {
  const Outcome outcome = RunCli({"--csv", "--particle", "deuteron", "--voltage", "1200", "--field", "1.2", "--mode",
                                  "synchronous", "--max-steps", "600000"},
                                 {"LANG=de_DE.UTF-8"});
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  const std::vector<std::string> lines = Lines(outcome.Out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), CsvHeader);
  EXPECT_EQ(lines.back(), "# end: steps=600000, stopped");
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) rows.push_back(Fields(lines[i], ','));
  // The first row's energy gain is an empty field before the last.
  EXPECT_NE(lines[1].find(",,"), std::string::npos);
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), static_cast<long>(AllColumns - 1));
  ExpectAddedColumnFormats(rows, ".");
  Settings settings;
  settings.Species = Species::Deuteron;
  settings.VoltageKilovolts = 1200;
  settings.FieldHundredths = 120;
  settings.Mode = FrequencyMode::Synchronous;
  ExpectRowsOfTheCore(rows, settings, ".", 600000);
}

// --phase starts the voltage at another phase, in degrees: the rows are the
// core's at that phase, the rf_phase_deg column its voltage's. Without it
// the start is the design's -0.2 rad itself, not rounded through degrees:
// -11.46 degrees is another run, which ends elsewhere.
TEST(Runner, PhaseStartsTheVoltageThereAndTheDefaultIsTheDesigns) {
  Settings settings;
  settings.VoltageKilovolts = 2000;
  settings.Mode = FrequencyMode::Synchronous;
  const struct {
    std::vector<std::string> Phase;
    std::optional<std::int32_t> StartPhase;
  } cases[] = {
      {{}, std::nullopt},
      {{"--phase", "-11.46"}, -1146},
      {{"--phase=90"}, 9000},
      {{"--phase", "-180"}, -18000},
  };
  std::vector<long double> ends;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Phase));
    std::vector<std::string> arguments{"--csv", "--voltage", "2000", "--mode", "synchronous", "--max-steps", "500000"};
    arguments.insert(arguments.end(), c.Phase.begin(), c.Phase.end());
    const Outcome outcome = RunCli(arguments);
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const std::vector<std::string> lines = Lines(outcome.Out);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) rows.push_back(Fields(lines[i], ','));
    ASSERT_FALSE(rows.empty());
    ends.push_back(ExpectRowsOfTheCore(rows, settings, ".", 500000, c.StartPhase).Particle.X);
  }
  EXPECT_NE(ends[0], ends[1]);
}

// Without --csv the separator is the locale's, also where the C library has
// no German locale installed.
TEST(Runner, TableUsesTheLocalesDecimalSeparator) {
  const struct {
    std::vector<std::string> Environment;
    std::string Separator;
  } locales[] = {
      {{"LANG=de_DE.UTF-8"}, ","},
      {{"LC_NUMERIC=de_DE.UTF-8", "LANG=en_US.UTF-8"}, ","},
      {{"LC_ALL=C", "LANG=de_DE.UTF-8"}, "."},
      {{"LANG=en_GB.UTF-8"}, "."},
  };
  for (const auto& locale : locales) {
    SCOPED_TRACE(locale.Environment.front());
    const Outcome outcome = RunCli({"--max-steps", "250000"}, locale.Environment);
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const std::vector<std::string> lines = Lines(outcome.Out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Cells(lines.front()), Fields(CsvHeader, ','));
    EXPECT_EQ(lines.back(), "# end: steps=250000, stopped");
    // Aligned: every row as long as the header.
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), lines.front().size());
      rows.push_back(Cells(lines[i]));
    }
    ExpectAddedColumnFormats(rows, locale.Separator);
    ExpectRowsOfTheCore(rows, Settings{}, locale.Separator, 250000);
  }
}

// Whole runs at the start-up settings as CSV, one per mode, made once per
// test program and shared by the tests that read them.
const Outcome& FullCsvRun(const std::string& mode) {
  static std::map<std::string, Outcome> runs;
  auto found = runs.find(mode);
  if (found == runs.end()) found = runs.emplace(mode, RunCli({"--csv", "--mode", mode})).first;
  return found->second;
}

// The figures of every gap exit of a CSV run.
struct ExitFigures {
  long long Step = 0;
  double Transits = 0, Energy = 0, Time = 0, Phase = 0;
  std::optional<double> Gain;
};

std::vector<ExitFigures> Figures(const Outcome& run) {
  std::vector<ExitFigures> figures;
  const std::vector<std::string> lines = Lines(run.Out);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> cells = Fields(lines[i], ',');
    ExitFigures& f = figures.emplace_back();
    f.Step = std::stoll(cells[0]);
    f.Transits = std::stod(cells[1]);
    f.Energy = std::stod(cells[6]);
    f.Time = std::stod(cells[7]);
    f.Phase = std::stod(cells[8]);
    if (!cells[9].empty()) f.Gain = std::stod(cells[9]);
  }
  return figures;
}

// What every run must show: the gain is the difference of the rounded
// energies, up to their rounding; the ion gains energy where the phase says
// the voltage accelerates it out of the gap and loses it where it brakes
// (the transit takes a few degrees, so the band around 90 is left out); the
// time is that of the steps done, 4e-13 s each.
void ExpectColumnsAgree(const std::vector<ExitFigures>& figures) {
  ASSERT_GE(figures.size(), 2u);
  EXPECT_FALSE(figures[0].Gain);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    SCOPED_TRACE("gap transits " + std::to_string(figures[i].Transits));
    const ExitFigures& f = figures[i];
    EXPECT_NEAR(f.Time, f.Step * 4e-7, 0.000051);
    if (i == 0) continue;
    ASSERT_TRUE(f.Gain);
    EXPECT_NEAR(*f.Gain, f.Energy - figures[i - 1].Energy, 0.01 + 0.0005 + 1e-9);
    if (std::abs(f.Phase) < 85) {
      EXPECT_GT(*f.Gain, 0) << "phase " << f.Phase;
    }
    if (std::abs(f.Phase) > 95) {
      EXPECT_LT(*f.Gain, 0) << "phase " << f.Phase;
    }
  }
}

// A whole run at the start-up settings in synchronous mode: the end line
// holds the expected steps and total time.
TEST(Runner, FullRunEndsWithStepsAndTotalTime) {
  const Outcome& outcome = FullCsvRun("synchronous");
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const std::vector<std::string> lines = Lines(outcome.Out);
  ASSERT_GE(lines.size(), 3u);
  const std::string& end = lines.back();
  ASSERT_EQ(end.rfind("# end: steps=", 0), 0u) << end;
  const long long steps = std::stoll(end.substr(13));
  EXPECT_GE(steps, 1850000);
  EXPECT_LE(steps, 1870000);
  EXPECT_EQ(end.substr(end.find(',')), ", total_time_us=0.74");
  const std::vector<std::string> last = Fields(lines[lines.size() - 2], ',');
  ASSERT_EQ(last.size(), AllColumns);
  EXPECT_EQ(std::vector<std::string>(last.begin() + 1, last.begin() + ReadoutColumns),
            (std::vector<std::string>{"33.5", "0.501", "0.7000", "0.2335", "22.24", "26.67"}));
}

// At a constant frequency the heavier, relativistic ion comes later to the
// gap every turn: the phase slips through 90 degrees near the 36th exit,
// where the energy peaks near 21 MeV, and from then on the voltage brakes.
TEST(FullRun, ConstantFrequencyFallsOutOfStepWithTheVoltage) {
  const Outcome& run = FullCsvRun("constant");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::vector<ExitFigures> figures = Figures(run);
  ExpectColumnsAgree(figures);

  const auto passing = std::find_if(figures.begin(), figures.end(), [](const ExitFigures& f) { return f.Phase > 90; });
  ASSERT_NE(passing, figures.end());
  EXPECT_GE(passing->Transits, 34.5);
  EXPECT_LE(passing->Transits, 36.5);
  // The slip grows every turn on the way there.
  for (auto f = figures.begin() + 9; f < passing; ++f) EXPECT_GT(f->Phase, (f - 1)->Phase) << f->Transits;

  const auto peak = std::max_element(figures.begin(), figures.end(),
                                     [](const ExitFigures& a, const ExitFigures& b) { return a.Energy < b.Energy; });
  EXPECT_NEAR(peak->Energy, 21, 0.5);
  EXPECT_LE(std::abs(peak - passing), 1);
  ASSERT_GT(figures.end() - peak, 10);
  for (auto f = peak + 1; f < peak + 11; ++f) EXPECT_LT(*f->Gain, 0) << f->Transits;
}

// In synchronous mode the frequency follows the ion's mass, so the phase
// stays in a narrow band near the crest and every transit gains nearly the
// full 0.8 MeV.
TEST(FullRun, SynchronousFrequencyKeepsStepWithTheVoltage) {
  const Outcome& run = FullCsvRun("synchronous");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::vector<ExitFigures> figures = Figures(run);
  ExpectColumnsAgree(figures);
  const auto [low, high] = std::minmax_element(
      figures.begin(), figures.end(), [](const ExitFigures& a, const ExitFigures& b) { return a.Phase < b.Phase; });
  EXPECT_GT(low->Phase, 0);
  EXPECT_LT(high->Phase, 45);
  EXPECT_LT(high->Phase - low->Phase, 30);
  for (std::size_t i = 1; i < figures.size(); ++i) EXPECT_GT(*figures[i].Gain, 0.7) << figures[i].Transits;
}

// The phase of the voltage's angle, seen from an exit to the right or to the
// left, wrapped to (-180, 180]; and its text at the ends of the range.
TEST(GapExitPhase, IsTheAngleFromTheAcceleratingCrest) {
  constexpr long double Pi = std::numbers::pi_v<long double>;
  const struct {
    long double Angle;
    bool Left;
    long double Degrees;
  } phases[] = {
      {0, false, 0},
      {0, true, 180},
      {Pi / 2, false, 90},
      {Pi / 2, true, -90},
      {3 * Pi / 2, false, -90},
      {-0.2L, false, -11.459155902616464L},
      {-0.2L, true, 168.54084409738354L},
      {1000 * Pi + 0.1L, false, 5.729577951308232L},
      {1001 * Pi + 0.1L, true, 5.729577951308232L},
  };
  for (const auto& p : phases) {
    EXPECT_NEAR(static_cast<double>(GapExitPhaseDegrees(p.Angle, p.Left)), static_cast<double>(p.Degrees), 1e-9)
        << p.Angle << (p.Left ? " left" : " right");
  }

  const struct {
    long double Degrees;
    const char* Separator;
    const char* Text;
  } texts[] = {
      {-179.96L, ".", "180.0"}, {-179.94L, ".", "-179.9"}, {179.96L, ".", "180.0"},
      {-0.04L, ".", "0.0"},     {-12.34L, ",", "-12,3"},   {GapExitPhaseDegrees(-Pi, false), ".", "180.0"},
  };
  for (const auto& t : texts) EXPECT_EQ(GapExitPhaseText(t.Degrees, t.Separator).View(), t.Text) << t.Degrees;
}

TEST(Runner, WithoutVoltageOnlyTheStepLimitEndsTheRun) {
  const Outcome outcome = RunCli({"--voltage", "0", "--max-steps", "50000"});
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const std::vector<std::string> lines = Lines(outcome.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "# end: steps=50000, stopped");
}

// The picture replaces whatever the file held, has its size, and shows the
// trail and the phase curve of each run in that mode's colour and no other;
// the output is the table of each run, as without the picture, each after a
// line naming its mode where there are several. At 2000 kV the runs are
// short.
TEST(Plot, ShowsEachRunOfTheModeAndKeepsTheTables) {
  const std::vector<std::string> settings{"--csv", "--voltage", "2000"};
  auto withSettings = [&](std::vector<std::string> more) {
    more.insert(more.begin(), settings.begin(), settings.end());
    return more;
  };
  const std::string constantTable = RunCli(withSettings({"--mode", "constant"})).Out;
  const std::string synchronousTable = RunCli(withSettings({"--mode", "synchronous"})).Out;
  const std::string isochronousTable = RunCli(withSettings({"--mode", "isochronous"})).Out;
  const std::string modulatedTable = RunCli(withSettings({"--mode", "modulated"})).Out;
  const struct {
    const char* Mode;
    bool Constant, Synchronous, Isochronous, Modulated;
    std::string Tables;
  } cases[] = {
      {"constant", true, false, false, false, constantTable},
      {"synchronous", false, true, false, false, synchronousTable},
      {"isochronous", false, false, true, false, isochronousTable},
      {"modulated", false, false, false, true, modulatedTable},
      // Several tables each follow a line that names their mode.
      {"both", true, true, false, false,
       "# mode: constant\n" + constantTable + "# mode: synchronous\n" + synchronousTable},
      {"all", true, true, true, true,
       "# mode: constant\n" + constantTable + "# mode: synchronous\n" + synchronousTable + "# mode: isochronous\n" +
           isochronousTable + "# mode: modulated\n" + modulatedTable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path / "run.png";
    std::ofstream(file) << "an older file";
    const Outcome outcome = RunCli(withSettings({"--mode", c.Mode, "--plot", file}));
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out, c.Tables);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.png"});

    const QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(PlotLayout::Width, PlotLayout::Height));
    for (const QRect& area : {PlotLayout::Chamber, PlotLayout::PhaseChart}) {
      EXPECT_EQ(PixelsOfColour(image, area, FrequencyModes::Of(FrequencyMode::Constant).Ink.Rgb) > 30, c.Constant);
      EXPECT_EQ(PixelsOfColour(image, area, FrequencyModes::Of(FrequencyMode::Synchronous).Ink.Rgb) > 30,
                c.Synchronous);
      EXPECT_EQ(PixelsOfColour(image, area, FrequencyModes::Of(FrequencyMode::Isochronous).Ink.Rgb) > 30,
                c.Isochronous);
      EXPECT_EQ(PixelsOfColour(image, area, FrequencyModes::Of(FrequencyMode::Modulated).Ink.Rgb) > 30, c.Modulated);
    }
  }
}

// Where the curves of several modes lie on one another, each still shows:
// over the first transits the machines gain alike, and in a sweep
// the synchronous and isochronous energies nearly coincide at low voltages.
TEST(Plot, EveryModeShowsWhereTheCurvesOverlap) {
  const ScratchFolder folder;
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    QRect Overlap;
  } pictures[] = {
      {"a run",
       {"--mode", "all"},
       QRect(PlotLayout::EnergyChart.topLeft(),
             QSize(PlotLayout::EnergyChart.width() / 8, PlotLayout::EnergyChart.height()))},
      {"a sweep",
       {"--sweep", "voltage=100:300:100", "--mode", "all", "--max-steps", "2000000"},
       QRect(SweepPlotLayout::LastChart.topLeft(),
             QSize(SweepPlotLayout::LastChart.width() / 3, SweepPlotLayout::LastChart.height()))},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.Name);
    const std::filesystem::path file = folder.Path / "overlap.png";
    std::vector<std::string> arguments = picture.Arguments;
    arguments.insert(arguments.end(), {"--plot", file});
    const Outcome outcome = RunCli(arguments);
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull());
    for (const FrequencyModeEntry& mode : FrequencyModes::All) {
      EXPECT_GT(PixelsOfColour(image, picture.Overlap, mode.Ink.Rgb), 30) << mode.RunnerName;
    }
  }
}

// The pictures' text is in the language asked for, German without one; the
// tables, aligned or CSV, are the same in every language.
TEST(Plot, TextIsInTheLanguageAskedForAndTheTablesAreNot) {
  const struct {
    std::vector<std::string> Language;
    std::vector<std::string> Run;
    std::vector<const char*> Shown, NotShown;
  } cases[] = {
      {{},
       {"--mode", "all", "--voltage", "2000"},
       {">Protonen, 2000 kV, 1,50 T: konstant, synchron, isochron und moduliert im Vergleich<", ">Spaltdurchgänge<",
        ">Bremsbereich<", ">konstante Frequenz<"},
       {"Gap crossings"}},
      {{"--language", "de"}, {"--mode", "both", "--voltage", "2000"}, {">Kinetische Energie (MeV)<"}, {"energy"}},
      // A start phase of its own is named, the window's is not.
      {{},
       {"--mode", "both", "--voltage", "2000", "--phase", "90"},
       {">Protonen, 2000 kV, 1,50 T, Startphase 90,00°: konstante und synchrone Frequenz im Vergleich<"},
       {}},
      {{"--language", "en"},
       {"--voltage", "2000", "--phase", "-11.46"},
       {">Protons, 2000 kV, 1.50 T, Start phase \u221211.46°: constant frequency<"},
       {}},
      {{"--language", "en"},
       {"--mode", "all", "--voltage", "2000"},
       {">Protons, 2000 kV, 1.50 T: constant, synchronous, isochronous and modulated compared<", ">Gap crossings<",
        ">Deceleration region<", ">constant frequency<", ">Orbits in the chamber (top view)<"},
       {"Spalt", "Protonen", "Bremsbereich"}},
      {{"--language", "en"},
       {"--sweep", "voltage=1900:2000:100", "--mode", "both"},
       {">reached the edge of the chamber<", ">Peak energy (at any gap exit)<", ">Final energy (at the last gap exit)<",
        ">at most 20,000,000 steps per run<"},
       {"Rand", "Schritte"}},
      // The synchronous phase swept on the axis, with the window's marked;
      // named where the modulated machine runs, and only there.
      {{},
       {"--sweep", "synchronous-phase=20:40:20", "--mode", "modulated", "--voltage", "2000"},
       {">Protonen, 2000 kV, 1,50 T, Synchrone Phase 20,00 bis 40,00° in Schritten von 20,00°: modulierte Frequenz<",
        ">Synchrone Phase (°)<", ">Start des Fensters<"},
       {}},
      {{"--language", "en"},
       {"--sweep", "synchronous-phase=20:40:20", "--mode", "modulated", "--voltage", "2000"},
       {">Protons, 2000 kV, 1.50 T, Synchronous phase 20.00 to 40.00° in steps of 20.00°: modulated frequency<",
        ">Synchronous phase (°)<", ">the window's start<"},
       {"Synchrone"}},
      {{},
       {"--sweep", "voltage=1900:2000:100", "--mode", "all", "--synchronous-phase", "45", "--max-steps", "300000"},
       {">Protonen, 1900 bis 2000 kV in Schritten von 100 kV, 1,50 T, Synchrone Phase 45,00°: konstant, synchron, "
        "isochron und moduliert im Vergleich<"},
       {}},
      {{},
       {"--sweep", "voltage=1900:2000:100", "--mode", "both", "--synchronous-phase", "45", "--max-steps", "300000"},
       {">Protonen, 1900 bis 2000 kV in Schritten von 100 kV, 1,50 T: konstante und synchrone Frequenz im Vergleich<"},
       {"Synchrone Phase"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Language) + testing::PrintToString(c.Run));
    const ScratchFolder folder;
    const std::string file = folder.Path / "picture.svg";
    for (const bool csv : {true, false}) {
      std::vector<std::string> german = c.Run;
      if (csv) german.push_back("--csv");
      std::vector<std::string> asked = german;
      asked.insert(asked.end(), c.Language.begin(), c.Language.end());
      asked.insert(asked.end(), {"--plot", file});
      german.insert(german.end(), {"--plot", folder.Path / "german.svg"});
      const Outcome outcome = RunCli(asked);
      ASSERT_EQ(outcome.Status, 0) << outcome.Err;
      EXPECT_TRUE(outcome.Out == RunCli(german).Out) << "the tables differ";
    }
    const std::string svg = ReadFile(file);
    for (const char* text : c.Shown) EXPECT_NE(svg.find(text), std::string::npos) << text;
    for (const char* text : c.NotShown) EXPECT_EQ(svg.find(text), std::string::npos) << text;
  }
}

// The pieces of the phase line of a constant run in its SVG picture: the
// polylines of that mode's pen width whose points lie in the phase chart.
int PhaseLinePieces(const std::string& svg) {
  int pieces = 0;
  const std::string width = QString::number(PlotStyle::StyleOf(FrequencyMode::Constant).LineWidth).toStdString();
  const std::regex group("<g [^>]*stroke-width=\"" + width + "\"[^>]*>([\\s\\S]*?)</g>");
  const std::regex polyline("<polyline [^>]*points=\"([^\"]*)\"");
  for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator(); ++g) {
    const std::string inside = (*g)[1];
    for (auto p = std::sregex_iterator(inside.begin(), inside.end(), polyline); p != std::sregex_iterator(); ++p) {
      std::istringstream points((*p)[1]);
      // A phase of +-180 degrees lies on the chart's frame.
      const QRectF chart = QRectF(PlotLayout::PhaseChart).adjusted(-1, -1, 1, 1);
      bool inPhaseChart = true;
      for (double x, y; points >> x && points.ignore(1) && points >> y;) {
        inPhaseChart = inPhaseChart && chart.contains(QPointF(x, y));
      }
      if (inPhaseChart) ++pieces;
    }
  }
  return pieces;
}

// The phase chart of a run continues the phase at its other edge wherever
// it passes +-180 degrees: its line is broken there, and where an ion
// braked almost to rest is turned back in the gap and leaves it on the side
// it came from, for its phase then jumps; nowhere else. At a constant
// frequency the passes are found from the times of the gap exits: between
// two on either side of the gap the voltage moves on by omega * dt while
// the ion goes half a turn. The start-up run passes +-180 once and is
// turned back twice, once after the 131st transit, where the phase falls by
// 110 degrees. Negative numbers on the axis have a minus sign.
TEST(Plot, PhaseLineIsBrokenWhereThePhasePassesTheEdgeOrJumps) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  RecordingWindow recorded({}, state);
  RunSimulation(state, recorded, recorded.Limited(), recorded.Observed());
  constexpr long double DegreesPerRadian = 180 / std::numbers::pi_v<long double>;
  const long double omega = Species::Proton.Charge / Species::Proton.RestMass * 1.5L;
  int passes = 0, turnsBack = 0;
  bool brokenBefore131 = false;
  for (std::size_t i = 1; i < recorded.Rows.size(); ++i) {
    const GapExit& before = recorded.Rows[i - 1].Values;
    const GapExit& after = recorded.Rows[i].Values;
    const bool turnedBack = after.LeftSide == before.LeftSide;
    const long double moved = GapExitPhaseDegrees(before.VoltageAngle, before.LeftSide) +
                              omega * (after.SimTime - before.SimTime) * DegreesPerRadian - 180;
    const bool passed = !turnedBack && (moved > 180 || moved <= -180);
    passes += passed;
    turnsBack += turnedBack;
    if (after.GapTransits == 131.5) brokenBefore131 = passed || turnedBack;
  }
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(turnsBack, 2);
  EXPECT_TRUE(brokenBefore131);

  const ScratchFolder folder;
  const std::filesystem::path file = folder.Path / "run.svg";
  const Outcome outcome = RunCli({"--plot", file});
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const std::string svg = ReadFile(file);
  EXPECT_EQ(PhaseLinePieces(svg), 1 + passes + turnsBack);
  for (const char* label : {">\u2212180<", ">\u221290<"}) EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_EQ(svg.find(">-"), std::string::npos);
}

// A picture that cannot be written is found before the run: one line on
// stderr, nothing on stdout, exit status 1, and no file left behind.
TEST(Plot, UnwritableFileIsOneLineAndLeavesNothing) {
  const ScratchFolder folder;
  // Names too long for the system: one of more than NAME_MAX bytes, and a
  // path of more than PATH_MAX.
  const std::filesystem::path longName = folder.Path / (std::string(NAME_MAX + 1, 'n') + ".png");
  std::filesystem::path longPath = folder.Path;
  while (longPath.native().size() <= PATH_MAX) longPath /= std::string(NAME_MAX, 'p');
  for (const std::filesystem::path& path :
       {folder.Path / "missing" / "run.png", folder.Path, longName, longPath / "run.png"}) {
    SCOPED_TRACE(path);
    const Outcome outcome = RunCli({"--max-steps", "1000", "--plot", path});
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Out, "");
    const std::vector<std::string> lines = Lines(outcome.Err);
    ASSERT_EQ(lines.size(), 1u) << outcome.Err;
    EXPECT_EQ(lines[0].rfind("synchrospiralor-cli: cannot write the plot '" + path.string() + "': ", 0), 0u)
        << lines[0];
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
  }
}

// A file read back as a picture of the runner's size.
void ExpectPicture(const QByteArray& png) {
  QImage image;
  ASSERT_TRUE(image.loadFromData(png, "PNG")) << png.size() << " bytes";
  EXPECT_EQ(image.size(), QSize(PlotLayout::Width, PlotLayout::Height));
}

QByteArray FileBytes(const std::filesystem::path& path) { return QByteArray::fromStdString(ReadFile(path)); }

// Links to a regular file are followed: the picture replaces the file they
// lead to, or creates it, and the links stay. The new file has the
// permissions of the one it replaces; so does an existing file whose name is
// as long as the system allows, where a temporary name made by adding to it
// would be too long.
TEST(Plot, RegularFileIsReplacedThroughLinksWhichStay) {
  const mode_t mask = umask(0);
  umask(mask);
  const struct {
    const char* Name;
    std::string Target;              // the file the picture goes to
    std::vector<std::string> Links;  // each naming the one before it, the first the target
    bool Exists;
  } cases[] = {
      {"link to a file", "run.png", {"link.png"}, true},
      {"link to a link to a file", "run.png", {"inner.png", "outer.png"}, true},
      {"link to a missing file", "run.png", {"link.png"}, false},
      {"longest name", std::string(NAME_MAX, 'n'), {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const ScratchFolder folder;
    const std::filesystem::path target = folder.Path / c.Target;
    if (c.Exists) {
      std::ofstream(target) << "an older file";
      std::filesystem::permissions(target, std::filesystem::perms(0640));
    }
    std::vector<std::string> names{c.Target};
    for (const std::string& link : c.Links) {
      std::filesystem::create_symlink(names.back(), folder.Path / link);
      names.push_back(link);
    }
    const Outcome outcome = RunCli({"--max-steps", "1000", "--plot", folder.Path / names.back()});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.Names(), names);
    for (const std::string& link : c.Links) EXPECT_TRUE(std::filesystem::is_symlink(folder.Path / link)) << link;
    ExpectPicture(FileBytes(target));
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, c.Exists ? 0640 : 0666 & ~mask);
  }
}

// Reads everything that is written into the FIFO at `path`, in a thread of
// its own. The FIFO is opened at once (reading without waiting for a writer
// to come), so the reader keeps that FIFO even if the name is given to
// another file.
class FifoReader {
 public:
  explicit FifoReader(const std::filesystem::path& path) : Fifo(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    Reader = std::thread([this] {
      // Whatever arrives is taken as it comes, so that no writer waits for
      // room; once the writers are known to be gone, one more pass takes the
      // rest.
      for (bool last = false; !last;) {
        last = WritersGone;
        pollfd arrival{Fifo, POLLIN, 0};
        poll(&arrival, 1, PollMilliseconds);
        char buffer[65536];
        for (ssize_t read; (read = ::read(Fifo, buffer, sizeof buffer)) > 0;) Bytes.append(buffer, read);
      }
    });
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  ~FifoReader() {
    Finish();
    close(Fifo);
  }

  // Everything written, once the process that wrote has ended.
  const QByteArray& Finish() {
    WritersGone = true;
    if (Reader.joinable()) Reader.join();
    return Bytes;
  }

 private:
  static constexpr int PollMilliseconds = 20;
  int Fifo;
  QByteArray Bytes;
  std::atomic<bool> WritersGone = false;
  std::thread Reader;
};

// A file that exists and is no regular file is written in place and stays
// what it was: a FIFO, reached by its name, through a link or as a
// descriptor the caller opened, gets the whole picture; the table is that of
// the run without a picture. Last the system's /dev/null, which must stay
// its character device; it is only tried once the FIFOs have stayed FIFOs,
// for a runner that replaced them would replace /dev/null too where it may.
TEST(Plot, FileThatIsNoRegularFileIsWrittenInPlace) {
  const std::vector<std::string> settings{"--csv", "--voltage", "2000", "--mode", "synchronous"};
  const std::string table = RunCli(settings).Out;
  auto withPlot = [&](const std::string& path) {
    std::vector<std::string> arguments = settings;
    arguments.insert(arguments.end(), {"--plot", path});
    return arguments;
  };
  const ScratchFolder folder;
  const std::filesystem::path fifo = folder.Path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  std::filesystem::create_symlink("fifo", folder.Path / "link");
  const struct {
    const char* Name;
    std::string Path;
    std::function<void()> InChild;
  } cases[] = {
      {"FIFO", fifo, {}},
      {"link to the FIFO", folder.Path / "link", {}},
      {"descriptor 3 open on the FIFO", "/dev/fd/3",
       [&fifo] {
         const int descriptor = open(fifo.c_str(), O_WRONLY);
         dup2(descriptor, 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FifoReader reader(fifo);
    const Outcome outcome = RunCli(withPlot(c.Path), {"LC_ALL=C"}, c.InChild);
    const QByteArray& png = reader.Finish();
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out, table);
    ExpectPicture(png);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fifo", "link"}));
    ASSERT_TRUE(std::filesystem::is_fifo(fifo));
  }

  struct stat before, after;
  ASSERT_EQ(stat("/dev/null", &before), 0);
  ASSERT_TRUE(S_ISCHR(before.st_mode));
  const Outcome outcome = RunCli(withPlot("/dev/null"));
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, table);
  ASSERT_EQ(stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// Standard output that does not take what is written is one line with the
// system's reason and exit status 1: a full device, a closed descriptor, and
// a file that may not grow beyond a few rows, where the run stops at the row
// that failed. The output is then a beginning of the table. The picture of a
// run whose table was lost is not written.
TEST(Runner, OutputThatCannotBeWrittenIsAWriteError) {
  const std::vector<std::string> settings{"--csv", "--voltage", "2000"};
  const std::string table = RunCli(settings).Out;
  constexpr rlim_t FewRows = 500;
  ASSERT_GT(table.size(), FewRows);
  const struct {
    const char* Name;
    std::function<void()> InChild;
    int Error;
  } outputs[] = {
      {"full device",
       [] {
         const int full = open("/dev/full", O_WRONLY);
         dup2(full, 1);
       },
       ENOSPC},
      {"closed", [] { close(1); }, EBADF},
      {"size limit",
       [] {
         const rlimit limit{FewRows, FewRows};
         setrlimit(RLIMIT_FSIZE, &limit);
         signal(SIGXFSZ, SIG_IGN);
       },
       EFBIG},
  };
  for (const auto& output : outputs) {
    for (const bool plot : {false, true}) {
      SCOPED_TRACE(std::string(output.Name) + (plot ? " with --plot" : ""));
      const ScratchFolder folder;
      std::vector<std::string> arguments = settings;
      if (plot) arguments.insert(arguments.end(), {"--plot", folder.Path / "run.png"});
      const Outcome outcome = RunCli(arguments, {"LC_ALL=C"}, output.InChild);
      EXPECT_EQ(outcome.Status, 1);
      EXPECT_EQ(outcome.Err, std::string("synchrospiralor-cli: write error: ") + std::strerror(output.Error) + "\n");
      EXPECT_EQ(table.rfind(outcome.Out, 0), 0u) << outcome.Out;
      EXPECT_EQ(folder.Names(), std::vector<std::string>{});
    }
  }
}

// A reader that has gone ends the runner by SIGPIPE, as it ends other tools
// in a pipeline, without a message.
TEST(Runner, PipeWithoutReaderEndsTheRunnerBySigpipe) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);
  const Outcome outcome = RunCli({"--csv", "--voltage", "2000"}, {"LC_ALL=C"}, [&pipeEnds] {
    dup2(pipeEnds[1], 1);
    signal(SIGPIPE, SIG_DFL);
  });
  close(pipeEnds[1]);
  EXPECT_EQ(outcome.Signal, SIGPIPE);
  EXPECT_EQ(outcome.Err, "");
}

// The picture needs no display: a desktop's platform or theme named in the
// environment is not used, and with no display there it would fail.
TEST(Plot, IsDrawnOffscreenWhateverTheEnvironmentNames) {
  for (const char* setting : {"QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=wayland", "QT_QPA_PLATFORMTHEME=gtk3"}) {
    SCOPED_TRACE(setting);
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path / "run.png";
    const Outcome outcome = RunCli({"--max-steps", "1000", "--plot", file}, {"LC_ALL=C", setting});
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    ExpectPicture(FileBytes(file));
  }
}

// A toolkit that cannot start is one line and exit status 1 after the whole
// table, and no picture. Here a copy of the runner has a qt.conf beside it
// that puts Qt's plugins where there are none.
TEST(Plot, ToolkitThatDoesNotStartIsOneLine) {
  const std::vector<std::string> settings{"--csv", "--max-steps", "1000"};
  const std::string table = RunCli(settings).Out;
  const ScratchFolder folder;
  const std::filesystem::path copy = folder.Path / "synchrospiralor-cli";
  std::filesystem::copy_file(SYNCHROSPIRALOR_CLI, copy);
  std::ofstream(folder.Path / "qt.conf") << "[Paths]\nPrefix=" << (folder.Path / "no-qt").string() << "\n";
  std::vector<std::string> arguments = settings;
  arguments.insert(arguments.end(), {"--plot", folder.Path / "run.png"});
  const Outcome outcome = RunCli(arguments, {"LC_ALL=C"}, {}, copy);
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Out, table);
  const std::vector<std::string> lines = Lines(outcome.Err);
  ASSERT_EQ(lines.size(), 1u) << outcome.Err;
  EXPECT_EQ(lines[0].rfind("synchrospiralor-cli: cannot draw the plot: ", 0), 0u) << lines[0];
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"qt.conf", "synchrospiralor-cli"}));
}

}  // namespace
