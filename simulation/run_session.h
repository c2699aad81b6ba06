// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One run as a session that every front end drives: made from one settings
// value, advanced by a budget of steps at a time, changed while it runs. It
// never waits and calls nothing of a front end's: between two advances the
// front end does what it does between steps (the window runs its handlers,
// which may change the settings, stop the run or start another session on
// the same shared state), and what a run shows comes back as events, either
// as plain data (Advance) or handed, as they happen, to a sink of the front
// end's (AdvanceInto).
//
// A front end that draws nothing gets nothing computed for drawing: the
// polarity of the voltage, the gap lines, the points of the graph; what the
// run shows as readouts and gap exits, or keeps in the shared state, is the
// same for every front end, and so are the tests for floating-point faults.
//
// Floating-point faults: the sticky flags are forgotten at the start of
// every step and after every event handed to a sink (a front end's code may
// raise them), and tested before every event that follows arithmetic of the
// run's own, so that a fault ends the run before any of its results reach
// the front end, as a trap would. Where no event lies between, one test
// covers several stages. The tests read the flags of long double arithmetic
// only (see floating_point_faults.h).

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/floating_point_faults.h"
#include "simulation/frequency_modes.h"
#include "simulation/frequency_sweep.h"
#include "simulation/gap_voltage.h"
#include "simulation/integration_step.h"
#include "simulation/pace_delay.h"
#include "simulation/program_state.h"
#include "simulation/readout_decimals.h"
#include "simulation/readout_format.h"
#include "simulation/relativity.h"
#include "simulation/rounding.h"
#include "simulation/run_report.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "simulation/view_geometry.h"

namespace RunLoopIntervals {

inline constexpr std::int32_t DrawingInterval = 200;
inline constexpr std::int32_t PlotInterval = 10;

}  // namespace RunLoopIntervals

// The readouts a run writes.
enum class Readout { Radius, Speed, Beta, Frequency, KineticEnergy, GapTransits, TotalTime };
inline constexpr std::size_t ReadoutCount = 7;

// What a session's front end is.
struct RunFrontEnd {
  // The decimal separator of the readouts' texts, in UTF-8.
  std::string DecimalSeparator = ",";
  // Whether it draws the trajectory view, the voltage graph and the polarity
  // signs; one that does not is told nothing of them, and nothing is
  // computed for them.
  bool Draws = false;
  // Whether every step does the pace slider's busy work. A run nobody
  // watches has no animation to pace, and the delay's only effect is time.
  bool Paced = true;
  // Whether an advance returns at every drawing step (every 200th), between
  // its step and its drawing: where a paused run waits and where the window
  // runs its handlers a second time in a step.
  bool StopsAtDrawingSteps = false;
};

// Where an advance returned.
enum class SessionPoint {
  Step,     // before a step: the budget is spent (the window's handlers run here)
  Drawing,  // a drawing step, between its step and its drawing (a paused run waits here)
  End,      // the run has ended; Result() says how
};

// A point of the trail in the trajectory view's pixels (x right, y down).
struct TrailPoint {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  friend bool operator==(const TrailPoint&, const TrailPoint&) = default;
};

// A trail segment, drawn from `From` to `To`, `To` itself excluded.
struct DrawnSegment {
  TrailPoint From, To;
};

// What the voltage graph is told, in order.
struct GraphItem {
  enum class Kind { Clear, GapMark, Point };
  Kind What = Kind::Point;
  std::int32_t Column = 0;  // GapMark and Point
  std::int32_t Row = 0;     // Point
};

// A gap exit kept with its texts.
class RecordedGapExit {
 public:
  explicit RecordedGapExit(const GapExit& exit);
  // The exit, its texts those kept here.
  GapExit View() const;

 private:
  GapExit Values;
  ReadoutText Radius, Speed, Beta, Frequency, KineticEnergy, GapTransits;
};

// What one Advance did, as plain data.
struct RunEvents {
  SessionPoint At = SessionPoint::Step;
  // The steps done by the run so far.
  std::int64_t Steps = 0;

  // The readouts written during the advance: bit 1 << Readout of `Written`;
  // each value and text is the last written (earlier ones are kept).
  unsigned Written = 0;
  std::array<long double, ReadoutCount> ReadoutValues{};
  std::array<ReadoutText, ReadoutCount> ReadoutTexts{};

