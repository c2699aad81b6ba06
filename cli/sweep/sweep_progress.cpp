// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_progress.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::chrono::milliseconds RedrawInterval(250);
// Back to the start of the line and clear it.
constexpr const char* EraseLine = "\r\033[K";

// Seconds as m:ss, or h:mm:ss from an hour on.
std::string Duration(double seconds) {
  const long long whole = std::llround(seconds);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

SweepProgress::SweepProgress(std::size_t total)
    : Total(total), OnTerminal(isatty(STDERR_FILENO) == 1), OutputOnTerminal(isatty(STDOUT_FILENO) == 1) {}

void SweepProgress::Update(std::size_t done) {
  if (!OnTerminal) return;
  const Clock::time_point now = Clock::now();
  if (LastDrawn != Clock::time_point() && now - LastDrawn < RedrawInterval) return;
  LastDrawn = now;
  const double elapsed = std::chrono::duration<double>(now - Start).count();
  std::string line = std::string(EraseLine) + "sweep: " + std::to_string(done) + " of " + std::to_string(Total) +
                     " runs done, " + Duration(elapsed) + " elapsed, ";
  if (done > 0) {
    line += "about " + Duration(elapsed / static_cast<double>(done) * static_cast<double>(Total - done)) + " left";
  } else {
    line += "time left not known yet";
  }
  Write(line);
  Shown = true;
}

void SweepProgress::MakeRoomForOutput() {
  if (OutputOnTerminal) Erase();
}

void SweepProgress::Erase() {
  if (!Shown) return;
  Write(EraseLine);
  Shown = false;
}

void SweepProgress::Write(const std::string& text) const {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written < 0 && errno == EINTR) continue;
    // A terminal that takes no more gets no progress; the sweep goes on.
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}
