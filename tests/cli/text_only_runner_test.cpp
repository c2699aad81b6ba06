// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's tables, CSV, sweeps, bunches, merges, help and errors come
// from its text library alone: the runner built without its pictures writes
// them byte for byte as the runner does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace {

// One command line to run through both runners: its arguments, and the environment it runs in.
struct TextCommandLine {
  std::vector<std::string> Arguments;
  // A case that gives its own list replaces this one whole, so {"LC_ALL=de_DE.UTF-8"} runs with
  // the German locale in place of C.
  std::vector<std::string> Environment = {"LC_ALL=C"};
};

// Runs the same line through the full runner and through SYNCHROSPIRALOR_TEXT_ONLY_RUNNER, then
// requires the same exit status, standard output and standard error.
void ExpectTheSame(const TextCommandLine& line) {
  const Outcome runner = RunCli(line.Arguments, line.Environment);
  const Outcome textOnly = RunCli(line.Arguments, line.Environment, {}, SYNCHROSPIRALOR_TEXT_ONLY_RUNNER);
  EXPECT_EQ(textOnly.Status, runner.Status);
  EXPECT_EQ(textOnly.Out, runner.Out);
  EXPECT_EQ(textOnly.Err, runner.Err);
}

TEST(TextOnlyRunner, WritesWhatTheRunnerWritesWithoutAPicture) {
  // The last case asks for a picture in a folder that does not exist, so the text-only runner must
  // fail exactly as the full runner does there.
  const TextCommandLine lines[] = {
      {{"--help"}},
      {{"--version"}},
      {{"--voltage", "2000", "--max-steps", "200000"}},
      {{"--voltage", "2000", "--max-steps", "200000"}, {"LC_ALL=de_DE.UTF-8"}},
      {{"--particle", "alpha", "--field", "2", "--mode", "synchronous", "--max-steps", "300000", "--csv"}},
      {{"--mode", "isochronous", "--voltage", "2000", "--phase", "30", "--max-steps", "200000", "--csv"}},
      {{"--mode", "modulated", "--voltage", "2000", "--max-steps", "200000"}, {"LC_ALL=de_DE.UTF-8"}},
      {{"--voltage", "0", "--max-steps", "3000", "--csv"}},
      {{"--sweep", "voltage=1800:2000:100", "--mode", "all", "--max-steps", "150000", "--csv", "--jobs", "2"}},
      {{"--sweep", "voltage=1900:2000:100", "--sweep", "phase=0:10:10", "--max-steps", "100000", "--shard", "2/3"}},
      {{"--sweep", "voltage=1900:2000:100", "--sweep", "phase=0:10:10", "--max-steps", "100000", "--plan"}},
      {{"--bunch", "4", "--mode", "modulated", "--start-times", "0:0.3", "--voltage", "2000", "--max-steps", "100000",
        "--jobs", "2"}},
      {{"--voltage", "3000"}},
      {{"--mode", "all"}},
      {{"--pace", "10", "--sweep", "voltage=0:10:5"}},
      {{"--bunch", "4"}},
      {{"--voltage", "2000", "--plot", "/nonexistent/folder/run.png"}},
  };
  for (const TextCommandLine& line : lines) {
    // Labels any failure with the arguments of the case that produced it.
    SCOPED_TRACE(testing::PrintToString(line.Arguments));
    ExpectTheSame(line);
  }
}

TEST(TextOnlyRunner, MergesWhatTheRunnerMerges) {
  const ScratchFolder folder;
  const std::vector<std::string> sweep = {
      "--sweep", "voltage=1900:2000:100", "--sweep", "phase=0:10:10", "--max-steps", "100000", "--csv"};
  std::vector<std::string> merge = {"--merge"};
  // The first character of each shard, '1' or '2', names its file: shard1.csv and shard2.csv.
  for (const char* shard : {"1/2", "2/2"}) {
    std::vector<std::string> arguments = sweep;
    arguments.insert(arguments.end(), {"--shard", shard});
    // Both shard files are written by the full runner alone, so only the merge itself is compared.
    const Outcome written = RunCli(arguments);
    ASSERT_EQ(written.Status, 0) << written.Err;
    const std::filesystem::path file = folder.Path / (std::string("shard") + shard[0] + ".csv");
    std::ofstream(file) << written.Out;
    merge.push_back(file.string());
  }
  // The sweep options follow the files, giving "--merge shard1.csv shard2.csv --sweep …".
  merge.insert(merge.end(), sweep.begin(), sweep.end());
  ExpectTheSame({merge});
  // One shard missing: the same refusal.
  merge.erase(merge.begin() + 2);
  ExpectTheSame({merge});
}

}  // namespace