  std::vector<RecordedGapExit> GapExits;

  // For a front end that draws, else empty. The run started: the trail
  // picture's view and the graph were cleared and the pen put at the source.
  bool ViewsCleared = false;
  std::optional<bool> BackgroundShown;  // the dee picture under the view
  std::vector<DrawnSegment> Segments;
  // The trail was shown and the ion's marker drawn here, last.
  std::optional<TrailPoint> Marker;
  std::vector<GraphItem> Graph;
  // U > 0 at the last step: the inverted dee signs hidden.
  std::optional<bool> Positive;

  // Forgets what the last advance did; the readouts keep their values.
  void Clear();
  bool WasWritten(Readout readout) const { return (Written & (1u << static_cast<unsigned>(readout))) != 0; }
};

// A sink of events, which AdvanceInto hands them to as they happen:
//
//   static constexpr bool Draws;  // as RunFrontEnd::Draws, fixed at compile time
//   void ShowReadout(Readout, long double value, std::string_view text);
//   void OnGapExit(const GapExit&);  // after the readouts of the exit
//   void ShowBackgroundPicture(bool visible);
//   void ClearTrajectoryView();
//   void TrailMoveTo(std::int32_t column, std::int32_t row);
//   void TrailLineTo(std::int32_t column, std::int32_t row);
//   void ShowTrail();
//   void DrawMarker(std::int32_t column, std::int32_t row);
//   void ClearGraph();
//   void MarkGapColumn(std::int32_t column);  // only when it differs from the last marked
//   void PlotVoltage(std::int32_t column, std::int32_t row);
//   void ShowPolarity(bool positive);
//   void ReportFloatingPointFault(std::string_view message);  // German
//
// A sink whose Draws is false is called only for readouts, gap exits and
// faults. No call may throw.

class RunSession {
 public:
  // A run on a state of its own, for `settings.Particle`.
  RunSession(const RunSettings& settings, RunFrontEnd frontEnd);
  // A run on `shared`, which other sessions (a run started from inside this
  // one) may work on too, as the window's runs do: the particle is the one
  // the state holds; the state must outlive the session.
  RunSession(ProgramState& shared, const RunSettings& settings, RunFrontEnd frontEnd);

  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // The settings are now `now`, from the next step on, as the window's
  // controls change a running run: the voltage, the field, the pace and the
  // particle at once; a different mode is used from the next step and ends
  // the run at its next loop test, as the mode buttons clear the simulation.
  // The start phase and the step limit stay those the run started with.
  void Change(const RunSettings& now);
  // Ends the run at its next loop test, as "Löschen" does.
  void Stop() { State.StopRequested = true; }

  // The run's start (at the first advance), then steps until `budget` steps
  // are done in this call, the run ends or, if the front end stops there, a
  // drawing step is reached. After the end it returns the end again.
  const RunEvents& Advance(std::int64_t budget);
  template <class Sink>
  SessionPoint AdvanceInto(std::int64_t budget, Sink& sink);

  bool Ended() const { return Where == Point::End; }
  // How the run ended; before the end, its steps so far.
  RunResult Result() const { return Ended() ? Ending : RunResult{Live.Steps, RunEnding::StopRequested, {}}; }
  const RunSettings& Settings() const { return Current; }
  // The state the run works on.
  const ProgramState& Shared() const { return State; }

 private:
  enum class Point { Start, Step, Drawing, End };

  // The run's own values, copied into a local for the steps of an advance
  // so that the compiler may keep them in registers.
  struct RunValues {
    std::int64_t Steps = 0;
    long double Speed = 0;
    double GapCount = -0.5;
    std::int32_t TrailColumn = TrajectoryGeometry::SourceColumn;
    std::int32_t TrailRow = TrajectoryGeometry::SourceRow;
    std::int32_t LastMarkerColumn = 0;
    CosineSignInterval VoltageSign;
    // The gap voltage of the step whose drawing is due.
    GapVoltage Voltage{0, 0};
  };

