// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's option table in-process: command lines with the plan each
// gives or the exact line it is refused with, the points of sweep ranges and
// the errors of those that are none, and the help that walks the table.

#include "cli/options/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/options/sweep_range.h"
#include "simulation/frequency_modes.h"

namespace {

using Action = RunnerPlan::Action;
// Short names for the four machines so the rows of the case tables below fit on a line or two.
constexpr FrequencyMode Constant = FrequencyMode::Constant;
constexpr FrequencyMode Synchronous = FrequencyMode::Synchronous;
constexpr FrequencyMode Isochronous = FrequencyMode::Isochronous;
constexpr FrequencyMode Modulated = FrequencyMode::Modulated;

// Parses and expects no refusal, yet still returns the plan so a test can go on. The message after
// the expectation is only built when it fails, so `*parsed.Error` is read only when an error is
// present.
RunnerPlan Planned(const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  EXPECT_FALSE(parsed.Error) << *parsed.Error;
  return parsed.Plan;
}

// Each row is a command line and the plan it must give. The empty line shows the defaults: proton,
// positions {1000, 800, 150}, the constant machine, MaxSteps 0 and no CSV. Other rows show more:
// --pace 0 sets the first position, --voltage the second, and --field the third in hundredths of a
// tesla ("1,25" becomes 125, so a comma works as the decimal mark). "+0" is read as 0. Options
// before --help or --version still apply, and those lines are not refused even where "--mode both"
// lacks --plot or --jobs lacks a sweep.
TEST(OptionTable, CommandLinesGiveTheirPlans) {
  const struct {
    std::vector<std::string> Arguments;
    Action What;
    const ParticleSpecies* Particle;
    SliderPositions Positions;
    std::vector<FrequencyMode> Modes;
    std::int64_t MaxSteps;
    bool Csv;
  } cases[] = {
      {{}, Action::Run, &Species::Proton, {1000, 800, 150}, {Constant}, 0, false},
      {{"--particle", "alpha", "--voltage=1200", "--field", "1,25", "--mode", "synchronous", "--pace", "0",
        "--max-steps", "10", "--csv"},
       Action::Run,
       &Species::Alpha,
       {0, 1200, 125},
       {Synchronous},
       10,
       true},
      {{"--particle=deuteron", "--voltage", "+0", "--field=3"},
       Action::Run,
       &Species::Deuteron,
       {1000, 0, 300},
       {Constant},
       0,
       false},
      {{"--voltage", "5", "--help"}, Action::Help, &Species::Proton, {1000, 5, 150}, {Constant}, 0, false},
      {{"--mode", "both", "-h"}, Action::Help, &Species::Proton, {1000, 800, 150}, {Constant, Synchronous}, 0, false},
      {{"--mode", "isochronous"}, Action::Run, &Species::Proton, {1000, 800, 150}, {Isochronous}, 0, false},
      {{"--mode=all", "--help"},
       Action::Help,
       &Species::Proton,
       {1000, 800, 150},
       {Constant, Synchronous, Isochronous, Modulated},
       0,
       false},
      {{"--mode", "modulated", "--synchronous-phase", "12.5"},
       Action::Run,
       &Species::Proton,
       {1000, 800, 150},
       {Modulated},
       0,
       false},
      {{"--jobs", "3", "--version"}, Action::Version, &Species::Proton, {1000, 800, 150}, {Constant}, 0, false},
  };
  // SCOPED_TRACE prints the arguments with any failure, so a mismatch names its row.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const RunnerPlan plan = Planned(c.Arguments);
    EXPECT_EQ(plan.What, c.What);
    // No row gives --language, so each plan must carry the default "de".
    EXPECT_EQ(plan.Language, "de");
    EXPECT_EQ(plan.Settings.Particle, c.Particle);
    EXPECT_EQ(plan.Settings.Positions, c.Positions);
    EXPECT_EQ(plan.Modes, c.Modes);
    EXPECT_EQ(plan.Settings.MaxSteps, c.MaxSteps);
    EXPECT_EQ(plan.Csv, c.Csv);
    // None of these lines has --plot or --sweep, so neither part of the plan may be filled.
    EXPECT_FALSE(plan.Plot);
    EXPECT_FALSE(plan.Sweep);
  }
}

