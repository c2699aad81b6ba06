// The headless runner as a user starts it: options, output, exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recording_window.h"
#include "run_simulation.h"
#include "step_limited_window.h"

namespace {

struct Outcome {
  int Status = -1;
  std::string Out, Err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the runner with `arguments` in an environment of only `environment`
// (plus PATH), its output going to files so that neither pipe can block.
Outcome RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  char outPath[] = "/tmp/synchrospiralor-cli-out-XXXXXX";
  char errPath[] = "/tmp/synchrospiralor-cli-err-XXXXXX";
  const int out = mkstemp(outPath);
  const int err = mkstemp(errPath);
  std::vector<std::string> argumentTexts{SYNCHROSPIRALOR_CLI};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv, envp;
  for (std::string& a : argumentTexts) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts = environment;
  environmentTexts.emplace_back("PATH=/usr/bin:/bin");
  for (std::string& e : environmentTexts) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(out);
  close(err);
  Outcome outcome;
  outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.Out = ReadFile(outPath);
  outcome.Err = ReadFile(errPath);
  std::remove(outPath);
  std::remove(errPath);
  return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, separator);) fields.push_back(field);
  return fields;
}

// Whitespace-separated cells of a table line.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream stream(line);
  for (std::string cell; stream >> cell;) cells.push_back(cell);
  return cells;
}

const char* const CsvHeader = "step,gap_transits,radius_m,speed_1e8_m_s,v_over_c,frequency_mhz,kinetic_energy_mev";

struct BadInput {
  std::vector<std::string> Arguments;
  std::vector<std::string> Named;  // the message names the option and what it accepts
};

const BadInput BadInputs[] = {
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
    {{"--mode", "fast"}, {"--mode", "constant or synchronous", "'fast'"}},
    {{"--pace", "1001"}, {"--pace", "0 to 1000"}},
    {{"--pace", "0x10"}, {"--pace", "0 to 1000"}},
    {{"--max-steps", "0"}, {"--max-steps", "1 to 2147483647"}},
    {{"--max-steps", "2147483648"}, {"--max-steps", "1 to 2147483647"}},
    {{"--max-steps", "many"}, {"--max-steps", "'many'"}},
    {{"--csv=yes"}, {"--csv", "no value"}},
    {{"--voltage", "800", "extra"}, {"'extra'"}},
};

TEST(Runner, BadInputIsOneLineOnStderrAndExitStatus2) {
  for (const BadInput& bad : BadInputs) {
    std::string shown;
    for (const std::string& a : bad.Arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    const Outcome outcome = RunCli(bad.Arguments);
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_EQ(outcome.Out, "");
    const std::vector<std::string> lines = Lines(outcome.Err);
    ASSERT_EQ(lines.size(), 1u) << outcome.Err;
    EXPECT_EQ(outcome.Err.back(), '\n');
    for (const std::string& named : bad.Named) EXPECT_NE(lines[0].find(named), std::string::npos) << lines[0];
  }
}

TEST(Runner, HelpGoesToStdout) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome outcome = RunCli({"--voltage", "500", option});
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out.rfind("Usage: synchrospiralor-cli", 0), 0u);
    for (const char* named : {"--particle", "--voltage", "--field", "--mode", "--pace", "--max-steps", "--csv"}) {
      EXPECT_NE(outcome.Out.find(named), std::string::npos) << named;
    }
  }
}

// Accepted forms of the values: both separators and "=" for the field.
TEST(Runner, AcceptsTheSlidersGridInSeveralSpellings) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--field", "1.50"}, {"--field=1,5"}, {"--field", "0.07"},
                                             {"--field", "3"}, {"--voltage=0"}, {"--voltage", "2000"},
                                             {"--pace", "0"}, {"--particle", "alpha", "--mode", "synchronous"}}) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--csv", "--max-steps", "10"});
    const Outcome outcome = RunCli(all);
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(Lines(outcome.Out).back(), "# end: steps=10, stopped");
  }
}

// The rows are the readouts of a run of the core on the same settings,
// taken when Edit4 is written, with the step count of that moment.
void ExpectRowsOfTheCore(const std::vector<std::vector<std::string>>& rows, const Settings& settings,
                         const std::string& separator, std::int64_t steps) {
  ProgramState state;
  SelectSpecies(state, settings.Species);
  RecordingWindow window(settings, separator);
  StepLimitedWindow limited(window, state, steps);
  RunSimulation(state, limited);
  ASSERT_EQ(rows.size(), window.Rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GapExitRow& r = window.Rows[i];
    EXPECT_EQ(rows[i], (std::vector<std::string>{std::to_string(r.Step), r.GapCount, r.Radius, r.Speed, r.BetaValue,
                                                 r.Frequency, r.Energy}))
        << "row " << i;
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
  Settings settings;
  settings.Species = Species::Deuteron;
  settings.VoltageKilovolts = 1200;
  settings.FieldHundredths = 120;
  settings.Synchronous = true;
  ExpectRowsOfTheCore(rows, settings, ".", 600000);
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
    ExpectRowsOfTheCore(rows, Settings{}, locale.Separator, 250000);
  }
}

// A whole run at the start-up settings in synchronous mode: the end line
// holds the expected steps and total time.
TEST(Runner, FullRunEndsWithStepsAndTotalTime) {
  const Outcome outcome = RunCli({"--csv", "--mode", "synchronous"});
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
  EXPECT_EQ(std::vector<std::string>(last.begin() + 1, last.end()),
            (std::vector<std::string>{"33.5", "0.501", "0.7000", "0.2335", "22.24", "26.67"}));
}

TEST(Runner, WithoutVoltageOnlyTheStepLimitEndsTheRun) {
  const Outcome outcome = RunCli({"--voltage", "0", "--max-steps", "50000"});
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const std::vector<std::string> lines = Lines(outcome.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "# end: steps=50000, stopped");
}

}  // namespace
