// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the physics core at the start-up settings (protons, 800 kV,
// 1.50 T), synchronous mode, pace 1000 (DelayCount 0: one delay evaluation
// per step), with a window layer that does nothing.
//
//  BM_Step               the Step calls of the full run alone, replayed from
//                        the inputs the run gave them: steps per second
//  BM_RunSimulation      the full run: wall time and steps per second
//  BM_LoopOverheadRatio  side by side in every iteration: the Step calls plus
//                        one PaceDelay(0) per step, and the full run, in
//                        processor time of the thread; the counter `ratio` is
//                        run / (steps + delays), target <= 1.25
//  BM_IsochronousCost    side by side in every iteration: a constant and an
//                        isochronous run of the same steps at the start-up
//                        settings, in processor time; the counter `ratio` is
//                        isochronous / constant, target <= 1.15
//  BM_ModulatedCost      side by side in every iteration: a synchronous and
//                        a modulated run of the same steps at the start-up
//                        settings, in processor time, both watched (every
//                        window operation a virtual call, as the window's
//                        runs) and both unwatched (as the runner's); the
//                        counters `ratio` are modulated / synchronous,
//                        target <= 1.05
//  BM_StepsPerPump/N     side by side in every iteration: the full run on a
//                        window layer that pumps before every step, and on
//                        one whose pump lets N steps go at once, as the
//                        window's does between two readings of its clock
//                        (16); both watched, in processor time; the counter
//                        `ratio` is every N steps / every step

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/step_input_recorder.h"
#include "simulation/frequency_modes.h"
#include "simulation/integration_step.h"
#include "simulation/pace_delay.h"
#include "simulation/program_state.h"
#include "simulation/relativity.h"
#include "simulation/run_session.h"
#include "window/quiet_window.h"
#include "window/run_simulation.h"

namespace {

struct RecordedRun {
  RecordedRun() {
    ProgramState state;
    SelectSpecies(state, Species::Proton);
    StepInputRecorder recorder(state, FrequencyMode::Synchronous);
    const RunResult result = RunSimulation(state, recorder);
    if (result.Ending != RunEnding::LeftChamber || static_cast<std::int64_t>(recorder.Mass.size()) != result.Steps) {
      std::fprintf(stderr, "the recorded run did not take one recorded step per step to the chamber edge\n");
      std::abort();
    }
    Steps = result.Steps;
    Mass = std::move(recorder.Mass);
    GapAccel = std::move(recorder.GapAccel);
    Charge = state.Charge;
    Field = state.Parameters.MagneticField;
    Final = state.Particle;
    // The replay must be the run's own Step calls, bit for bit.
    const ParticleState replayed = Replay(false);
    if (replayed.X != Final.X || replayed.Y != Final.Y || replayed.Vx != Final.Vx || replayed.Vy != Final.Vy) {
      std::fprintf(stderr, "the replayed steps do not end where the run ended\n");
      std::abort();
    }
  }

  ParticleState Replay(bool withDelay) const {
    ParticleState p;
    p.Y = Physics::SourceY;
    long double speed = 0;
    for (std::size_t i = 0; i < Mass.size(); ++i) {
      Step(p, speed, StepInputs{Charge, Field, Mass[i], GapAccel[i], Physics::InitialTimeStep}, [] {});
      if (withDelay) PaceDelay(0);
    }
    benchmark::DoNotOptimize(speed);
    return p;
  }

  std::vector<long double> Mass, GapAccel;
  std::int64_t Steps = 0;
  long double Charge = 0, Field = 0;
  ParticleState Final;
};

const RecordedRun& Recorded() {
  static const RecordedRun run;
  return run;
}

// Seconds of wall time, or of this thread's processor time (which a busy
// machine disturbs less, for the side-by-side ratio).
double Now(bool processorTime) {
  if (!processorTime) return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double RunFull(bool processorTime) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  QuietWindow window;
  const double start = Now(processorTime);
  RunSimulation(state, window);
  const double elapsed = Now(processorTime) - start;
  benchmark::DoNotOptimize(state.Particle);
  return elapsed;
}

// A window layer whose pump lets `steps` steps go between two calls.
class SparselyPumpedWindow final : public QuietWindow {
 public:
  explicit SparselyPumpedWindow(std::int64_t steps) : Steps(steps) {}
  std::int64_t StepsUntilNextPump() override { return Steps; }

 private:
  std::int64_t Steps;
};

double RunPumpedEvery(std::int64_t steps) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  SparselyPumpedWindow window(steps);
  const double start = Now(true);
  RunSimulation(state, window);
  const double elapsed = Now(true) - start;
  benchmark::DoNotOptimize(state.Particle);
  return elapsed;
}

// A run in `mode` that the step limit ends after `steps` steps.
double RunSteps(FrequencyMode mode, std::int64_t steps) {
  ProgramState state;
  SelectSpecies(state, Species::Proton);
  QuietWindow window;
  window.Mode = mode;
  const double start = Now(true);
  RunSimulation(state, window, {nullptr, steps});
  const double elapsed = Now(true) - start;
  benchmark::DoNotOptimize(state.Particle);
  return elapsed;
}

