// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>

#include "cli/sweep/sweep_point.h"

// How the runs of a sweep are shared between threads and brought back into
// order.
struct SweepWork {
  // Computes run `index` on a worker thread; once `stop` is requested it may
  // end early, and its result is dropped.
  std::function<SweepPointResult(std::size_t index, std::stop_token stop)> Compute;
  // Takes run `index` on the calling thread, in the order of the indices, as
  // soon as it and all runs before it are done; false stops the sweep.
  std::function<bool(std::size_t index, const SweepPointResult& result)> Deliver;
  // Called on the calling thread after each wait, a few times a second or
  // more often, with the number of runs done.
  std::function<void(std::size_t done)> Tick;
  // Read on the calling thread after each wait: true stops the sweep without
  // delivering any further run.
  std::function<bool()> Interrupted;
  // Called once, before the first run, if the system would not start all the
  // threads asked for: how many did start (perhaps none: then the calling
  // thread computes the runs itself) and the system's reason.
  std::function<void(std::size_t started, std::size_t wanted, const std::string& reason)> FewerThreads;
};

enum class SweepEnding { Complete, DeliveryFailed, Interrupted };

// How many runs the threads may begin beyond the next run to deliver, for
// `jobs` threads: the runs done ahead of a slower one are held until it is
// delivered, and a reader slower than the runs must not make them pile up.
std::size_t MostRunsAhead(std::size_t jobs);

// Runs `count` runs on `jobs` threads (at most one per run), each taking the
// next run not yet begun, none more than MostRunsAhead(jobs) beyond the
// next to deliver. Returns once every thread has ended, whatever happened.
SweepEnding RunSweepInOrder(std::size_t count, int jobs, const SweepWork& work);
