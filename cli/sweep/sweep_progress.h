// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// The progress line of a sweep on standard error, when that is a terminal:
// the runs done of all, the time since the start and an estimate of the time
// left, redrawn at most four times a second. Where standard error is no
// terminal it writes nothing.
class SweepProgress {
 public:
  explicit SweepProgress(std::size_t total);
  ~SweepProgress() { Erase(); }
  SweepProgress(const SweepProgress&) = delete;
  SweepProgress& operator=(const SweepProgress&) = delete;

  // Redraws the line with `done` runs done, unless it was drawn less than a
  // quarter of a second ago.
  void Update(std::size_t done);
  // Takes the line away before output to standard output, if that is the
  // same terminal; the next update draws it again.
  void MakeRoomForOutput();
  // Takes the line away.
  void Erase();

 private:
  using Clock = std::chrono::steady_clock;
  void Write(const std::string& text) const;

  std::size_t Total;
  bool Shown = false;
  bool OnTerminal = false;
  bool OutputOnTerminal = false;
  Clock::time_point Start = Clock::now();
  Clock::time_point LastDrawn;
};
