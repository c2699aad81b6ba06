// SPDX-License-Identifier: GPL-3.0-or-later
// The run allocates nothing, not even for the readout texts of its gap exits:
// this test program counts every operator new while a run is going.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "window/quiet_window.h"
#include "window/run_simulation.h"

namespace {

std::atomic<long> Allocations{0};
std::atomic<bool> Counting{false};

// Start-up sliders, synchronous mode, nothing drawn, nothing kept.
class SilentWindow final : public QuietWindow {
 public:
  void ShowReadout(ReadoutField, std::string_view text) override { Characters += static_cast<long>(text.size()); }
  long Characters = 0;
};

// Hears of every gap exit and keeps nothing.
class CountingObserver final : public RunObserver {
 public:
  void OnGapExit(const GapExit& exit) override { Characters += static_cast<long>(exit.GapTransitsText.size()); }
  long Characters = 0;
};

TEST(Allocation, RunAllocatesNothing) {
  for (const bool observed : {false, true}) {
    ProgramState state;
    SelectSpecies(state, Species::Proton);
    SilentWindow window;
    CountingObserver observer;
    Allocations = 0;
    Counting = true;
    RunSimulation(state, window, ShownSettings(window, 400000), {.Observer = observed ? &observer : nullptr});
    Counting = false;
    EXPECT_EQ(Allocations.load(), 0);
    EXPECT_GT(window.Characters, 0);  // gap exits were written
    EXPECT_EQ(observer.Characters > 0, observed);
  }
}

}  // namespace

// The replacements pair malloc with free; GCC takes any operator new for
// the built-in one and would warn that free does not match it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (Counting) ++Allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
