// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the runner by the tests, a disk that is slow at the two
// moments at which a picture file stands half made, so that a test can send
// a signal at that moment every time:
//  - fdatasync, which makes a new picture durable before it gets its name,
//    with SLOW_SYNC_MARK set;
//  - ftruncate, which empties a file written in place before the picture
//    is written into it, with SLOW_TRUNCATE_MARK set.
// Each first creates the file its variable names and then waits three
// seconds.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

void MarkAndWait(const char* variable) {
  const char* mark = std::getenv(variable);
  if (!mark) return;
  close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  timespec pause{3, 0};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace

extern "C" int fdatasync(int descriptor) {
  using Sync = int (*)(int);
  static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
  MarkAndWait("SLOW_SYNC_MARK");
  return real(descriptor);
}

extern "C" int ftruncate(int descriptor, off_t length) {
  using Truncate = int (*)(int, off_t);
  static const auto real = reinterpret_cast<Truncate>(dlsym(RTLD_NEXT, "ftruncate"));
  const int result = real(descriptor, length);
  MarkAndWait("SLOW_TRUNCATE_MARK");
  return result;
}
