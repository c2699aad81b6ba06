// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The built runner started as a user starts it, for the benchmarks that
// measure it whole: how long it took, whether it ended well, and its peak
// resident size.

struct Finished {
  bool Succeeded = false;
  double Seconds = 0;
  long PeakKilobytes = 0;
};

// Runs the runner with `arguments`, its output to /dev/null; on the
// processors `cpus` alone if any are given.
Finished RunRunner(const std::vector<std::string>& arguments, const std::vector<int>& cpus = {});

// `arguments` with --jobs `jobs` added.
std::vector<std::string> WithJobs(std::vector<std::string> arguments, unsigned jobs);
