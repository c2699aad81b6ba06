// SPDX-License-Identifier: GPL-3.0-or-later
// The runner linked with its text library alone, without the pictures and
// Qt Gui: whatever it writes without --plot must be what the runner writes,
// which shows that the tables and CSV need nothing that draws. It draws no
// picture; asked for one, it says so and fails.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "report/termination_signals.h"

namespace {

int NoPicture() {
  std::fputs("this runner draws no pictures\n", stderr);
  return 1;
}

class NoSweepPicture final : public SweepPictureTarget {
 public:
  void Add(const SweepRun&, const SweepPointResult&) override {}
  int Write() override { return NoPicture(); }
};

class NoBunchPicture final : public BunchPictureTarget {
 public:
  void Add(long double, const BunchIonResult&) override {}
  int Write() override { return NoPicture(); }
};

}  // namespace

int main(int argc, char** argv) {
  TerminationSignals::Install();
  const RunnerPictures none{
      .ForRun = [](const RunnerPlan&, PictureFile&) -> RunPictureWriter {
        return [](const std::vector<RunTrace>&) { return NoPicture(); };
      },
      .ForSweep = [](const RunnerPlan&, PictureFile&) -> std::unique_ptr<SweepPictureTarget> {
        return std::make_unique<NoSweepPicture>();
      },
      .ForBunch = [](const RunnerPlan&, PictureFile&) -> std::unique_ptr<BunchPictureTarget> {
        return std::make_unique<NoBunchPicture>();
      },
  };
  return RunRunner(std::vector<std::string>(argv + 1, argv + argc), none);
}
