// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep point's run against its physics alone, per step, side by side in
// every iteration, for each mode of the machines' table: protons at the
// start-up settings (800 kV, 1.50 T), the whole run to the chamber's edge
// or its first 2,000,000 steps, whichever ends first (the synchronous and
// isochronous runs reach the edge after 1,860,158 and 1,922,748 steps, the
// constant one takes 8 million).
//
//  BM_SweepPointPerStep/MODE  the counter `ratio` is the sweep point's run
//                             (RunSweepPoint: its window layer, its observer,
//                             the loop) over the Step calls of the same run
//                             replayed from the inputs it gave them, in
//                             processor time of the thread; target <= 1.6.
//                             The counter `floor` is the run's formulas alone
//                             over the same replay: mass, frequency, voltage,
//                             field and aE computed as the run computes them,
//                             the step and the clocks, without the loop's
//                             tests, readouts and window layer, ending where
//                             the run ends, bit for bit.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stop_token>
#include <vector>

#include "bench/step_input_recorder.h"
#include "cli/options/runner_plan.h"
#include "cli/sweep/sweep_point.h"
#include "simulation/frequency_modes.h"
#include "simulation/frequency_sweep.h"
#include "simulation/gap_voltage.h"
#include "simulation/integration_step.h"
#include "simulation/program_state.h"
#include "simulation/relativity.h"
#include "window/quiet_window.h"
#include "window/run_simulation.h"

namespace {

// The recorded inputs take 48 bytes a step.
constexpr std::int64_t MostSteps = 2000000;

// The run's formulas alone, in the run's order, for `steps` steps.
ParticleState FormulasAlone(FrequencyMode mode, std::int64_t steps) {
  const ParticleSpecies& species = Species::Proton;
  const long double charge = species.Charge, restMass = species.RestMass;
  const long double centreField = Sliders::MagneticField(Sliders::Field.StartPosition);
  const long double amplitude = Sliders::VoltageAmplitude(Sliders::Voltage.StartPosition);
  const long double dt = Physics::InitialTimeStep;
  ParticleState p;
  p.Y = Physics::SourceY;
  long double speed = 0, phase = 0, simTime = 0;
  // The modulated machine's sweep, as the run makes it at its start.
  const FrequencySweep sweep = ProgrammedSweep(
      charge, restMass, static_cast<double>(restMass * Physics::SpeedOfLight * Physics::SpeedOfLight), centreField,
      amplitude, Sliders::SynchronousPhaseRadians(Sliders::SynchronousPhase.StartPosition));
  for (std::int64_t i = 0; i < steps; ++i) {
    const long double base = LorentzBase(speed);
    const long double mass = RelativisticMassOfBase(restMass, base);
    long double omega = 0;
    const long double angle = StepVoltageAngle(
        mode, {charge, restMass, mass, centreField, dt, simTime, Physics::DesignStartPhase, sweep}, omega, phase);
    GapVoltage voltage(angle, amplitude);
    const long double field = StepField(mode, centreField, omega, p.X, p.Y);
    bool known = false;
    long double gapAccel = 0;
    auto gapAcceleration = [&] {
      if (!known) {
        gapAccel = charge * voltage.Value() * LongitudinalFactorOfBase(base) / (Physics::GapWidth * restMass);
        known = true;
      }
      return gapAccel;
    };
    ParticleState particle = p;
    StepWith(particle, speed, StepInputs{charge, field, mass, 0, dt}, gapAcceleration, [] {});
    p = particle;
    simTime = simTime + dt;
  }
  benchmark::DoNotOptimize(simTime);
  return p;
}

struct RecordedRun {
  explicit RecordedRun(FrequencyMode mode) {
    ProgramState state;
    SelectSpecies(state, Species::Proton);
    StepInputRecorder recorder(state, mode);
    const RunResult result = RunSimulation(state, recorder, ShownSettings(recorder, MostSteps));
    Steps = result.Steps;
    Mass = std::move(recorder.Mass);
    Field = std::move(recorder.Field);
    GapAccel = std::move(recorder.GapAccel);
    Charge = state.Charge;
    // The replay and the formulas alone must be the run's own, bit for bit.
    const ParticleState& ran = state.Particle;
    auto same = [&ran](const ParticleState& p) {
      return p.X == ran.X && p.Y == ran.Y && p.Vx == ran.Vx && p.Vy == ran.Vy;
    };
    if (static_cast<std::int64_t>(Mass.size()) != Steps || !same(Replay()) || !same(FormulasAlone(mode, Steps))) {
      std::fprintf(stderr, "the replayed steps or the formulas alone do not end where the run ended\n");
      std::abort();
    }
  }

  ParticleState Replay() const {
    ParticleState p;
    p.Y = Physics::SourceY;
    long double speed = 0;
    for (std::size_t i = 0; i < Mass.size(); ++i) {
      Step(p, speed, StepInputs{Charge, Field[i], Mass[i], GapAccel[i], Physics::InitialTimeStep}, [] {});
    }
    benchmark::DoNotOptimize(speed);
    return p;
  }

  std::vector<long double> Mass, Field, GapAccel;
  long double Charge = 0;
  std::int64_t Steps = 0;
};

const RecordedRun& Recorded(FrequencyMode mode) {
  static std::map<FrequencyMode, RecordedRun> runs;
  auto found = runs.find(mode);
  if (found == runs.end()) found = runs.emplace(mode, RecordedRun(mode)).first;
  return found->second;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double TimeReplay(const RecordedRun& run) {
  const double start = ThreadSeconds();
  benchmark::DoNotOptimize(run.Replay());
  return ThreadSeconds() - start;
}

double TimeFormulas(FrequencyMode mode, std::int64_t steps) {
  const double start = ThreadSeconds();
  benchmark::DoNotOptimize(FormulasAlone(mode, steps));
  return ThreadSeconds() - start;
}

double TimeSweepPoint(FrequencyMode mode, std::int64_t steps) {
  RunSettings settings;
  settings.MaxSteps = MostSteps;
  settings.Mode = mode;
  const double start = ThreadSeconds();
  const SweepPointResult result = RunSweepPoint(settings, ".", std::stop_token());
  const double elapsed = ThreadSeconds() - start;
  if (result.Steps != steps) std::abort();
  return elapsed;
}

void BM_SweepPointPerStep(benchmark::State& state) {
  const auto mode = static_cast<FrequencyMode>(state.range(0));
  const RecordedRun& run = Recorded(mode);
  double replays = 0, formulas = 0, points = 0;
  bool pointFirst = false;
  for (auto _ : state) {
    // Alternate the order so that neither always runs on a warmer machine.
    pointFirst = !pointFirst;
    if (pointFirst) points += TimeSweepPoint(mode, run.Steps);
    replays += TimeReplay(run);
    formulas += TimeFormulas(mode, run.Steps);
    if (!pointFirst) points += TimeSweepPoint(mode, run.Steps);
  }
  const auto n = static_cast<double>(state.iterations());
  const auto steps = static_cast<double>(run.Steps);
  state.counters["step_ns"] = replays / n / steps * 1e9;
  state.counters["formulas_ns"] = formulas / n / steps * 1e9;
  state.counters["point_ns"] = points / n / steps * 1e9;
  state.counters["floor"] = formulas / replays;
  state.counters["ratio"] = points / replays;
  state.SetLabel(std::string(FrequencyModes::Of(mode).RunnerName));
}

BENCHMARK(BM_SweepPointPerStep)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
      for (const FrequencyModeEntry& mode : FrequencyModes::All) benchmark->Arg(static_cast<int>(mode.Mode));
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
