// SPDX-License-Identifier: GPL-3.0-or-later
// The file that gets the runner's picture: a signal at any moment leaves no
// temporary file behind nor a file written in place empty, what may be
// written is decided before the run as for any program that writes a file,
// and the names of the runner's own descriptors, and any name of the file
// its standard output is, are written through those descriptors.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_process.h"

namespace {

constexpr uid_t OrdinaryUser = 65534;  // nobody
constexpr gid_t OrdinaryGroup = 65534;
constexpr uid_t OtherUser = 12345;
constexpr gid_t OtherGroup = 12346;

bool IsPicture(const std::string& bytes) {
  QImage image;
  return image.loadFromData(QByteArray::fromStdString(bytes), "PNG") && !image.isNull();
}

struct stat StatusOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path << ": " << std::strerror(errno);
  return status;
}

void DefaultSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
}

// In the runner's process before it starts: the ordinary user.
void BecomeOrdinaryUser() {
  if (setgroups(0, nullptr) != 0 || setgid(OrdinaryGroup) != 0 || setuid(OrdinaryUser) != 0) _exit(126);
}

// Waits until the runner has made `mark`, the slow disk's sign that it is at
// the moment asked for, then sends it `signal` and waits for it to end; none
// if it never got there or did not end.
std::optional<Outcome> SignalAtMark(RunningCli& running, const std::filesystem::path& mark, int signal) {
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(mark) && std::chrono::steady_clock::now() < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!std::filesystem::exists(mark) || kill(running.Pid(), signal) != 0) return std::nullopt;
  return running.Finish(std::chrono::seconds(20));
}

// SIGINT, SIGTERM and SIGHUP while the picture is being made durable, the
// moment at which a temporary file stands beside its target: the runner
// ends by the signal, the temporary file is gone and the target is as it
// was, for a single run and for a sweep, for a new and for an existing file.
TEST(PictureFile, SignalWhileItIsWrittenLeavesNoTemporaryFile) {
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
  } runs[] = {
      {"single run", {"--max-steps", "20000"}},
      {"sweep", {"--sweep", "voltage=1900:2000:100", "--max-steps", "20000"}},
  };
  for (const auto& run : runs) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      for (const bool existing : {false, true}) {
        SCOPED_TRACE(std::string(run.Name) + ", " + strsignal(signal) + (existing ? ", existing file" : ", new file"));
        const ScratchFolder folder;
        const ScratchFolder marks;
        const std::filesystem::path target = folder.Path / "run.png";
        if (existing) std::ofstream(target) << "the older picture";
        const std::filesystem::path mark = marks.Path / "syncing";
        std::vector<std::string> arguments = run.Arguments;
        arguments.insert(arguments.end(), {"--plot", target});
        RunningCli running(arguments, {"LC_ALL=C", "LD_PRELOAD=" SLOW_DISK_PRELOAD, "SLOW_SYNC_MARK=" + mark.string()},
                           DefaultSignals);
        const std::optional<Outcome> outcome = SignalAtMark(running, mark, signal);
        ASSERT_TRUE(outcome) << "the picture was never made durable, or the runner did not end";
        EXPECT_EQ(outcome->Signal, signal) << outcome->Err;
        EXPECT_EQ(outcome->Err, "");
        EXPECT_EQ(folder.Names(), existing ? std::vector<std::string>{"run.png"} : std::vector<std::string>{});
        if (existing) {
          EXPECT_EQ(ReadFile(target), "the older picture");
        }
      }
    }
  }
}

// What becomes of an existing file, for an ordinary user and for the
// superuser: refused before the run where the user may not write it;
// replaced where the new file keeps its owner, group and mode and the
// folder allows the new file and the rename; written in place elsewhere.
TEST(PictureFile, WhatMayBeWrittenIsDecidedBeforeTheRun) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as two users needs the superuser";
  enum class Fate { Refused, Replaced, InPlace };
  const struct {
    const char* Name;
    bool AsOrdinaryUser;
    mode_t FolderMode;
    bool FolderOfTheUser;
    bool FileOfTheUser;
    mode_t FileMode;
    Fate Expected;
  } cases[] = {
      {"the user's own read-only file", true, 0755, true, true, 0444, Fate::Refused},
      {"another user's file in a world-writable folder", true, 0777, false, false, 0644, Fate::Refused},
      {"the user's own file in the user's folder", true, 0755, true, true, 0640, Fate::Replaced},
      {"the user's file in a folder the user may not write", true, 0755, false, true, 0644, Fate::InPlace},
      {"another user's writable file in a world-writable folder", true, 0777, false, false, 0666, Fate::InPlace},
      {"another user's writable file in a sticky folder", true, 01777, false, false, 0666, Fate::InPlace},
      {"another user's file, for the superuser", false, 0755, false, false, 0640, Fate::Replaced},
      {"the user's own set-user-ID and set-group-ID file", true, 0755, true, true, 06750, Fate::Replaced},
  };
  const RunnerForAnyUser runner;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const ScratchFolder scratch;
    std::filesystem::permissions(scratch.Path, std::filesystem::perms(0755));
    const std::filesystem::path folder = scratch.Path / "place";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "run.png";
    std::ofstream(file) << "the older picture";
    const uid_t fileOwner = c.FileOfTheUser ? OrdinaryUser : OtherUser;
    const gid_t fileGroup = c.FileOfTheUser ? OrdinaryGroup : OtherGroup;
    ASSERT_EQ(chown(file.c_str(), fileOwner, fileGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), c.FileMode), 0);
    ASSERT_EQ(chown(folder.c_str(), c.FolderOfTheUser ? OrdinaryUser : 0, 0), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.FolderMode), 0);
    const struct stat before = StatusOf(file);

    std::function<void()> becomeOrdinaryUser;
    if (c.AsOrdinaryUser) becomeOrdinaryUser = BecomeOrdinaryUser;
    const Outcome outcome =
        RunCli({"--max-steps", "20000", "--plot", file}, {"LC_ALL=C"}, becomeOrdinaryUser, runner.Runner());

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"run.png"});
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (c.Expected == Fate::Refused) {
      EXPECT_EQ(outcome.Status, 1);
      EXPECT_EQ(outcome.Out, "");
      EXPECT_EQ(outcome.Err,
                "synchrospiralor-cli: cannot write the plot '" + file.string() + "': " + std::strerror(EACCES) + "\n");
      EXPECT_EQ(ReadFile(file), "the older picture");
      continue;
    }
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_TRUE(IsPicture(ReadFile(file)));
    EXPECT_EQ(after.st_ino == before.st_ino, c.Expected == Fate::InPlace);
  }
}