// The maps share one colour scale unless each is asked for.
TEST(OptionTable, MapScaleIsSharedUnlessEachMapHasItsOwn) {
  // Two sweeps plus --plot is the least that --map-scale accepts; the refused lines further down
  // show that dropping either one is an error. Without --map-scale the scale is Shared.
  const std::vector<std::string> grid{"--sweep", "voltage=1:2:1", "--sweep", "field=1:2:1", "--plot", "m.png"};
  EXPECT_EQ(Planned(grid).Maps, MapScale::Shared);
  // Each word is appended after the grid's arguments, and the plan must hold the matching scale.
  for (const auto& [word, scale] : {std::pair{"shared", MapScale::Shared}, std::pair{"each", MapScale::Each}}) {
    std::vector<std::string> arguments = grid;
    arguments.insert(arguments.end(), {"--map-scale", word});
    EXPECT_EQ(Planned(arguments).Maps, scale) << word;
  }
}

// Both the two-word form and the "--language=VALUE" form are accepted.
TEST(OptionTable, LanguageIsTheLanguageOfThePicture) {
  EXPECT_EQ(Planned({"--language", "en", "--plot", "run.svg"}).Language, "en");
  EXPECT_EQ(Planned({"--language=de"}).Language, "de");
}

// The picture's format is decided with its name; a name without an
// extension gets PNG.
TEST(OptionTable, PlotTargetIsItsPathAndFormat) {
  // The cases show how the format comes from the name. The extension is matched without regard to
  // case ("Run.PDF" is a PDF). A name with no extension, such as "/dev/fd/3", gets PNG. So does
  // ".hidden", whose only dot leads the name.
  const struct {
    const char* Path;
    PictureFormat Format;
  } cases[] = {{"run.png", PictureFormat::Png},
               {"a.b/Run.PDF", PictureFormat::Pdf},
               {"x.svg", PictureFormat::Svg},
               {"/dev/fd/3", PictureFormat::Png},
               {".hidden", PictureFormat::Png}};
  for (const auto& c : cases) {
    // "--mode both" is refused without --plot, so every case here also checks that a plot target
    // meets that need.
    const RunnerPlan plan = Planned({"--mode", "both", "--plot", c.Path});
    ASSERT_TRUE(plan.Plot) << c.Path;
    // The path is kept exactly as given, case included; only the format is derived from it.
    EXPECT_EQ(plan.Plot->Path, c.Path);
    EXPECT_EQ(plan.Plot->Format, c.Format) << c.Path;
    EXPECT_EQ(plan.Modes, (std::vector{Constant, Synchronous}));
  }
}

// A sweep's plan holds its runs, by mode and then by point, of a shard only
// its points, at full pace with the setting that is not swept, and the step
// The runs of a sweep's plan, in the order of its rows.
std::vector<RunSettings> RunsOf(const SweepPlan& plan) {
  std::vector<RunSettings> runs;
  // Walks Run(i) for each index below RunCount(), which is the row order, and keeps only the
  // settings, not each run's Place.
  for (std::size_t i = 0; i < plan.RunCount(); ++i) runs.push_back(plan.Run(i).Settings);
  return runs;
}

// The settings of a run of `plan`'s sweep in `mode` at `positions` with the
// start phase `phase`: the plan's own otherwise.
RunSettings PointOf(const RunnerPlan& plan, FrequencyMode mode, SliderPositions positions,
                    std::optional<std::int32_t> phase) {
  // Starting from the plan's own settings keeps particle, max steps, synchronous phase and
  // anything else not swept equal to the plan's. Mode, positions and start phase are then
  // overwritten; an empty `phase` means the run has no start phase.
  RunSettings settings = plan.Settings;
  settings.Mode = mode;
  settings.Positions = positions;
  settings.StartPhase = phase;
  return settings;
}

// limit of a sweep.
// A bunch: its ions, their starts spread evenly from the first to the last,
// its threads and the synchronous phase of its sweep.
TEST(OptionTable, BunchPlanSpreadsTheStarts) {
  // Five ions spread from 0.5 to 2.5 microseconds are stored as {500, 2500}, in thousandths of a
  // microsecond. A synchronous phase of 12.25 degrees becomes 1225, in hundredths.
  const RunnerPlan plan = Planned({"--mode", "modulated", "--bunch", "5", "--start-times", "0.5:2.5", "--jobs", "3",
                                   "--synchronous-phase", "12.25"});
  EXPECT_EQ(plan.What, Action::Bunch);
  ASSERT_TRUE(plan.Bunch);
  EXPECT_EQ(plan.Bunch->Ions, 5);
  EXPECT_EQ(plan.Bunch->StartTimes, (BunchStartTimes{500, 2500}));
  EXPECT_EQ(plan.Bunch->Jobs, 3);
  EXPECT_EQ(plan.Settings.SynchronousPhase, 1225);
  // StartTime returns seconds, hence the factor 1e6. The spacing is (2.5 - 0.5) / (5 - 1) = 0.5
  // µs, so ion 0 starts at 0.5, ion 1 at 1.0 and ion 4 at 2.5.
  for (const auto& [ion, microseconds] : {std::pair{0, 0.5L}, std::pair{1, 1.0L}, std::pair{4, 2.5L}}) {
    EXPECT_NEAR(static_cast<double>(plan.Bunch->StartTime(ion) * 1e6L), static_cast<double>(microseconds), 1e-12);
  }
  // One ion starts at the first time; without --start-times at the sweep's start.
  EXPECT_EQ(Planned({"--mode", "modulated", "--bunch", "1", "--start-times", "3:4"}).Bunch->StartTime(0), 3e-6L);
  // With two ions the second sits at the last time. Getting 0 here means the default span ends at
  // zero, and since FROM may not be above TO, both ends are zero.
  EXPECT_EQ(Planned({"--mode", "modulated", "--bunch", "2"}).Bunch->StartTime(1), 0);
  // The default synchronous phase is 3000, that is 30 degrees in hundredths.
  EXPECT_EQ(Planned({}).Settings.SynchronousPhase, 3000);
}

