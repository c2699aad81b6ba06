// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_scheduler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How long the calling thread waits for a run at most before it looks at the
// interruption and the progress again.
constexpr std::chrono::milliseconds WaitSlice(50);

// The runs done and not yet delivered, shared by the workers and the
// calling thread.
class FinishedRuns {
 public:
  explicit FinishedRuns(std::size_t ahead) : Ahead(ahead) {}

  // Waits until run `index` is less than the bound beyond the first run not
  // yet delivered; false if `stop` came first.
  bool MayBegin(std::size_t index, std::stop_token stop) {
    std::unique_lock lock(Mutex);
    return Delivering.wait(lock, stop, [&] { return index < Next + Ahead; });
  }

  void Add(std::size_t index, SweepPointResult result) {
    {
      const std::lock_guard lock(Mutex);
      Finished.emplace(index, std::move(result));
      ++Done;
    }
    FinishedOne.notify_one();
  }

  // Every run before `next` has been delivered: waits a slice at most for
  // run `next`, then moves it and every run after it that is done into
  // `ready`, advancing `next`; returns the runs done. The threads may go on
  // only from the runs delivered, so that those in `ready` count too.
  std::size_t TakeInOrder(std::size_t& next, std::vector<std::pair<std::size_t, SweepPointResult>>& ready) {
    std::unique_lock lock(Mutex);
    if (Next != next) {
      Next = next;
      Delivering.notify_all();
    }
    FinishedOne.wait_for(lock, WaitSlice, [&] { return Finished.contains(next); });
    for (auto found = Finished.find(next); found != Finished.end(); found = Finished.find(next)) {
      ready.emplace_back(next++, std::move(found->second));
      Finished.erase(found);
    }
    return Done;
  }

 private:
  const std::size_t Ahead;
  std::mutex Mutex;
  std::condition_variable FinishedOne;
  std::condition_variable_any Delivering;
  // By index; they leave as they are delivered, so only those done ahead of
  // a slower one are held.
  std::map<std::size_t, SweepPointResult> Finished;
  std::size_t Done = 0;
  std::size_t Next = 0;  // the first run not yet delivered
};

// Delivers what is ready; the ending if the sweep is to stop.
std::optional<SweepEnding> Deliver(const SweepWork& work, std::vector<std::pair<std::size_t, SweepPointResult>>& ready,
                                   std::size_t done) {
  if (work.Interrupted()) return SweepEnding::Interrupted;
  for (const auto& [index, result] : ready) {
    if (!work.Deliver(index, result)) return SweepEnding::DeliveryFailed;
  }
  ready.clear();
  work.Tick(done);
  return std::nullopt;
}

// Every run on the calling thread, for a system that would start no other.
SweepEnding RunOnCallingThread(std::size_t count, const SweepWork& work) {
  std::vector<std::pair<std::size_t, SweepPointResult>> ready;
  for (std::size_t index = 0; index < count; ++index) {
    if (work.Interrupted()) return SweepEnding::Interrupted;
    ready.emplace_back(index, work.Compute(index, std::stop_token()));
    if (const std::optional<SweepEnding> ending = Deliver(work, ready, index + 1)) return *ending;
  }
  return SweepEnding::Complete;
}

}  // namespace

// A few thousand rows of results, about a megabyte: enough that runs of
// unequal length keep every thread busy.
std::size_t MostRunsAhead(std::size_t jobs) { return std::max<std::size_t>(4096, 64 * jobs); }

SweepEnding RunSweepInOrder(std::size_t count, int jobs, const SweepWork& work) {
  std::atomic<std::size_t> next = 0;
  const std::size_t wanted = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(jobs, 1)));
  FinishedRuns finished(MostRunsAhead(wanted));
  auto worker = [&](std::stop_token stop) {
    while (!stop.stop_requested()) {
      const std::size_t index = next.fetch_add(1);
      if (index >= count || !finished.MayBegin(index, stop)) return;
      SweepPointResult result = work.Compute(index, stop);
      if (stop.stop_requested()) return;
      finished.Add(index, std::move(result));
    }
  };
  // Declared after what they use, so that they stop and join before it goes.
  std::vector<std::jthread> threads;
  threads.reserve(wanted);
  try {
    while (threads.size() < wanted) threads.emplace_back(worker);
  } catch (const std::system_error& error) {
    if (work.FewerThreads) work.FewerThreads(threads.size(), wanted, error.code().message());
  }
  if (threads.empty()) return RunOnCallingThread(count, work);

  std::vector<std::pair<std::size_t, SweepPointResult>> ready;
  for (std::size_t delivered = 0; delivered < count;) {
    const std::size_t done = finished.TakeInOrder(delivered, ready);
    if (const std::optional<SweepEnding> ending = Deliver(work, ready, done)) return *ending;
  }
  return SweepEnding::Complete;
}
