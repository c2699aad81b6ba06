// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's scheduler: every run delivered once and in order, and the
// threads never further ahead of the delivery than the bound, however slow
// the delivery is.

#include "cli/sweep/sweep_scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(SweepScheduler, ThreadsWaitForASlowDeliveryAndDeliverInOrder) {
  constexpr std::size_t Runs = 50000;
  for (const int jobs : {1, 4, 100}) {
    SCOPED_TRACE(jobs);
    std::atomic<std::size_t> begun = 0;
    std::size_t delivered = 0, mostAhead = 0;
    bool inOrder = true;
    SweepWork work;
    work.Compute = [&](std::size_t index, std::stop_token) {
      ++begun;
      SweepPointResult result;
      result.Steps = static_cast<std::int64_t>(index);
      return result;
    };
    work.Deliver = [&](std::size_t index, const SweepPointResult& result) {
      // The first row goes to a reader that takes its time: the threads
      // meanwhile begin only as many runs as the bound allows.
      if (index == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      mostAhead = std::max(mostAhead, begun.load() - index);
      inOrder = inOrder && index == delivered && result.Steps == static_cast<std::int64_t>(index);
      ++delivered;
      return true;
    };
    work.Tick = [](std::size_t) {};
    work.Interrupted = [] { return false; };
    EXPECT_EQ(RunSweepInOrder(Runs, jobs, work), SweepEnding::Complete);
    EXPECT_EQ(delivered, Runs);
    EXPECT_EQ(begun.load(), Runs);
    EXPECT_TRUE(inOrder);
    EXPECT_LE(mostAhead, MostRunsAhead(static_cast<std::size_t>(jobs)) + 1);
    EXPECT_GT(mostAhead, 1u);
  }
}

}  // namespace