// A file the runner may write but not replace is written in place: a signal
// after it has been emptied waits until it holds the whole picture, and the
// runner then ends by it. The folder is one the user may not write in: as
// the superuser, one of the superuser's that the ordinary user runs in.
TEST(PictureFile, SignalWhileWrittenInPlaceLeavesTheWholePicture) {
  const bool superuser = geteuid() == 0;
  const RunnerForAnyUser runner;
  const ScratchFolder scratch;
  std::filesystem::permissions(scratch.Path, std::filesystem::perms(0755));
  const std::filesystem::path folder = scratch.Path / "place";
  std::filesystem::create_directory(folder);
  const std::filesystem::path file = folder / "run.png";
  std::ofstream(file) << "the older picture";
  const std::filesystem::path marks = scratch.Path / "marks";
  std::filesystem::create_directory(marks);
  std::filesystem::permissions(marks, std::filesystem::perms(0777));
  if (superuser) {
    ASSERT_EQ(chown(file.c_str(), OrdinaryUser, OrdinaryGroup), 0);
  }
  std::filesystem::permissions(folder, std::filesystem::perms(superuser ? 0755 : 0555));

  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const std::filesystem::path mark = marks / ("emptied-" + std::to_string(signal));
    RunningCli running(
        {"--max-steps", "20000", "--plot", file},
        {"LC_ALL=C", "LD_PRELOAD=" + runner.SlowDisk(), "SLOW_TRUNCATE_MARK=" + mark.string()},
        [superuser] {
          DefaultSignals();
          if (superuser) BecomeOrdinaryUser();
        },
        runner.Runner());
    const std::optional<Outcome> outcome = SignalAtMark(running, mark, signal);
    ASSERT_TRUE(outcome) << "the file was never written in place, or the runner did not end";
    EXPECT_EQ(outcome->Signal, signal) << outcome->Err;
    EXPECT_TRUE(IsPicture(ReadFile(file)));
  }
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N are the runner's descriptors,
// and so is any other name of the file standard output is: the picture
// goes through them at their offsets, so that a table on the same standard
// output stays and a file the caller opened keeps its name and identity. A descriptor that is not open for writing is
// refused before the run.
TEST(PictureFile, NamesOfDescriptorsAreWrittenThroughThem) {
  const std::vector<std::string> settings{"--csv", "--max-steps", "20000"};
  const std::string table = RunCli(settings).Out;
  auto withPlot = [&](const std::string& path) {
    std::vector<std::string> arguments = settings;
    arguments.insert(arguments.end(), {"--plot", path});
    return arguments;
  };

  // Standard output is a file here: any name of it is the descriptor, not
  // a file to replace under the table.
  for (const std::string name : {"/dev/stdout", "/dev//stdout", "/dev/./stdout", "/dev/fd/../fd/1",
                                 "/proc/thread-self/fd/1", "//proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    const Outcome both = RunCli(withPlot(name));
    EXPECT_EQ(both.Status, 0) << both.Err;
    ASSERT_EQ(both.Out.substr(0, table.size()), table);
    EXPECT_TRUE(IsPicture(both.Out.substr(table.size())));
  }

  for (const std::string name : {"/dev/fd/3", "/proc/self/fd/3"}) {
    SCOPED_TRACE(name);
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path / "s.png";
    std::ofstream(file) << "the older picture";
    const ino_t identity = StatusOf(file).st_ino;
    const Outcome outcome = RunCli(withPlot(name), {"LC_ALL=C"}, [&file] {
      const int descriptor = open(file.c_str(), O_WRONLY | O_TRUNC);
      if (descriptor < 0 || dup2(descriptor, 3) != 3) _exit(126);
    });
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, table);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"s.png"});
    EXPECT_EQ(StatusOf(file).st_ino, identity);
    EXPECT_TRUE(IsPicture(ReadFile(file)));
  }

  const ScratchFolder folder;
  const std::filesystem::path readOnly = folder.Path / "r.png";
  std::ofstream(readOnly) << "the older picture";
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "descriptor 3 open for reading only" : "descriptor 3 not open");
    const Outcome outcome = RunCli(withPlot("/dev/fd/3"), {"LC_ALL=C"}, [open, &readOnly] {
      close(3);
      if (open && ::open(readOnly.c_str(), O_RDONLY) != 3) _exit(126);
    });
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err,
              std::string("synchrospiralor-cli: cannot write the plot '/dev/fd/3': ") + std::strerror(EBADF) + "\n");
  }
  EXPECT_EQ(ReadFile(readOnly), "the older picture");
}

}  // namespace
