// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the runner by the tests: fdatasync, which makes the
// picture durable before it gets its name, first creates the file that
// SLOW_SYNC_MARK names and then waits three seconds, so that a test can send
// a signal at that moment every time, as a slow disk would let it happen.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

extern "C" int fdatasync(int descriptor) {
  using Sync = int (*)(int);
  static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
  if (const char* mark = std::getenv("SLOW_SYNC_MARK")) {
    close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    timespec pause{3, 0};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
  }
  return real(descriptor);
}