// The same run as the runner's runs go: a session that draws nothing,
// unpaced, advanced to its end.
double RunStepsUnwatched(FrequencyMode mode, std::int64_t steps) {
  RunSettings settings;
  settings.Mode = mode;
  settings.MaxSteps = steps;
  RunSession session(settings, {.DecimalSeparator = ",", .Paced = false});
  const double start = Now(true);
  while (session.Advance(steps).At != SessionPoint::End) {
  }
  const double elapsed = Now(true) - start;
  benchmark::DoNotOptimize(session.Shared().Particle);
  return elapsed;
}

double ReplayWithDelay() {
  const double start = Now(true);
  const ParticleState p = Recorded().Replay(true);
  const double elapsed = Now(true) - start;
  benchmark::DoNotOptimize(p);
  return elapsed;
}

void BM_Step(benchmark::State& state) {
  const RecordedRun& run = Recorded();
  for (auto _ : state) benchmark::DoNotOptimize(run.Replay(false));
  state.SetItemsProcessed(state.iterations() * run.Steps);
}

void BM_RunSimulation(benchmark::State& state) {
  const std::int64_t steps = Recorded().Steps;
  for (auto _ : state) state.SetIterationTime(RunFull(false));
  state.SetItemsProcessed(state.iterations() * steps);
}

void BM_LoopOverheadRatio(benchmark::State& state) {
  double stepsAndDelays = 0, runs = 0;
  bool runFirst = false;
  for (auto _ : state) {
    // Alternate the order so that neither half always runs on a warmer machine.
    runFirst = !runFirst;
    if (runFirst) runs += RunFull(true);
    stepsAndDelays += ReplayWithDelay();
    if (!runFirst) runs += RunFull(true);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["steps_and_delays_ms"] = stepsAndDelays / n * 1e3;
  state.counters["run_ms"] = runs / n * 1e3;
  state.counters["ratio"] = runs / stepsAndDelays;
}

// The isochronous run leaves the chamber after 1,922,748 steps; both runs end
// before.
void BM_IsochronousCost(benchmark::State& state) {
  constexpr std::int64_t Steps = 1900000;
  double constant = 0, isochronous = 0;
  bool isochronousFirst = false;
  for (auto _ : state) {
    isochronousFirst = !isochronousFirst;
    if (isochronousFirst) isochronous += RunSteps(FrequencyMode::Isochronous, Steps);
    constant += RunSteps(FrequencyMode::Constant, Steps);
    if (!isochronousFirst) isochronous += RunSteps(FrequencyMode::Isochronous, Steps);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["constant_ms"] = constant / n * 1e3;
  state.counters["isochronous_ms"] = isochronous / n * 1e3;
  state.counters["ratio"] = isochronous / constant;
}

// Both machines leave the chamber after some 1.86 million steps; the runs end
// before.
void BM_ModulatedCost(benchmark::State& state) {
  constexpr std::int64_t Steps = 1800000;
  double synchronous = 0, modulated = 0, synchronousUnwatched = 0, modulatedUnwatched = 0;
  bool modulatedFirst = false;
  for (auto _ : state) {
    modulatedFirst = !modulatedFirst;
    if (modulatedFirst) {
      modulated += RunSteps(FrequencyMode::Modulated, Steps);
      modulatedUnwatched += RunStepsUnwatched(FrequencyMode::Modulated, Steps);
    }
    synchronous += RunSteps(FrequencyMode::Synchronous, Steps);
    synchronousUnwatched += RunStepsUnwatched(FrequencyMode::Synchronous, Steps);
    if (!modulatedFirst) {
      modulated += RunSteps(FrequencyMode::Modulated, Steps);
      modulatedUnwatched += RunStepsUnwatched(FrequencyMode::Modulated, Steps);
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["synchronous_ms"] = synchronous / n * 1e3;
  state.counters["modulated_ms"] = modulated / n * 1e3;
  state.counters["ratio"] = modulated / synchronous;
  state.counters["unwatched_synchronous_ms"] = synchronousUnwatched / n * 1e3;
  state.counters["unwatched_modulated_ms"] = modulatedUnwatched / n * 1e3;
  state.counters["unwatched_ratio"] = modulatedUnwatched / synchronousUnwatched;
}

void BM_StepsPerPump(benchmark::State& state) {
  const std::int64_t steps = state.range(0);
  double everyStep = 0, everyN = 0;
  bool sparseFirst = false;
  for (auto _ : state) {
    sparseFirst = !sparseFirst;
    if (sparseFirst) everyN += RunPumpedEvery(steps);
    everyStep += RunPumpedEvery(1);
    if (!sparseFirst) everyN += RunPumpedEvery(steps);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["every_step_ms"] = everyStep / n * 1e3;
  state.counters["every_n_ms"] = everyN / n * 1e3;
  state.counters["ratio"] = everyN / everyStep;
}

BENCHMARK(BM_Step)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_RunSimulation)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(5);
BENCHMARK(BM_LoopOverheadRatio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_IsochronousCost)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_ModulatedCost)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_StepsPerPump)
    ->RangeMultiplier(4)
    ->Range(4, 64)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);

}  // namespace

BENCHMARK_MAIN();