TEST(OptionTable, SweepPlanHoldsItsPoints) {
  // The field range 0.5:0.9:0.1 has five points: 50, 60, 70, 80 and 90. Shard 2/3 takes every
  // third point starting at the second, which gives indices 1 and 4, that is 60 and 90. The same
  // pair is taken in both modes. The voltage is fixed at 700.
  const RunnerPlan field =
      Planned({"--sweep", "field=0.5:0.9:0.1", "--mode", "both", "--shard", "2/3", "--jobs", "4", "--voltage", "700"});
  EXPECT_EQ(field.What, Action::Sweep);
  ASSERT_TRUE(field.Sweep);
  EXPECT_EQ(field.Sweep->Shard, (SweepShard{2, 3}));
  EXPECT_EQ(field.Sweep->Jobs, 4);
  // A sweep given no --max-steps uses SweepMaxStepsDefault instead of the single run's 0.
  EXPECT_EQ(field.Settings.MaxSteps, SweepMaxStepsDefault);
  EXPECT_EQ(RunsOf(*field.Sweep),
            (std::vector<RunSettings>{
                PointOf(field, Constant, {1000, 700, 60}, {}), PointOf(field, Constant, {1000, 700, 90}, {}),
                PointOf(field, Synchronous, {1000, 700, 60}, {}), PointOf(field, Synchronous, {1000, 700, 90}, {})}));

  // With "--sweep=voltage=0:10:4" only the first '=' separates the option from its value. Stepping
  // by 4 from 0 stops at 8, because 12 would pass 10. An explicit --max-steps overrides the
  // sweep's default.
  const RunnerPlan voltage = Planned({"--sweep=voltage=0:10:4", "--max-steps", "99", "--field", "2"});
  ASSERT_TRUE(voltage.Sweep);
  EXPECT_EQ(voltage.Settings.MaxSteps, 99);
  EXPECT_EQ(RunsOf(*voltage.Sweep), (std::vector<RunSettings>{PointOf(voltage, Constant, {1000, 0, 200}, {}),
                                                              PointOf(voltage, Constant, {1000, 4, 200}, {}),
                                                              PointOf(voltage, Constant, {1000, 8, 200}, {})}));
}

