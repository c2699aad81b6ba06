// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>
#include <string>

// The file that receives the picture of a run. A name that does not exist
// yet or names a regular file (also through symbolic links, which stay) gets
// a new file, written beside it under a name of its own and renamed over it
// once complete, so that a failed write never leaves half a picture. Any
// other file that exists, such as a device, a FIFO or the /dev/fd entry of a
// descriptor the caller opened, keeps its identity and is written in place.
class PlotFile {
 public:
  explicit PlotFile(std::string path);
  ~PlotFile();
  PlotFile(const PlotFile&) = delete;
  PlotFile& operator=(const PlotFile&) = delete;

  // Whether the picture can be written: the system's reason if not. Tried
  // before the runs, so that a wrong name does not cost a whole run. A file
  // written in place is opened here and kept open (a FIFO waits here for its
  // reader); for a new file one is created beside it and removed again, so
  // nothing is left behind.
  std::optional<std::string> Open();

  // Writes `bytes`, the encoded picture in any format, once, after Open
  // succeeded; the reason if it could not.
  std::optional<std::string> Write(const QByteArray& bytes);

 private:
  std::optional<std::string> WriteInPlace(const QByteArray& bytes);
  std::optional<std::string> WriteReplacing(const QByteArray& bytes) const;

  std::string Path;
  int InPlaceDescriptor = -1;
};
