#pragma once

// A window layer for tests: fixed slider positions and mode, a hook that
// runs as the handlers of the message pump, and a record of what the run
// shows, with the step count at which it showed it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_state.h"
#include "window_operations.h"

struct Settings {
  ParticleSpecies Species = Species::Proton;
  std::int32_t VoltageKilovolts = 800;  // ScrollBar2
  std::int32_t FieldHundredths = 150;   // ScrollBar3
  std::int32_t Speed = 1000;            // ScrollBar1
  bool Synchronous = false;             // RadioButton5
};

// The readouts of one gap exit, taken when Edit4 (the last) is written.
struct GapExitRow {
  std::int64_t Step = 0;  // StepCount of the iteration
  std::string GapCount, Radius, Speed, BetaValue, Frequency, Energy;
};

struct ReadoutWrite {
  ReadoutField Field;
  std::string Text;
  std::int64_t Step;  // StepCount of the iteration (0 for the start sequence)
};

class RecordingWindow : public WindowOperations {
 public:
  explicit RecordingWindow(const Settings& settings, std::string separator = ",")
      : Sliders{settings.Speed, settings.VoltageKilovolts, settings.FieldHundredths},
        Synchronous(settings.Synchronous),
        Separator(std::move(separator)) {}

  // What the run is doing when it pumps messages.
  struct Pump {
    bool Top;           // step 1 of an iteration; otherwise a drawing-step pump (11.1, 11.2)
    std::int64_t Step;  // StepCount of that iteration
  };
  // Runs as the pending handlers in every PumpMessages call.
  std::function<void(const Pump&)> OnPump;
  // Runs after each readout write.
  std::function<void(ReadoutField)> OnReadout;

  // Iterations whose polarity signs were set (every iteration sets Panel10
  // once, before its step).
  std::int64_t Iterations = 0;
  std::int64_t PumpCount = 0;

  std::map<ReadoutField, std::string> Readouts;
  std::vector<ReadoutWrite> Writes;
  std::vector<GapExitRow> Rows;
  std::vector<std::string> Faults;
  std::vector<bool> BackgroundShown;

  std::int64_t TrailLines = 0;
  std::optional<std::pair<std::int32_t, std::int32_t>> LastTrailMove, LastTrailLine, LastMarker;
  std::vector<std::int64_t> GraphClearSteps;  // StepCount of each ClearGraph inside the loop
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

  void PumpMessages() override {
    Mix(1);
    ++PumpCount;
    // After the polarity call, pumps belong to the drawing of that iteration
    // if it is a drawing step and has not drawn yet; else a new iteration begins.
    const bool top = Phase != IterationPhase::AfterPolarity || (Iterations - 1) % 200 != 0;
    if (top) Phase = IterationPhase::BeforePolarity;
    if (OnPump) OnPump(Pump{top, top ? Iterations : Iterations - 1});
  }
  void ShowReadout(ReadoutField field, std::string_view text) override {
    Mix(2, static_cast<std::int64_t>(field));
    for (char c : text) Mix(static_cast<unsigned char>(c));
    Readouts[field] = std::string(text);
    const std::int64_t step = Iterations;  // before this iteration's polarity call
    Writes.push_back({field, std::string(text), step});
    if (field == ReadoutField::Edit4) {
      Rows.push_back({step, Text(ReadoutField::Edit4), Text(ReadoutField::Edit8), Text(ReadoutField::Edit1),
                      Text(ReadoutField::Edit7), Text(ReadoutField::Edit6), Text(ReadoutField::Edit9)});
    }
    if (OnReadout) OnReadout(field);
  }
  void SetControlVisible(ControlName control, bool visible) override {
    Mix(3, static_cast<std::int64_t>(control), visible);
    if (control == ControlName::Panel10) {
      ++Iterations;
      Phase = IterationPhase::AfterPolarity;
      Panel10Shown = visible;
    } else {
      Panel11Shown = visible;
    }
  }
  std::int32_t SliderPosition(SliderName slider) const override { return Sliders[static_cast<int>(slider)]; }
  bool SynchronousModeChecked() const override { return Synchronous; }
  std::string DecimalSeparator() const override { return Separator; }
  void ShowBackgroundPicture(bool visible) override {
    Mix(4, visible);
    BackgroundShown.push_back(visible);
  }
  void ClearTrajectoryView() override { Mix(5); }
  void TrailMoveTo(std::int32_t column, std::int32_t row) override {
    Mix(6, column, row);
    LastTrailMove = {column, row};
    if (Phase == IterationPhase::AfterPolarity) Phase = IterationPhase::AfterDrawing;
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
    if (Iterations > 0) {
      GraphClearSteps.push_back(Iterations - 1);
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
  bool Synchronous;

 private:
  enum class IterationPhase { BeforePolarity, AfterPolarity, AfterDrawing };
  IterationPhase Phase = IterationPhase::BeforePolarity;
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