// Two sweeps make a grid: its rows run by mode, then through the first of
// voltage, field and phase, then through the second, whatever the order of
// the command line; a shard takes every N-th point of the grid, the same in
// every mode. Each run's place among the whole sweep's is its mode's block
// and its place in the grid, which the merge finds from its settings.
TEST(OptionTable, GridPlanRunsThroughBothRanges) {
  // Field (100, 150) is given before voltage (100, 200, 300), yet voltage runs outer because the
  // order is voltage, field, phase. That makes 3 × 2 = 6 grid points, and twelve runs over the two
  // modes. --phase 20 becomes start phase 2000 in every run.
  const RunnerPlan grid =
      Planned({"--sweep", "field=1:1.5:0.5", "--mode", "both", "--sweep", "voltage=100:300:100", "--phase", "20"});
  ASSERT_TRUE(grid.Sweep);
  EXPECT_EQ(grid.What, Action::Sweep);
  EXPECT_EQ(grid.Sweep->GridPoints(), 6);
  std::vector<RunSettings> expected;
  for (const FrequencyMode mode : {Constant, Synchronous}) {
    for (const std::int32_t voltage : {100, 200, 300}) {
      for (const std::int32_t field : {100, 150}) expected.push_back(PointOf(grid, mode, {1000, voltage, field}, 2000));
    }
  }
  EXPECT_EQ(RunsOf(*grid.Sweep), expected);
  // WholeIndexOf must map each run's settings back to its row. The merge depends on this.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(grid.Sweep->WholeIndexOf(expected[i]), static_cast<std::int64_t>(i));
  }
  // A field of 120 lies between the points 100 and 150, so the settings belong to no row.
  RunSettings outside = expected[0];
  outside.Positions.Field = 120;
  EXPECT_EQ(grid.Sweep->WholeIndexOf(outside), std::nullopt);
  // The sweep was given --phase 20, so settings without a start phase match no row either.
  outside = expected[0];
  outside.StartPhase.reset();
  EXPECT_EQ(grid.Sweep->WholeIndexOf(outside), std::nullopt);

  // The sweeps are given in the other order but produce the same rows. Shard 2/4 of the six grid
  // points takes indices 1 and 5 in each mode, so the whole indices are 1, 5, 7 (6 + 1) and 11 (6
  // + 5).
  const RunnerPlan shard = Planned({"--sweep", "voltage=100:300:100", "--sweep", "field=1:1.5:0.5", "--mode", "both",
                                    "--shard", "2/4", "--phase", "20"});
  ASSERT_TRUE(shard.Sweep);
  EXPECT_EQ(RunsOf(*shard.Sweep), (std::vector<RunSettings>{expected[1], expected[5], expected[7], expected[11]}));
  // Place keeps the index among the whole sweep's rows, not among the shard's own four.
  EXPECT_EQ(shard.Sweep->Run(3).Place, 11);

  // Field comes before phase in the fixed order, so the field range is first even though it is
  // given second. Run 1 is field 100 with the middle phase, -90 → 0 → 90, stored as 0.
  const RunnerPlan phases = Planned({"--sweep", "phase=-90:90:90", "--sweep", "field=1:1.5:0.5"});
  ASSERT_TRUE(phases.Sweep);
  EXPECT_EQ(phases.Sweep->Ranges.front().Setting(), SweptSetting::Field);
  EXPECT_EQ(phases.Sweep->Run(1).Settings, PointOf(phases, Constant, {1000, 800, 100}, 0));

  // The synchronous phase steps inside the voltage, given before it, in
  // every mode; the other runs keep the sweep's settings.
  const RunnerPlan synchronous = Planned({"--sweep", "synchronous-phase=20:40:20", "--sweep", "voltage=100:200:100",
                                          "--mode", "all", "--phase", "5", "--particle", "deuteron"});
  // Two voltages times two synchronous phases make 4 grid points, and "all" gives 4 modes, so
  // there are 16 runs. Run i is in mode i / 4, has voltage 100 when i % 4 < 2, and has synchronous
  // phase 20 degrees when i is even. With no shard, Place equals i.
  ASSERT_TRUE(synchronous.Sweep);
  EXPECT_EQ(synchronous.Sweep->GridPoints(), 4);
  ASSERT_EQ(synchronous.Sweep->RunCount(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    const SweepRun run = synchronous.Sweep->Run(i);
    RunSettings expected =
        PointOf(synchronous, FrequencyModes::All[i / 4].Mode, {1000, i % 4 < 2 ? 100 : 200, 150}, 500);
    expected.SynchronousPhase = i % 2 == 0 ? 2000 : 4000;
    EXPECT_EQ(run.Settings, expected) << i;
    EXPECT_EQ(run.Place, static_cast<std::int64_t>(i));
    EXPECT_EQ(synchronous.Sweep->WholeIndexOf(run.Settings), static_cast<std::int64_t>(i));
  }
  // 3000 lies between the swept 2000 and 4000, so the settings match no row, even though 3000 is
  // the default synchronous phase.
  RunSettings between = synchronous.Sweep->Run(0).Settings;
  between.SynchronousPhase = 3000;
  EXPECT_EQ(synchronous.Sweep->WholeIndexOf(between), std::nullopt);
}

