// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr std::chrono::milliseconds PollInterval(10);

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

RunningCli::RunningCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                       const std::function<void()>& inChild, const std::string& executable) {
  char outPath[] = "/tmp/synchrospiralor-cli-out-XXXXXX";
  char errPath[] = "/tmp/synchrospiralor-cli-err-XXXXXX";
  const int out = mkstemp(outPath);
  const int err = mkstemp(errPath);
  OutPath = outPath;
  ErrPath = errPath;
  std::vector<std::string> argumentTexts{executable};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv, envp;
  for (std::string& a : argumentTexts) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts = environment;
  environmentTexts.emplace_back("PATH=/usr/bin:/bin");
  for (std::string& e : environmentTexts) envp.push_back(e.data());
  envp.push_back(nullptr);

  Child = fork();
  if (Child == 0) {
    dup2(out, 1);
    dup2(err, 2);
    if (inChild) inChild();
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out);
  close(err);
}

RunningCli::~RunningCli() {
  if (Child > 0) Finish(std::chrono::milliseconds(0));
  std::remove(OutPath.c_str());
  std::remove(ErrPath.c_str());
}

std::optional<Outcome> RunningCli::Finish(std::optional<std::chrono::milliseconds> patience) {
  int status = 0;
  if (patience) {
    const auto deadline = std::chrono::steady_clock::now() + *patience;
    while (waitpid(Child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(Child, SIGKILL);
        waitpid(Child, &status, 0);
        Child = -1;
        return std::nullopt;
      }
      std::this_thread::sleep_for(PollInterval);
    }
  } else {
    waitpid(Child, &status, 0);
  }
  Child = -1;
  Outcome outcome;
  outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  outcome.Out = ReadFile(OutPath);
  outcome.Err = ReadFile(ErrPath);
  return outcome;
}

Outcome RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::function<void()>& inChild, const std::string& executable) {
  RunningCli running(arguments, environment, inChild, executable);
  return *running.Finish();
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

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream stream(line);
  for (std::string cell; stream >> cell;) cells.push_back(cell);
  return cells;
}

ScratchFolder::ScratchFolder() {
  char path[] = "/tmp/synchrospiralor-cli-plot-XXXXXX";
  Path = mkdtemp(path);
}

ScratchFolder::~ScratchFolder() { std::filesystem::remove_all(Path); }

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

RunnerForAnyUser::RunnerForAnyUser() {
  namespace fs = std::filesystem;
  fs::permissions(Folder.Path, fs::perms(0755));
  fs::copy_file(SYNCHROSPIRALOR_CLI, Runner());
  fs::copy_file(SLOW_DISK_PRELOAD, SlowDisk());
  for (const std::string& file : {Runner(), SlowDisk()}) fs::permissions(file, fs::perms(0755));
}

int PixelsOfColour(const QImage& image, const QRect& area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (std::abs(qRed(pixel) - qRed(colour)) <= 10 && std::abs(qGreen(pixel) - qGreen(colour)) <= 10 &&
          std::abs(qBlue(pixel) - qBlue(colour)) <= 10) {
        ++count;
      }
    }
  }
  return count;
}

void ExpectUsageError(const BadCommandLine& bad) {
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