  std::optional<ProgramState> OwnState;
  ProgramState& State;
  RunSettings Current;
  RunFrontEnd FrontEnd;
  long double StartPhase;
  std::int64_t StepLimit;
  // The modulated machine's sweep, fixed for the run by the field and the
  // voltage of its start; made for every run, as the mode may change.
  FrequencySweep Sweep;
  // A front end that draws nothing has the modulated machine's frequency
  // worked out only where the run needs it (below); until then the shared
  // state is owed the frequency of the last step, whose start is this time.
  std::optional<long double> OmegaOwedAt;
  Point Where = Point::Start;
  RunValues Live;
  RunResult Ending;
  RunEvents Events;
};

// The events of AdvanceInto, kept as plain data in `events`.
template <bool Drawn>
class RunEventRecorder {
 public:
  static constexpr bool Draws = Drawn;

  explicit RunEventRecorder(RunEvents& events) : Events(events) {}

  void ShowReadout(Readout readout, long double value, std::string_view text) {
    const auto index = static_cast<std::size_t>(readout);
    Events.Written |= 1u << index;
    Events.ReadoutValues[index] = value;
    Events.ReadoutTexts[index] = ReadoutText();
    Events.ReadoutTexts[index].Append(text);
  }
  void OnGapExit(const GapExit& exit) { Events.GapExits.emplace_back(exit); }
  void ShowBackgroundPicture(bool visible) { Events.BackgroundShown = visible; }
  void ClearTrajectoryView() { Events.ViewsCleared = true; }
  void TrailMoveTo(std::int32_t column, std::int32_t row) { Pen = {column, row}; }
  void TrailLineTo(std::int32_t column, std::int32_t row) {
    Events.Segments.push_back({Pen, {column, row}});
    Pen = {column, row};
  }
  void ShowTrail() {}
  void DrawMarker(std::int32_t column, std::int32_t row) { Events.Marker = TrailPoint{column, row}; }
  void ClearGraph() { Events.Graph.push_back({GraphItem::Kind::Clear, 0, 0}); }
  void MarkGapColumn(std::int32_t column) { Events.Graph.push_back({GraphItem::Kind::GapMark, column, 0}); }
  void PlotVoltage(std::int32_t column, std::int32_t row) {
    Events.Graph.push_back({GraphItem::Kind::Point, column, row});
  }
  void ShowPolarity(bool positive) { Events.Positive = positive; }
  void ReportFloatingPointFault(std::string_view) {}

 private:
  RunEvents& Events;
  TrailPoint Pen{TrajectoryGeometry::SourceColumn, TrajectoryGeometry::SourceRow};
};