TEST(OptionTable, RefusedCommandLinesSayWhyInOneLine) {
  // What --sweep accepts, as it refuses a range.
  const std::string SweepRanges =
      "--sweep accepts voltage=FROM:TO:STEP (kilovolts, whole numbers from 0 to 2000), field=FROM:TO:STEP (tesla "
      "from 0 to 3 in steps of 0.01), phase=FROM:TO:STEP (degrees from -180 to 180 in steps of 0.01) or "
      "synchronous-phase=FROM:TO:STEP (degrees above 0 and below 90 in steps of 0.01), FROM not above TO, STEP "
      "above 0, at most 10000 points, not '";
  // Each row holds a command line and the one exact line that refuses it. A few cases need
  // explaining. "-h=1" is treated as an unknown option. "--voltage --csv" counts as a missing
  // value. A clash such as --field with a field sweep is refused whichever comes first. The grid
  // limit compares 2001 voltage points × 7201 phase points = 14409201 against the 301 × 2001 =
  // 602301 of the voltage and field ranges. "phase=-180:180:0.03" has 36000 / 3 + 1 = 12001
  // points, which is over 10000.
  const struct {
    std::vector<std::string> Arguments;
    std::string Error;
  } cases[] = {
      {{"--colour", "red"},
       "unknown option '--colour'; the options are --particle, --voltage, --field, --phase, --mode, "
       "--synchronous-phase, --pace, --max-steps, --csv, --plot, --language, --map-scale, --sweep, --bunch, "
       "--start-times, --jobs, --shard, --merge, --plan, --version and --help"},
      {{"-h=1"},
       "unknown option '-h=1'; the options are --particle, --voltage, --field, --phase, --mode, "
       "--synchronous-phase, --pace, --max-steps, --csv, --plot, --language, --map-scale, --sweep, --bunch, "
       "--start-times, --jobs, --shard, --merge, --plan, --version and --help"},
      {{"--csv=yes"}, "--csv takes no value"},
      {{"--voltage"}, "--voltage needs a value: a whole number of kilovolts from 0 to 2000"},
      {{"--voltage", "--csv"}, "--voltage needs a value: a whole number of kilovolts from 0 to 2000"},
      {{"--voltage", "800.5"}, "--voltage accepts a whole number of kilovolts from 0 to 2000, not '800.5'"},
      {{"--field", "3.01"}, "--field accepts a field in tesla from 0 to 3 in steps of 0.01, such as 1.5, not '3.01'"},
      {{"--particle", "neutron"}, "--particle accepts proton, deuteron or alpha, not 'neutron'"},
      {{"--mode", "fast"}, "--mode accepts constant, synchronous, isochronous, modulated, both or all, not 'fast'"},
      {{"--language", "fr"}, "--language accepts de or en, not 'fr'"},
      {{"--map-scale", "own", "--sweep", "voltage=1:2:1", "--sweep", "field=1:2:1", "--plot", "m.png"},
       "--map-scale accepts shared or each, not 'own'"},
      {{"--map-scale", "each", "--sweep", "voltage=1:2:1", "--plot", "m.png"},
       "--map-scale colours the maps of a grid and needs --sweep twice and --plot FILE"},
      {{"--map-scale", "each", "--sweep", "voltage=1:2:1", "--sweep", "field=1:2:1"},
       "--map-scale colours the maps of a grid and needs --sweep twice and --plot FILE"},
      {{"--pace", "1001"}, "--pace accepts a whole number from 0 to 1000, not '1001'"},
      {{"--max-steps", "0"}, "--max-steps accepts a whole number of steps from 1 to 2147483647, not '0'"},
      {{"--jobs", "1025", "--sweep", "voltage=1:2:1"},
       "--jobs accepts a whole number of runs at once from 1 to 1024, "
       "not '1025'"},
      {{"--plot", "x.gif"},
       "--plot accepts the name of the picture to write, a PNG, PDF or SVG file by its extension (.png, .pdf, .svg; "
       "PNG without one), not 'x.gif'"},
      {{"--sweep", "voltage=5:1:1"}, SweepRanges + "voltage=5:1:1'"},
      {{"--phase", "181"},
       "--phase accepts a phase in degrees from -180 to 180 with at most 2 decimals, such as 45.25, not '181'"},
      {{"--phase", "abc"},
       "--phase accepts a phase in degrees from -180 to 180 with at most 2 decimals, such as 45.25, not 'abc'"},
      {{"--phase", "1.234"},
       "--phase accepts a phase in degrees from -180 to 180 with at most 2 decimals, such as 45.25, not '1.234'"},
      {{"--sweep", "phase=30:-30:1"}, SweepRanges + "phase=30:-30:1'"},
      {{"--sweep", "phase=-180:180:0.03"}, SweepRanges + "phase=-180:180:0.03'"},
      {{"--sweep", "phase=0:90:45", "--phase", "10"},
       "--phase sets the phase that --sweep sweeps; give one of the two"},
      // The synchronous phase as --synchronous-phase takes it, of the
      // modulated machine's runs alone.
      {{"--sweep", "synchronous-phase=0:20:5", "--mode", "modulated"}, SweepRanges + "synchronous-phase=0:20:5'"},
      {{"--sweep", "synchronous-phase=10:90:5", "--mode", "modulated"}, SweepRanges + "synchronous-phase=10:90:5'"},
      {{"--sweep", "synchronous-phase=10:20:0.001", "--mode", "modulated"},
       SweepRanges + "synchronous-phase=10:20:0.001'"},
      {{"--sweep", "synchronous-phase=10:20:5"},
       "--sweep synchronous-phase changes the runs of the modulated machine alone and needs --mode modulated or all"},
      {{"--sweep", "synchronous-phase=10:20:5", "--sweep", "voltage=1:2:1", "--mode", "both"},
       "--sweep synchronous-phase changes the runs of the modulated machine alone and needs --mode modulated or all"},
      {{"--sweep", "synchronous-phase=10:20:5", "--mode", "modulated", "--synchronous-phase", "40"},
       "--synchronous-phase sets the synchronous-phase that --sweep sweeps; give one of the two"},
      {{"--shard", "3/2"}, "--shard accepts K/N, whole numbers with 1 <= K <= N, such as 2/4, not '3/2'"},
      {{"--mode", "both"}, "--mode both draws the two runs into one picture and needs --plot FILE"},
      {{"--mode", "all"}, "--mode all draws the four runs into one picture and needs --plot FILE"},
      {{"--jobs", "2"}, "--jobs divides the runs of a sweep or a bunch and needs --sweep or --bunch"},
      {{"--synchronous-phase", "0"},
       "--synchronous-phase accepts a phase in degrees above 0 and below 90 with at most 2 decimals, such as 30, "
       "not '0'"},
      {{"--synchronous-phase", "90"},
       "--synchronous-phase accepts a phase in degrees above 0 and below 90 with at most 2 decimals, such as 30, "
       "not '90'"},
      {{"--bunch", "3"}, "--bunch runs ions of the modulated machine and needs --mode modulated"},
      {{"--bunch", "3", "--mode", "all", "--plot", "x.png"},
       "--bunch runs ions of the modulated machine and needs --mode modulated"},
      {{"--start-times", "0:1"}, "--start-times spreads the starts of a bunch and needs --bunch"},
      {{"--bunch", "3", "--mode", "modulated", "--start-times", "2:1"},
       "--start-times accepts FROM:TO, microseconds from 0 to 1000 with at most 3 decimals, FROM not above TO, "
       "not '2:1'"},
      {{"--bunch", "3", "--mode", "modulated", "--start-times", "0:0.0001"},
       "--start-times accepts FROM:TO, microseconds from 0 to 1000 with at most 3 decimals, FROM not above TO, "
       "not '0:0.0001'"},
      {{"--bunch", "0", "--mode", "modulated"}, "--bunch accepts a whole number of ions from 1 to 100000, not '0'"},
      {{"--bunch", "3", "--mode", "modulated", "--sweep", "voltage=1:2:1"},
       "--bunch runs ions of one setting, which --sweep does not; give one of the two"},
      {{"--bunch", "3", "--mode", "modulated", "--voltage", "0"},
       "--bunch needs a voltage and a field above 0, without which the frequency does not sweep"},
      {{"--bunch", "3", "--mode", "modulated", "--pace", "5"},
       "--pace paces the animation of one run; a bunch always runs at full pace"},
      {{"--bunch", "3", "--mode", "modulated", "--shard", "1/2"},
       "--shard divides the runs of a sweep and needs --sweep"},
      {{"--shard", "1/2"}, "--shard divides the runs of a sweep and needs --sweep"},
      {{"--sweep", "voltage=1:2:1", "--voltage", "5"},
       "--voltage sets the voltage that --sweep sweeps; give one of "
       "the two"},
      {{"--field", "1", "--sweep", "field=1:2:1"}, "--field sets the field that --sweep sweeps; give one of the two"},
      {{"--sweep", "field=1:2:1", "--pace", "5"},
       "--pace paces the animation of one run; a sweep always runs at full pace"},
      {{"--sweep", "field=1:2:1", "--sweep", "field=0:1:1"},
       "--sweep given twice sweeps two settings, not the field twice"},
      {{"--sweep", "field=1:2:1", "--sweep", "voltage=0:1:1", "--sweep", "phase=0:1:1"},
       "--sweep sweeps one setting, or given twice the grid of two, not three"},
      {{"--sweep", "voltage=0:2000:1", "--sweep", "phase=-180:180:0.05"},
       "the grid of the two sweeps has 14409201 points, more than the 602301 of the voltage's and the field's whole "
       "ranges"},
      {{"--sweep", "voltage=0:10:1", "--sweep", "field=1:2:1", "--field", "1"},
       "--field sets the field that --sweep sweeps; give one of the two"},
      {{"--merge", "a.csv", "b.csv", "--csv"}, "--merge merges the shards of a sweep and needs the sweep's --sweep"},
      {{"--merge", "a.csv", "--sweep", "voltage=0:10:1"}, "--merge reads and writes the sweep's CSV and needs --csv"},
      {{"--merge", "a.csv", "--sweep", "voltage=0:10:1", "--csv", "--shard", "1/2"},
       "--shard divides the runs of a sweep, which --merge does not run"},
      {{"--merge", "--csv"}, "--merge needs a value: the CSV files of the sweep's shards"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.Arguments);
    // ASSERT stops this test before `*parsed.Error` is read for a line that was wrongly accepted.
    ASSERT_TRUE(parsed.Error) << testing::PrintToString(c.Arguments);
    // The whole text must match, so any change in wording has to be made here as well.
    EXPECT_EQ(*parsed.Error, c.Error);
  }
}

