// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_session.h"

#include <utility>

RecordedGapExit::RecordedGapExit(const GapExit& exit) : Values(exit) {
  Radius.Append(exit.RadiusText);
  Speed.Append(exit.SpeedText);
  Beta.Append(exit.BetaText);
  Frequency.Append(exit.FrequencyText);
  KineticEnergy.Append(exit.KineticEnergyText);
  GapTransits.Append(exit.GapTransitsText);
}

GapExit RecordedGapExit::View() const {
  GapExit exit = Values;
  exit.RadiusText = Radius.View();
  exit.SpeedText = Speed.View();
  exit.BetaText = Beta.View();
  exit.FrequencyText = Frequency.View();
  exit.KineticEnergyText = KineticEnergy.View();
  exit.GapTransitsText = GapTransits.View();
  return exit;
}

void RunEvents::Clear() {
  Written = 0;
  GapExits.clear();
  ViewsCleared = false;
  BackgroundShown.reset();
  Segments.clear();
  Marker.reset();
  Graph.clear();
  Positive.reset();
}

namespace {

std::int64_t StepLimitOf(const RunSettings& settings) {
  return settings.MaxSteps > 0 ? settings.MaxSteps : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

RunSession::RunSession(const RunSettings& settings, RunFrontEnd frontEnd)
    : OwnState(std::in_place),
      State(*OwnState),
      Current(settings),
      FrontEnd(std::move(frontEnd)),
      StartPhase(StartPhaseOf(settings.StartPhase)),
      StepLimit(StepLimitOf(settings)) {
  SelectSpecies(State, *settings.Particle);
}

RunSession::RunSession(ProgramState& shared, const RunSettings& settings, RunFrontEnd frontEnd)
    : State(shared),
      Current(settings),
      FrontEnd(std::move(frontEnd)),
      StartPhase(StartPhaseOf(settings.StartPhase)),
      StepLimit(StepLimitOf(settings)) {}

void RunSession::Change(const RunSettings& now) {
  SimulationParameters& parameters = State.Parameters;
  const bool particle = now.Particle != Current.Particle;
  if (particle) SelectSpecies(State, *now.Particle);
  if (now.Positions.Voltage != Current.Positions.Voltage) {
    parameters.VoltageAmplitude = Sliders::VoltageAmplitude(now.Positions.Voltage);
  }
  if (particle || now.Positions.Field != Current.Positions.Field) {
    parameters.MagneticField = Sliders::MagneticField(now.Positions.Field);
    State.Omega = RestMassOmega(State);
  }
  if (now.Positions.Pace != Current.Positions.Pace) parameters.DelayCount = Sliders::DelayCount(now.Positions.Pace);
  if (now.Mode != Current.Mode) {
    parameters.Mode = now.Mode;
    State.StopRequested = true;
  }
  const RunSettings started = Current;
  Current = now;
  Current.StartPhase = started.StartPhase;
  Current.MaxSteps = started.MaxSteps;
  // The modulated machine's sweep stays as the start made it.
  Current.SynchronousPhase = started.SynchronousPhase;
  Current.StartTime = started.StartTime;
}

const RunEvents& RunSession::Advance(std::int64_t budget) {
  Events.Clear();
  SessionPoint at;
  if (FrontEnd.Draws) {
    RunEventRecorder<true> recorder(Events);
    at = AdvanceInto(budget, recorder);
  } else {
    RunEventRecorder<false> recorder(Events);
    at = AdvanceInto(budget, recorder);
  }
  Events.At = at;
  Events.Steps = Live.Steps;
  return Events;
}
