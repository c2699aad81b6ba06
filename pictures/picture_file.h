// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

// The file that receives a picture, the runner's --plot and the window's
// saved layout alike, decided before the picture is made as a program that
// opens the file for writing decides it:
//  - a name that does not exist yet gets a new file;
//  - an existing regular file (also through symbolic links, which stay) must
//    be one the user may write; it is replaced by a new file where that
//    keeps its owner, group and mode and its folder lets the new file be
//    made beside it, and else written in place, whole: the terminating
//    signals wait from the moment it is emptied until it holds the picture;
//  - any other file that exists, such as a device or a FIFO, keeps its
//    identity and is written in place;
//  - /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name a
//    descriptor the program was given, and any name of the file that
//    standard output or standard error is (the same device and inode,
//    however the name is spelt) names that descriptor: it is written at
//    its own offset, so that what the program wrote there before stays.
// A new or replacing file is written beside the target under a name of its
// own and renamed over it once complete, so that a failed write, or a
// signal at any moment, never leaves half a picture or the temporary file.
class PictureFile {
 public:
  // Whether opening a FIFO waits for a program that reads it: the runner's
  // user may start the reader later; the window must not wait, so there a
  // FIFO without a reader is refused.
  enum class FifoReader { WaitFor, MustBeThere };

  // `writer` names the program in the names of its temporary files.
  PictureFile(std::string path, std::string_view writer);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  // Whether the picture can be written: the system's reason if not. Tried
  // before the picture is made, so that a wrong name does not cost a whole
  // run. A file written in place is opened here and kept open (a FIFO may
  // wait here for its reader); for a new or replacing file one is made
  // beside the target and removed again, so nothing is left behind.
  std::optional<std::string> Open(FifoReader reader = FifoReader::WaitFor);

  // Writes `bytes`, the encoded picture in any format, once, after Open
  // succeeded; the reason if it could not.
  std::optional<std::string> Write(const QByteArray& bytes);

  // The name as it was given.
  const std::string& Path() const { return Name; }

 private:
  // How the picture reaches the file; decided by Open.
  enum class Way {
    NewFile,        // a new file renamed to the name
    ReplacingFile,  // a new file with the old one's owner, group and mode, renamed over it
    InPlace,        // written through InPlaceDescriptor
  };

  std::optional<std::string> OpenDescriptor(int given);
  std::optional<std::string> OpenRegularFile(const struct stat& status);
  std::optional<std::string> OpenOtherFile(FifoReader reader);
  std::optional<std::string> WriteInPlace(const QByteArray& bytes);
  std::optional<std::string> WriteThroughNewFile(const QByteArray& bytes) const;

  std::string Name;
  std::string TemporaryPrefix;
  // The file the name leads to after its symbolic links.
  std::string Target;
  Way Chosen = Way::NewFile;
  // The owner, group and mode a replacing file takes over.
  struct stat Replaced {};
  int InPlaceDescriptor = -1;
  // A regular file written in place loses its old content first.
  bool EmptyFirst = false;
};