// The help lists every option of the table, each at the start of a line,
// with its value's name, and leaves no name of the table unfilled.
TEST(OptionTable, HelpWalksTheTable) {
  const std::string help = RunnerHelp();
  // rfind at position 0 can only match at the very start, so this checks that the help begins with
  // the two usage lines.
  EXPECT_EQ(help.rfind("Usage: synchrospiralor-cli [options]\n"
                       "  or:  synchrospiralor-cli --sweep PARAM=FROM:TO:STEP [options]\n",
                       0),
            0u);
  // Each fragment begins with a newline and two spaces, so the option has to start a line, with
  // its description at the padded column. Where the name is too long for that, the description
  // begins on the next line.
  for (const char* line : {"\n  --particle P    proton, deuteron or alpha (default proton)\n",
                           "\n  --voltage KV    gap voltage amplitude, a whole number of kilovolts from\n"
                           "                  0 to 2000 (default 800)\n",
                           "\n  --field TESLA   magnetic field in tesla from 0 to 3 in steps of 0.01\n",
                           "\n  --mode M        the machine: constant, synchronous, isochronous or modulated\n",
                           "\n  --synchronous-phase DEG\n                  the modulated machine's synchronous phase",
                           "\n  --bunch N       run a bunch of N ions", "\n  --start-times FROM:TO\n",
                           "\n  --max-steps N   ", "\n  --csv           ", "\n  --plot FILE     ",
                           "\n  --sweep PARAM=FROM:TO:STEP\n                  PARAM is voltage",
                           "\n  --phase DEG     the gap voltage's phase when the run starts, in degrees from\n",
                           "sweep has at most 10000 points.",
                           "A sweep of synchronous-phase needs --mode modulated\n                  or all and adds the "
                           "column synchronous_phase_deg to its rows.",
                           "\n  --jobs N        runs of a sweep or a bunch at once, 1 to 1024", "\n  --shard K/N     ",
                           "\n  --version       the program's version\n", "\n  --help          this text\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  // A '{' in the help would be a name from the table left unfilled.
  EXPECT_EQ(help.find('{'), std::string::npos);
}

// The help names the modes in the order a sweep of all of them writes its
// rows, every machine of the table among them.
TEST(OptionTable, HelpNamesTheOrderOfASweepsModes) {
  std::string help = RunnerHelp();
  // Lines are joined with spaces so the sentence can be found however the help wraps it.
  std::replace(help.begin(), help.end(), '\n', ' ');
  const ParsedCommandLine parsed = ParseCommandLine({"--sweep", "voltage=0:10:10", "--mode", "all"});
  ASSERT_FALSE(parsed.Error) << *parsed.Error;
  // A sweep with --mode all must hold one mode for each entry of FrequencyModes::All.
  ASSERT_EQ(parsed.Plan.Sweep->Modes.size(), std::size(FrequencyModes::All));
  std::string order;
  // Joins the RunnerName of each mode with ", ", in the order the sweep runs them.
  for (const FrequencyMode mode : parsed.Plan.Sweep->Modes) {
    order += (order.empty() ? "" : ", ") + std::string(FrequencyModes::Of(mode).RunnerName);
  }
  EXPECT_NE(help.find("The rows come in the order of the modes (" + order + "), then of the points."),
            std::string::npos)
      << help;
}

// Voltage points are whole kilovolts, field points hundredths of a tesla, and phase and
// synchronous-phase points hundredths of a degree. "field=0,5:0.70:.1" shows that a comma, a
// trailing zero and a leading dot are all read. A range with FROM equal to TO has one point.
// Points stop at the last step not past TO, so 30:89.99:30 gives 30 and 60.
TEST(SweepRange, TextsGiveTheirPointsOrTheirError) {
  const struct {
    const char* Text;
    SweptSetting Setting;
    std::vector<std::int32_t> Points;
  } ranges[] = {
      {"voltage=100:400:100", SweptSetting::Voltage, {100, 200, 300, 400}},
      {"voltage=0:10:4", SweptSetting::Voltage, {0, 4, 8}},
      {"voltage=2000:2000:7", SweptSetting::Voltage, {2000}},
      {"field=0.5:0.7:0.1", SweptSetting::Field, {50, 60, 70}},
      {"field=0,5:0.70:.1", SweptSetting::Field, {50, 60, 70}},
      {"field=2.99:3:0.01", SweptSetting::Field, {299, 300}},
      {"phase=-180:180:90", SweptSetting::Phase, {-18000, -9000, 0, 9000, 18000}},
      {"phase=-37.5:-37.49:0.01", SweptSetting::Phase, {-3750, -3749}},
      {"synchronous-phase=0.01:0.03:0.01", SweptSetting::SynchronousPhase, {1, 2, 3}},
      {"synchronous-phase=30:89.99:30", SweptSetting::SynchronousPhase, {3000, 6000}},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.Text);
    const auto read = SweepRange::Read(r.Text);
    ASSERT_TRUE(std::holds_alternative<SweepRange>(read));
    const SweepRange& range = std::get<SweepRange>(read);
    EXPECT_EQ(range.Setting(), r.Setting);
    std::vector<std::int32_t> points;
    // Position(i) is read for each index below PointCount() to collect the points in order.
    for (std::int32_t i = 0; i < range.PointCount(); ++i) points.push_back(range.Position(i));
    EXPECT_EQ(points, r.Points);
  }
  // These two counts are the whole field and voltage ranges whose product is the grid limit in the
  // refused lines above.
  EXPECT_EQ(std::get<SweepRange>(SweepRange::Read("field=0:3:0.01")).PointCount(), 301);
  EXPECT_EQ(std::get<SweepRange>(SweepRange::Read("voltage=0:2000:1")).PointCount(), 2001);

  // A zero step and empty parts ("voltage=::") are NotAPosition rather than errors of their own. A
  // trailing ':' adds a fourth part. Setting names are matched with exact case. "phase=" is
  // NotThreeParts, while "phase=:" is NotAPosition.
  const struct {
    const char* Text;
    SweepRangeError Error;
  } errors[] = {
      {"voltage", SweepRangeError::NoSetting},
      {"pace=1:2:1", SweepRangeError::UnknownSetting},
      {"Voltage=1:2:1", SweepRangeError::UnknownSetting},
      {"voltage=1:2", SweepRangeError::NotThreeParts},
      {"voltage=1:2:3:4", SweepRangeError::NotThreeParts},
      {"voltage=1:2:3:", SweepRangeError::NotThreeParts},
      {"voltage=1:2:0", SweepRangeError::NotAPosition},
      {"voltage=1:2001:1", SweepRangeError::NotAPosition},
      {"voltage=-1:2:1", SweepRangeError::NotAPosition},
      {"voltage=1.5:2:1", SweepRangeError::NotAPosition},
      {"field=0.5:0.7:0.001", SweepRangeError::NotAPosition},
      {"field=0:3.01:1", SweepRangeError::NotAPosition},
      {"voltage=a:2:1", SweepRangeError::NotAPosition},
      {"voltage=::", SweepRangeError::NotAPosition},
      {"voltage=5:1:1", SweepRangeError::FromAboveTo},
      {"phase=-180.01:0:1", SweepRangeError::NotAPosition},
      {"phase=0:1:0.001", SweepRangeError::NotAPosition},
      {"phase=:", SweepRangeError::NotAPosition},
      {"phase=", SweepRangeError::NotThreeParts},
      {"phase=-180:180:0.03", SweepRangeError::TooManyPoints},
      {"synchronous-phase=0:30:10", SweepRangeError::NotAPosition},
      {"synchronous-phase=30:90:10", SweepRangeError::NotAPosition},
      {"synchronous-phase=30:40:0", SweepRangeError::NotAPosition},
      {"synchronous-phase=30:40:0.001", SweepRangeError::NotAPosition},
      {"synchronous-phase=40:30:1", SweepRangeError::FromAboveTo},
      {"synchronousphase=30:40:1", SweepRangeError::UnknownSetting},
  };
  // Each text must fail, and with exactly the listed kind.
  for (const auto& e : errors) {
    const auto read = SweepRange::Read(e.Text);
    ASSERT_TRUE(std::holds_alternative<SweepRangeError>(read)) << e.Text;
    EXPECT_EQ(std::get<SweepRangeError>(read), e.Error) << e.Text;
  }

  // Shard K/N is read with both parts whole and 1 ≤ K ≤ N ≤ 10000. The loop below refuses a zero
  // K, K above N, a missing part, N over 10000 and a fraction.
  EXPECT_EQ(SweepShard::Read("2/4"), (SweepShard{2, 4}));
  EXPECT_EQ(SweepShard::Read("10000/10000"), (SweepShard{10000, 10000}));
  for (const char* text : {"0/4", "5/4", "4", "1/10001", "1/", "/2", "1.5/2"}) {
    EXPECT_FALSE(SweepShard::Read(text)) << text;
  }
}

}  // namespace
