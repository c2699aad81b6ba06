// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window layer for tests: fixed slider positions and mode, a hook that
// runs as the handlers of the message pump, and a record of what the run
// shows, with the step at which it showed it. It is also the run's observer,
// and keeps every gap exit the run reports.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/frequency_modes.h"
#include "simulation/program_state.h"
#include "simulation/run_report.h"
#include "tests/steps_done.h"
#include "window/run_simulation.h"
#include "window/window_operations.h"

struct Settings {
  ParticleSpecies Species = Species::Proton;
  std::int32_t VoltageKilovolts = 800;           // ScrollBar2
  std::int32_t FieldHundredths = 150;            // ScrollBar3
  std::int32_t Speed = 1000;                     // ScrollBar1
  FrequencyMode Mode = FrequencyMode::Constant;  // RadioButton4, RadioButton5 or RadioButton6
};

// The mode of the "synchron" button's state, for tables of the two designed modes.
inline FrequencyMode ModeOf(bool synchronous) {
  return synchronous ? FrequencyMode::Synchronous : FrequencyMode::Constant;
}

// One gap exit as the run reported it to its observer, the texts kept.
struct GapExitRow {
  GapExit Values;  // without its texts, which are the strings below
  std::int64_t Step = 0;
  std::string GapCount, Radius, Speed, BetaValue, Frequency, Energy;
};

struct ReadoutWrite {
  ReadoutField Field;
  std::string Text;
  std::int64_t Step;  // steps done when it was written (0 for the start sequence)
};

class RecordingWindow : public WindowOperations, public RunObserver {
 public:
  // `clock` is the state the runs of this window work on: its clock tells
  // which step a call belongs to.
  RecordingWindow(const Settings& settings, const ProgramState& clock, std::string separator = ",")
      : Sliders{settings.Speed, settings.VoltageKilovolts, settings.FieldHundredths},
        Mode(settings.Mode),
        Clock(clock),
        Separator(std::move(separator)) {}

  // The settings of this window's sliders and mode, bounded by `stepLimit`
  // steps when it is positive.
  RunSettings Limited(std::int64_t stepLimit = 0) const { return ShownSettings(*this, stepLimit); }
  // Hooks that make this window the run's observer.
  RunHooks Observed() { return {.Observer = this}; }

  // What the run is doing when it pumps messages.
  struct Pump {
    bool Top;           // the first pump of an iteration; otherwise one of its drawing step
    std::int64_t Step;  // the steps done before that iteration's step
  };
  // Runs as the pending handlers in every PumpMessages call.
  std::function<void(const Pump&)> OnPump;
  // Runs after each readout write.
  std::function<void(ReadoutField)> OnReadout;

  std::int64_t PumpCount = 0;

  std::map<ReadoutField, std::string> Readouts;
  std::vector<ReadoutWrite> Writes;
  std::vector<GapExitRow> Rows;
  std::vector<std::string> Faults;
  std::vector<bool> BackgroundShown;

  std::int64_t TrailLines = 0;
  std::optional<std::pair<std::int32_t, std::int32_t>> LastTrailMove, LastTrailLine, LastMarker;
  std::vector<std::int64_t> GraphClearSteps;  // the step of each ClearGraph inside the loop
  std::int64_t GraphClears = 0;
  std::int32_t LastPlotColumn = -1;
  std::int32_t LowestPlotRow = 1 << 30, HighestPlotRow = -(1 << 30);
  std::vector<std::int32_t> PlotColumnBeforeClear;  // the last plotted column before each ClearGraph in the loop
  std::vector<std::int32_t> PlotColumnAfterClear;   // the first plotted column after it
  std::int64_t Plots = 0;
  std::int64_t GapMarks = 0;
  bool Panel10Shown = false;
  bool Panel11Shown = false;

  // A digest of every call and its arguments, in order, so that two runs can
  // be compared call by call without keeping millions of records.
  std::uint64_t CallDigest = 14695981039346656037ull;
  std::int64_t Calls = 0;

  // Whether `field` has been written since the run began.
  bool Written(ReadoutField field) const { return Readouts.count(field) != 0; }
  std::string Text(ReadoutField field) const {
    const auto it = Readouts.find(field);
    return it == Readouts.end() ? std::string() : it->second;
  }
  int WriteCount(ReadoutField field) const {
    int count = 0;
    for (const ReadoutWrite& w : Writes) count += w.Field == field ? 1 : 0;
    return count;
  }

