// The run allocates nothing, not even for the readout texts of its gap exits:
// this test program counts every operator new while a run is going.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "run_simulation.h"
#include "step_limited_window.h"

namespace {

std::atomic<long> Allocations{0};
std::atomic<bool> Counting{false};

// Start-up sliders, synchronous mode, nothing drawn, nothing kept.
class SilentWindow final : public WindowOperations {
 public:
  void PumpMessages() override {}
  void ShowReadout(ReadoutField, std::string_view text) override { Characters += static_cast<long>(text.size()); }
  void SetControlVisible(ControlName, bool) override {}
  std::int32_t SliderPosition(SliderName slider) const override {
    return slider == SliderName::ScrollBar1 ? 1000 : slider == SliderName::ScrollBar2 ? 800 : 150;
  }
  bool SynchronousModeChecked() const override { return true; }
  std::string DecimalSeparator() const override { return ","; }
  void ShowBackgroundPicture(bool) override {}
  void ClearTrajectoryView() override {}
  void TrailMoveTo(std::int32_t, std::int32_t) override {}
  void TrailLineTo(std::int32_t, std::int32_t) override {}
  void ShowTrail() override {}
  void DrawMarker(std::int32_t, std::int32_t) override {}
  void ClearGraph() override {}
  void MarkGapColumn(std::int32_t) override {}
  void PlotVoltage(std::int32_t, std::int32_t) override {}
  void ReportFloatingPointFault(std::string_view) override {}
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
