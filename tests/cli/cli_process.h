// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runner started as a user starts it, for the tests: its arguments, its
// environment, its output and how it ended; scratch folders for its files.

#include <sys/types.h>

#include <QImage>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Outcome {
  int Status = -1;  // -1 if a signal ended the runner
  int Signal = 0;
  std::string Out, Err;
};

std::string ReadFile(const std::string& path);

// A runner that has been started and not yet waited for.
class RunningCli {
 public:
  // Starts the runner with `arguments` in an environment of only
  // `environment` (plus PATH), its output going to files so that neither
  // pipe can block. `inChild` then changes the runner's descriptors, limits
  // or signals as a shell would, in the child process before the runner
  // starts (only calls that are safe after fork).
  RunningCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {"LC_ALL=C"},
             const std::function<void()>& inChild = {}, const std::string& executable = SYNCHROSPIRALOR_CLI);
  ~RunningCli();
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;

  pid_t Pid() const { return Child; }
  // What it has written to standard output so far.
  std::string OutputSoFar() const { return ReadFile(OutPath); }
  // Waits for it to end, at most `patience` if given: if it has not ended
  // by then, it is killed and none is returned.
  std::optional<Outcome> Finish(std::optional<std::chrono::milliseconds> patience = std::nullopt);

 private:
  std::string OutPath, ErrPath;
  pid_t Child = -1;
};

// Starts the runner as RunningCli does and waits for it.
Outcome RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {"LC_ALL=C"},
               const std::function<void()>& inChild = {}, const std::string& executable = SYNCHROSPIRALOR_CLI);

std::vector<std::string> Lines(const std::string& text);

// A command line the runner must refuse, and what its message must name.
struct BadCommandLine {
  std::vector<std::string> Arguments;
  std::vector<std::string> Named;  // the message names the option and what it accepts
};

// Runs the runner on `bad` and expects a usage error: nothing on standard
// output, one line on standard error that names every text of `bad.Named`,
// exit status 2.
void ExpectUsageError(const BadCommandLine& bad);
std::vector<std::string> Fields(const std::string& line, char separator);
// Whitespace-separated cells of a table line.
std::vector<std::string> Cells(const std::string& line);

// A folder of its own for the files of one test, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // The names in it, sorted.
  std::vector<std::string> Names() const;
  std::filesystem::path Path;
};

// The runner and the tests' slow disk copied into a folder every user may
// enter and read, for a runner started as another user: the build's own
// may lie in a folder only its owner enters, as root's home (0700) is.
class RunnerForAnyUser {
 public:
  RunnerForAnyUser();
  std::string Runner() const { return (Folder.Path / "synchrospiralor-cli").string(); }
  std::string SlowDisk() const { return (Folder.Path / "slow_disk_preload.so").string(); }

 private:
  ScratchFolder Folder;
};

// Pixels of `area` within a small distance of `colour` in every channel.
int PixelsOfColour(const QImage& image, const QRect& area, QRgb colour);
