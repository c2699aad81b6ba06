// The run allocates nothing, not even for the readout texts of its gap exits:
// this test program counts every operator new while a run is going.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "quiet_window.h"
#include "run_simulation.h"
#include "step_limited_window.h"

namespace {

std::atomic<long> Allocations{0};
std::atomic<bool> Counting{false};

// Start-up sliders, synchronous mode, nothing drawn, nothing kept.
class SilentWindow final : public QuietWindow {
 public:
  void ShowReadout(ReadoutField, std::string_view text) override { Characters += static_cast<long>(text.size()); }
  long Characters = 0;
};

TEST(Allocation, RunAllocatesNothing) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  SilentWindow window;
  StepLimitedWindow limited(window, state, 400000);
  Counting = true;
  RunSimulation(state, limited);
  Counting = false;
  EXPECT_EQ(Allocations.load(), 0);
  EXPECT_GT(window.Characters, 0);  // gap exits were written
}

}  // namespace

void* operator new(std::size_t size) {
  if (Counting) ++Allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