template <class Sink>
SessionPoint RunSession::AdvanceInto(std::int64_t budget, Sink& sink) {
  using namespace RunLoopIntervals;
  // What nobody sees is neither drawn nor computed for drawing.
  constexpr bool shows = Sink::Draws;
  if (Where == Point::End) return SessionPoint::End;
  ProgramState& state = State;
  ParticleState& p = state.Particle;
  SimulationParameters& parameters = state.Parameters;
  const std::string& separator = FrontEnd.DecimalSeparator;
  RunValues r = Live;
  std::int64_t done = 0;

  // Ends the run if its own arithmetic raised a watched flag.
  std::string_view fault;
  auto faulted = [&] {
    const int raised = FloatingPointFlags::RaisedByExtendedArithmetic();
    if (raised == 0) return false;
    std::feclearexcept(FloatingPointFlags::Watched);
    fault = FloatingPointFaultMessage(raised);
    sink.ReportFloatingPointFault(fault);
    return true;
  };
  // What the shared state is owed, it gets whenever the advance returns.
  auto settleOmega = [&] {
    if (OmegaOwedAt) state.Omega = SweepAt(Sweep, *OmegaOwedAt).Omega;
    OmegaOwedAt.reset();
  };
  auto end = [&](RunEnding ending) {
    settleOmega();
    Live = r;
    Where = Point::End;
    Ending = {r.Steps, ending, ending == RunEnding::FloatingPointFault ? fault : std::string_view()};
    return SessionPoint::End;
  };
  // The loop test, and what a run shows when it has ended.
  auto goesOn = [&] {
    return p.X * p.X + p.Y * p.Y <= Physics::ChamberRadiusSquared && !state.StopRequested && r.Steps < StepLimit;
  };
  auto ended = [&] {
    if (state.StopRequested) return end(RunEnding::StopRequested);
    if (r.Steps >= StepLimit) return end(RunEnding::StepLimitReached);
    const long double totalTime = state.SimTime * 1e6L;
    sink.ShowReadout(Readout::TotalTime, totalTime,
                     FormatFixed(totalTime, ReadoutDecimals::TotalTime, separator).View());
    return end(RunEnding::LeftChamber);
  };

  if (Where == Point::Start) {
    // Whatever the caller's code raised before the run does not count.
    ForgetFloatingPointFaults();
    // The start: clocks, sliders and the frequency readout, the ion at rest
    // at the source, both views cleared.
    state.StopRequested = false;
    state.SimTime = Current.StartTime;
    state.GraphTime = 0;
    state.TimeStep = Physics::InitialTimeStep;
    parameters.VoltageAmplitude = Sliders::VoltageAmplitude(Current.Positions.Voltage);
    parameters.MagneticField = Sliders::MagneticField(Current.Positions.Field);
    if constexpr (shows) {
      sink.ShowBackgroundPicture(parameters.MagneticField != 0);
      ForgetExtendedArithmeticFaults();
    }
    parameters.DelayCount = Sliders::DelayCount(Current.Positions.Pace);
    parameters.Mode = Current.Mode;
    state.Omega = RestMassOmega(state);
    const long double startFrequency = FrequencyMHz(state.Omega);
    Sweep = ProgrammedSweep(state.Charge, state.RestMass, state.RestEnergy, parameters.MagneticField,
                            parameters.VoltageAmplitude, Sliders::SynchronousPhaseRadians(Current.SynchronousPhase));
    if (faulted()) return end(RunEnding::FloatingPointFault);
    sink.ShowReadout(Readout::Frequency, startFrequency,
                     FormatFixed(startFrequency, ReadoutDecimals::Frequency, separator).View());
    ForgetExtendedArithmeticFaults();
    p.X = 0;
    p.Y = Physics::SourceY;
    p.Vx = 0;
    p.Vy = 0;
    r = RunValues();
    if constexpr (shows) {
      sink.TrailMoveTo(r.TrailColumn, r.TrailRow);
      sink.ClearTrajectoryView();
      sink.ClearGraph();
      ForgetExtendedArithmeticFaults();
    }
    state.Phase = 0;
    p.PrevX = 0;
    if (!goesOn()) return ended();
    Where = Point::Step;
  }

  // Each pass: the first half of a step, up to its drawing, then the second,
  // its drawing, its point of the graph, the clocks and the loop test. An
  // advance that returned at a drawing step goes on with its second half.
  bool resumeDrawing = Where == Point::Drawing;
  for (;;) {
    if (!resumeDrawing) {
      if (done >= budget) {
        settleOmega();
        Live = r;
        Where = Point::Step;
        return SessionPoint::Step;
      }
      const auto stepCount = static_cast<std::int32_t>(r.Steps);
      // Whatever the front end did since the last step may have changed any
      // shared value; its arithmetic does not count.
      const FrequencyMode mode = parameters.Mode;
      ForgetExtendedArithmeticFaults();

      // The relativistic mass, the frequency and the gap voltage of this
      // step. W is needed only for aE, so both wait until a stage inside the
      // gap asks for them; 1 - beta^2 is shared with the relativistic mass.
      const long double lorentzBase = LorentzBase(r.Speed);
      state.RelMass = RelativisticMassOfBase(state.RestMass, lorentzBase);
      const long double charge = state.Charge;
      const long double restMass = state.RestMass;
      const long double centreField = parameters.MagneticField;
      const long double amplitude = parameters.VoltageAmplitude;
      const StepFrequencyInputs frequencyInputs{charge,         restMass,      state.RelMass, centreField,
                                                state.TimeStep, state.SimTime, StartPhase,    Sweep};
      // The modulated machine's angle is a function of the time alone, which
      // a front end that draws nothing needs only inside the gap and at a
      // gap exit: it is worked out there, the first time it is asked for.
      // Every other law runs at once, as the synchronous one advances its
      // phase every step.
      long double angle = 0;
      bool voltageKnown = false;
      auto stepVoltage = [&]() -> GapVoltage& {
        if (!voltageKnown) {
          angle = StepVoltageAngle(mode, frequencyInputs, state.Omega, state.Phase);
          r.Voltage = GapVoltage(angle, amplitude);
          voltageKnown = true;
          OmegaOwedAt.reset();
        }
        return r.Voltage;
      };
      if (shows || mode != FrequencyMode::Modulated) {
        stepVoltage();
      } else {
        OmegaOwedAt = state.SimTime;
      }
      // The field of this step, at the ion.
      const long double field = StepField(mode, centreField, state.Omega, p.X, p.Y);

      // The ion has just left the gap: the readouts, then the gap exit.
      const bool leftGapRight = p.PrevX < Physics::GapHalfWidth && p.X >= Physics::GapHalfWidth;
      const bool leftGapLeft = p.PrevX > -Physics::GapHalfWidth && p.X <= -Physics::GapHalfWidth;
      if (leftGapRight || leftGapLeft) {
        stepVoltage();
        const long double speed = r.Speed;
        const long double radius = OrbitRadius(state.RelMass, speed, field, charge);
        if (faulted()) return end(RunEnding::FloatingPointFault);
        const ReadoutText radiusText = FormatFixed(radius, ReadoutDecimals::Radius, separator);
        sink.ShowReadout(Readout::Radius, radius, radiusText.View());
        ForgetExtendedArithmeticFaults();
        r.GapCount = r.GapCount + 1;
        const double kineticEnergy = KineticEnergyMeV(speed, state.RestEnergy);
        const long double shownSpeed = speed / Physics::SpeedDisplayDivisor;
        const long double beta = speed / Physics::SpeedOfLight;
        const long double frequency = FrequencyMHz(state.Omega);
        const long double revolutionFrequency = FrequencyMHz(charge * field / state.RelMass);
        const double synchronousEnergy =
            mode == FrequencyMode::Modulated
                ? static_cast<double>(SynchronousKineticEnergy(Sweep, state.RestEnergy, state.SimTime) /
                                      Physics::MeVDivisor)
                : 0;
        if (faulted()) return end(RunEnding::FloatingPointFault);
        state.KineticEnergy = kineticEnergy;
        const ReadoutText speedText = FormatFixed(shownSpeed, ReadoutDecimals::Speed, separator);
        sink.ShowReadout(Readout::Speed, shownSpeed, speedText.View());
        const ReadoutText betaText = FormatFixed(beta, ReadoutDecimals::Beta, separator);
        sink.ShowReadout(Readout::Beta, beta, betaText.View());
        const ReadoutText frequencyText = FormatFixed(frequency, ReadoutDecimals::Frequency, separator);
        sink.ShowReadout(Readout::Frequency, frequency, frequencyText.View());
        const ReadoutText energyText = FormatFixed(state.KineticEnergy, ReadoutDecimals::KineticEnergy, separator);
        sink.ShowReadout(Readout::KineticEnergy, state.KineticEnergy, energyText.View());
        const ReadoutText gapCountText = FormatGeneral(r.GapCount, separator);
        sink.ShowReadout(Readout::GapTransits, r.GapCount, gapCountText.View());
        sink.OnGapExit({r.Steps, r.GapCount, radius, speed, beta, frequency, kineticEnergy, state.SimTime, angle,
                        leftGapLeft, revolutionFrequency, radiusText.View(), speedText.View(), betaText.View(),
                        frequencyText.View(), energyText.View(), gapCountText.View(), synchronousEnergy});
        ForgetExtendedArithmeticFaults();
      }

      // The polarity signs: the inverted ones show while U <= 0.
      if constexpr (shows) {
        const bool positive = stepVoltage().Positive(r.VoltageSign);
        if (faulted()) return end(RunEnding::FloatingPointFault);
        sink.ShowPolarity(positive);
        ForgetExtendedArithmeticFaults();
      } else if (faulted()) {
        return end(RunEnding::FloatingPointFault);
      }

      // aE = q * U * W / (d * m0), evaluated the first time a stage lies
      // inside the gap; steps that never touch the gap do not need it.
      bool gapAccelKnown = false;
      long double gapAccel = 0;
      auto gapAcceleration = [&]() -> long double {
        if (!gapAccelKnown) {
          gapAccel =
              charge * stepVoltage().Value() * LongitudinalFactorOfBase(lorentzBase) / (Physics::GapWidth * restMass);
          gapAccelKnown = true;
        }
        return gapAccel;
      };
      // The step works on a copy of the particle that the compiler can keep
      // out of the shared state; the shared state gets the copy back before
      // the sink is called from inside the step and at its end, so nothing
      // outside the step can tell the difference.
      ParticleState particle = p;
      // A fault found before the gap line is drawn skips the drawing; the
      // test after the step then ends the run.
      bool faultInStep = false;
      // Where nothing is drawn, aE is still evaluated by the slope of this
      // stage, and tested after the step.
      auto markGapColumn = [&] {
        if constexpr (shows) {
          p = particle;
          gapAcceleration();
          const auto column = static_cast<std::int32_t>(GraphGeometry::Column(state.GraphTime));
          if (faultInStep || FloatingPointFlags::RaisedByExtendedArithmetic() != 0) {
            faultInStep = true;
            return;
          }
          if (column != r.LastMarkerColumn) {
            sink.MarkGapColumn(column);
            ForgetExtendedArithmeticFaults();
            r.LastMarkerColumn = column;
          }
        }
      };
      StepWith(particle, r.Speed, StepInputs{charge, field, state.RelMass, 0, state.TimeStep}, gapAcceleration,
               markGapColumn);
      p = particle;

      if (FrontEnd.Paced) PaceDelay(parameters.DelayCount);
      ++done;

      // A drawing step: where a paused run waits, before its drawing.
      if (stepCount % DrawingInterval == 0) {
        if (faulted()) return end(RunEnding::FloatingPointFault);
        if (FrontEnd.StopsAtDrawingSteps) {
          Live = r;
          settleOmega();
          Where = Point::Drawing;
          return SessionPoint::Drawing;
        }
      }
    }
    resumeDrawing = false;

    const auto stepCount = static_cast<std::int32_t>(r.Steps);
    // A drawing step: the trail segment, the marker and, once the graph is
    // full, a fresh graph.
    if (stepCount % DrawingInterval == 0) {
      ForgetExtendedArithmeticFaults();
      const std::int64_t nextColumn = TrajectoryGeometry::Column(p.X);
      const std::int64_t nextRow = TrajectoryGeometry::Row(p.Y);
      const bool wrapGraph = GraphGeometry::Column(state.GraphTime) > GraphGeometry::LastColumn;
      if (faulted()) return end(RunEnding::FloatingPointFault);
      if constexpr (shows) {
        sink.TrailMoveTo(r.TrailColumn, r.TrailRow);
        r.TrailColumn = static_cast<std::int32_t>(nextColumn);
        r.TrailRow = static_cast<std::int32_t>(nextRow);
        sink.TrailLineTo(r.TrailColumn, r.TrailRow);
        sink.ShowTrail();
        sink.DrawMarker(r.TrailColumn, r.TrailRow);
      }
      if (wrapGraph) {
        state.GraphTime = 0;
        if constexpr (shows) sink.ClearGraph();
      }
      ForgetExtendedArithmeticFaults();
    }

    // One point of the voltage curve.
    if (stepCount % PlotInterval == 0) {
      if constexpr (shows) {
        const std::int64_t column = GraphGeometry::Column(state.GraphTime);
        const std::int64_t row = GraphGeometry::ZeroRow - r.Voltage.RoundedScaled(GraphGeometry::RowsPerVolt);
        if (faulted()) return end(RunEnding::FloatingPointFault);
        sink.PlotVoltage(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
        ForgetExtendedArithmeticFaults();
      } else if (faulted()) {
        return end(RunEnding::FloatingPointFault);
      }
    }

    // The clocks.
    ++r.Steps;
    state.SimTime = state.SimTime + state.TimeStep;
    state.GraphTime = state.GraphTime + state.TimeStep;
    if (faulted()) return end(RunEnding::FloatingPointFault);
    if (!goesOn()) return ended();
  }
}
