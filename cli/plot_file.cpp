// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

namespace {

// As many symbolic links as the system follows in one path.
constexpr int MostSymbolicLinks = 40;
// The file that becomes the picture is written under this name with six
// letters added, short enough for any folder whose files may have long names.
constexpr std::string_view TemporaryPrefix = ".synchrospiralor-cli-";
constexpr int TemporaryLetters = 6;
constexpr int TemporaryNameAttempts = 100;
constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string Reason(int error) { return std::strerror(error); }

// The folder part of `path` with its slash, empty for the current folder.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The file that `path` names after following its symbolic links; it need not
// exist. The new picture replaces that file, and the links stay.
std::string LinkTarget(std::string path) {
  std::array<char, PATH_MAX> target;
  for (int link = 0; link < MostSymbolicLinks; ++link) {
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) break;
    const std::string text(target.data(), static_cast<std::size_t>(length));
    path = text.starts_with('/') ? text : FolderOf(path) + text;
  }
  return path;
}

// Creates a file of a name of its own in `folder`, with the permissions the
// process gives new files; its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& folder, std::string& name) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> letter(0, Letters.size() - 1);
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    name = folder;
    name += TemporaryPrefix;
    for (int i = 0; i < TemporaryLetters; ++i) name += Letters[letter(random)];
    const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

std::optional<std::string> WriteAll(int descriptor, const QByteArray& bytes) {
  const char* data = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = write(descriptor, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Reason(errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return std::nullopt;
}

}  // namespace

PlotFile::PlotFile(std::string path) : Path(std::move(path)) {}

PlotFile::~PlotFile() {
  if (InPlaceDescriptor >= 0) close(InPlaceDescriptor);
}

std::optional<std::string> PlotFile::Open() {
  // The name as the system looks it up: this also finds a name too long for
  // it, which the new file's creation beside it would not.
  struct stat status;
  if (stat(Path.c_str(), &status) != 0) {
    if (errno != ENOENT) return Reason(errno);
  } else if (!S_ISREG(status.st_mode)) {
    InPlaceDescriptor = open(Path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (InPlaceDescriptor < 0) return Reason(errno);
    return std::nullopt;
  }
  std::string temporary;
  const int descriptor = CreateTemporary(FolderOf(LinkTarget(Path)), temporary);
  if (descriptor < 0) return Reason(errno);
  close(descriptor);
  unlink(temporary.c_str());
  return std::nullopt;
}

std::optional<std::string> PlotFile::Write(const QByteArray& bytes) {
  return InPlaceDescriptor >= 0 ? WriteInPlace(bytes) : WriteReplacing(bytes);
}

std::optional<std::string> PlotFile::WriteInPlace(const QByteArray& bytes) {
  std::optional<std::string> problem = WriteAll(InPlaceDescriptor, bytes);
  if (close(std::exchange(InPlaceDescriptor, -1)) != 0 && !problem) problem = Reason(errno);
  return problem;
}

std::optional<std::string> PlotFile::WriteReplacing(const QByteArray& bytes) const {
  const std::string target = LinkTarget(Path);
  struct stat replaced;
  const bool replacing = stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  std::string temporary;
  const int descriptor = CreateTemporary(FolderOf(target), temporary);
  if (descriptor < 0) return Reason(errno);
  // The picture keeps the permissions of the file it replaces, and is on
  // the disk before its name is.
  std::optional<std::string> problem;
  if (replacing && fchmod(descriptor, replaced.st_mode & 0777) != 0) problem = Reason(errno);
  if (!problem) problem = WriteAll(descriptor, bytes);
  if (!problem && fdatasync(descriptor) != 0) problem = Reason(errno);
  if (close(descriptor) != 0 && !problem) problem = Reason(errno);
  if (!problem && rename(temporary.c_str(), target.c_str()) != 0) problem = Reason(errno);
  if (problem) unlink(temporary.c_str());
  return problem;
}