  void OnGapExit(const GapExit& exit) override {
    GapExitRow& row = Rows.emplace_back();
    row.Values = exit;
    row.Step = exit.Step;
    row.GapCount = exit.GapTransitsText;
    row.Radius = exit.RadiusText;
    row.Speed = exit.SpeedText;
    row.BetaValue = exit.BetaText;
    row.Frequency = exit.FrequencyText;
    row.Energy = exit.KineticEnergyText;
    row.Values.RadiusText = row.Values.SpeedText = row.Values.BetaText = {};
    row.Values.FrequencyText = row.Values.KineticEnergyText = row.Values.GapTransitsText = {};
  }

  void PumpMessages() override {
    Mix(1);
    ++PumpCount;
    // After the polarity signs of a drawing step, a pump belongs to its drawing.
    const std::int64_t step = StepsDone(Clock);
    const bool top = !(PolarityStep == step && step % 200 == 0);
    if (OnPump) OnPump(Pump{top, step});
  }
  void WaitForMessages() override { PumpMessages(); }
  void ShowReadout(ReadoutField field, std::string_view text) override {
    Mix(2, static_cast<std::int64_t>(field));
    for (char c : text) Mix(static_cast<unsigned char>(c));
    Readouts[field] = std::string(text);
    Writes.push_back({field, std::string(text), StepsDone(Clock)});
    if (OnReadout) OnReadout(field);
  }
  void SetControlVisible(ControlName control, bool visible) override {
    Mix(3, static_cast<std::int64_t>(control), visible);
    if (control == ControlName::Panel10) {
      PolarityStep = StepsDone(Clock);
      Panel10Shown = visible;
    } else {
      Panel11Shown = visible;
    }
  }
  std::int32_t SliderPosition(SliderName slider) const override { return Sliders[static_cast<int>(slider)]; }
  FrequencyMode CheckedFrequencyMode() const override { return Mode; }
  std::string DecimalSeparator() const override { return Separator; }
  void ShowBackgroundPicture(bool visible) override {
    Mix(4, visible);
    BackgroundShown.push_back(visible);
  }
  // Only the start of a run clears the view.
  void ClearTrajectoryView() override {
    Mix(5);
    PolarityStep = -1;
  }
  void TrailMoveTo(std::int32_t column, std::int32_t row) override {
    Mix(6, column, row);
    LastTrailMove = {column, row};
  }
  void TrailLineTo(std::int32_t column, std::int32_t row) override {
    Mix(7, column, row);
    ++TrailLines;
    LastTrailLine = {column, row};
  }
  void ShowTrail() override { Mix(8); }
  void DrawMarker(std::int32_t column, std::int32_t row) override {
    Mix(9, column, row);
    LastMarker = {column, row};
  }
  void ClearGraph() override {
    Mix(10);
    ++GraphClears;
    if (PolarityStep >= 0) {
      GraphClearSteps.push_back(StepsDone(Clock));
      PlotColumnBeforeClear.push_back(LastPlotColumn);
      AwaitingPlotAfterClear = true;
    }
  }
  void MarkGapColumn(std::int32_t column) override {
    Mix(11, column);
    ++GapMarks;
  }
  void PlotVoltage(std::int32_t column, std::int32_t row) override {
    Mix(12, column, row);
    ++Plots;
    LastPlotColumn = column;
    LowestPlotRow = std::min(LowestPlotRow, row);
    HighestPlotRow = std::max(HighestPlotRow, row);
    if (AwaitingPlotAfterClear) {
      PlotColumnAfterClear.push_back(column);
      AwaitingPlotAfterClear = false;
    }
  }
  void ReportFloatingPointFault(std::string_view message) override {
    Mix(13);
    Faults.emplace_back(message);
  }

  // Slider positions and mode may be changed by OnPump, as handlers do.
  std::int32_t Sliders[3];
  FrequencyMode Mode;

 private:
  const ProgramState& Clock;
  // The step whose polarity signs were set last; -1 before the first.
  std::int64_t PolarityStep = -1;
  bool AwaitingPlotAfterClear = false;

  void Mix(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0) {
    ++Calls;
    for (std::int64_t v : {a, b, c}) {
      CallDigest ^= static_cast<std::uint64_t>(v);
      CallDigest *= 1099511628211ull;
    }
  }

  std::string Separator;
};
