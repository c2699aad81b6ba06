// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_scheduler.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How long the calling thread waits for a run at most before it looks at the
// interruption and the progress again.
constexpr std::chrono::milliseconds WaitSlice(50);

}  // namespace

SweepEnding RunSweepInOrder(std::size_t count, int jobs, const SweepWork& work) {
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> stop = false;
  std::mutex mutex;
  std::condition_variable finishedOne;
  // Runs done and not yet delivered, by index; they leave as they are
  // delivered, so only those done ahead of a slower one are held.
  std::map<std::size_t, SweepPointResult> finished;
  std::size_t done = 0;

  auto worker = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      const std::size_t index = next.fetch_add(1);
      if (index >= count) return;
      SweepPointResult result = work.Compute(index, stop);
      if (stop.load(std::memory_order_relaxed)) return;
      {
        const std::lock_guard lock(mutex);
        finished.emplace(index, std::move(result));
        ++done;
      }
      finishedOne.notify_one();
    }
  };
  std::vector<std::thread> threads;
  const std::size_t threadCount = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(jobs, 1)));
  threads.reserve(threadCount);
  for (std::size_t i = 0; i < threadCount; ++i) threads.emplace_back(worker);

  SweepEnding ending = SweepEnding::Complete;
  std::vector<std::pair<std::size_t, SweepPointResult>> ready;
  for (std::size_t delivered = 0; delivered < count;) {
    std::size_t doneNow = 0;
    {
      std::unique_lock lock(mutex);
      finishedOne.wait_for(lock, WaitSlice, [&] { return finished.contains(delivered); });
      for (auto found = finished.find(delivered); found != finished.end(); found = finished.find(delivered)) {
        ready.emplace_back(delivered++, std::move(found->second));
        finished.erase(found);
      }
      doneNow = done;
    }
    if (work.Interrupted()) {
      ending = SweepEnding::Interrupted;
      break;
    }
    for (const auto& [index, result] : ready) {
      if (!work.Deliver(index, result)) {
        ending = SweepEnding::DeliveryFailed;
        break;
      }
    }
    ready.clear();
    if (ending != SweepEnding::Complete) break;
    work.Tick(doneNow);
  }
  stop = true;
  for (std::thread& thread : threads) thread.join();
  return ending;
}
