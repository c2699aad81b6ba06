// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/cli/runner_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Runs the built runner as a child process and measures it. The child sends its output to
// /dev/null, pins itself to any given processors, then execs the runner. The parent waits with
// wait4, timing wall seconds from just before the fork and taking the peak resident size from the
// child's resource usage. Success means a normal exit with status 0.
Finished RunRunner(const std::vector<std::string>& arguments, const std::vector<int>& cpus) {
  std::vector<std::string> texts{SYNCHROSPIRALOR_CLI};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into texts, so texts must stay alive and unchanged until execv.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  Finished finished;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 1);
    dup2(nowhere, 2);
    if (!cpus.empty()) {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (const int cpu : cpus) CPU_SET(cpu, &set);
      // Both 126 here and 127 after a failed exec count as failure, since any nonzero status does.
      if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  // If fork fails, the default Finished is returned: not succeeded, zero seconds.
  if (child > 0) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    finished.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    finished.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    finished.PeakKilobytes = usage.ru_maxrss;
  }
  return finished;
}

std::vector<std::string> WithJobs(std::vector<std::string> arguments, unsigned jobs) {
  arguments.insert(arguments.end(), {"--jobs", std::to_string(jobs)});
  return arguments;
}
