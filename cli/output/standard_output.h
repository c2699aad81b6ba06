// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The runner's standard output. Each text goes to the system at once, so
// that a reader sees every row as the run finds it and a write that fails is
// known at once, while the run can still stop. The reason for the first
// failure is kept, and nothing is written after it.
class StandardOutput {
 public:
  // Standard output may be closed from the start (">&-"); then it counts as
  // failed before anything is written, before a file opened later could
  // take its descriptor.
  StandardOutput();

  // Writes all of `text`; false if this or an earlier write failed.
  bool Write(std::string_view text);
  // The system's reason for the failed write ("No space left on device");
  // empty while none has failed.
  const std::string& Failure() const { return FailureReason; }

 private:
  std::string FailureReason;
};
