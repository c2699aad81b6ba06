// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

StandardOutput::StandardOutput() {
  if (fcntl(STDOUT_FILENO, F_GETFD) == -1) FailureReason = std::strerror(errno);
}

bool StandardOutput::Write(std::string_view text) {
  while (FailureReason.empty() && !text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written >= 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno != EINTR) {
      FailureReason = std::strerror(errno);
    }
  }
  return FailureReason.empty();
}
