// SPDX-License-Identifier: GPL-3.0-or-later
// The runs of the browser edition: run sessions on one shared state, as the
// desktop window's are, advanced by the page a step budget at a time, once
// every animation frame, with what a run draws, shows and reports handed to
// the page's script as it happens.
//
// The handlers change the shared state as the desktop's do, so a running run
// uses a new setting from its next step. "START" during a run begins a run
// inside it: the new one works on the shared state while the one it
// interrupted keeps its own values and waits; when the inner run ends, the
// outer one finishes the step it was in on what the inner left and meets its
// loop test.

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/worksheet_rows.h"
#include "report/worksheet_table.h"
#include "simulation/program_state.h"
#include "simulation/readout_format.h"
#include "simulation/run_session.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "simulation/user_text.h"
#include "web/core/page_state.h"

// What the page's script provides (web/src/core_bridge.ts installs them).
// A text is passed as its address and length in the module's memory; a
// table's line names the run it belongs to.
extern "C" {
void page_show_readout(const char* field, const char* text, int length);
void page_show_inverted_polarity(int shown);
void page_show_background(int visible);
void page_clear_view();
void page_trail_line(int fromColumn, int fromRow, int toColumn, int toRow);
void page_show_trail(int markerColumn, int markerRow);
void page_clear_graph();
void page_mark_gap_column(int column);
void page_plot_voltage(int column, int row);
void page_table_line(int run, const char* line, int length);
void page_fault(const char* message, int length);
}

namespace {

// The page knows a readout by the window's name of its control.
constexpr const char* ReadoutControls[ReadoutCount] = {"Edit8", "Edit1", "Edit7", "Edit6", "Edit9", "Edit4", "Edit5"};

// The run's numbers are written with '.', as the runner's are; the page
// shows them with the separator of its language.
constexpr const char* Separator = ".";
const RunFrontEnd FrontEnd{.DecimalSeparator = Separator, .Draws = true, .Paced = false, .StopsAtDrawingSteps = true};

void Hand(void (*to)(const char*, int), std::string_view text) { to(text.data(), static_cast<int>(text.size())); }

// The browser's floating point raises no flags, so the session's fault
// tests see nothing. The page looks at what the run shows instead: a value
// that is no longer finite is where the desktop's test would have fired;
// NaN comes of an invalid operation, an infinity of an overflow or a
// division by zero, which the desktop names first as overflow.
std::string_view NonFiniteFault(long double value) {
  if (std::isnan(value)) return UserText("Faults", "Ungültige Gleitkommaoperation");
  if (std::isinf(value)) return UserText("Faults", "Gleitkommaüberlauf");
  return {};
}

ProgramState& Shared = PageState();

// The run's values in the shared state that a fault would have made no
// longer finite: an ion gone astray shows nowhere else, as its trail
// becomes pixels and its loop test fails on NaN as if it had left.
std::string_view StateFault() {
  const ParticleState& p = Shared.Particle;
  for (const long double value : {p.X, p.Y, p.Vx, p.Vy, Shared.RelMass, Shared.Omega, Shared.Phase, Shared.SimTime}) {
    const std::string_view fault = NonFiniteFault(value);
    if (!fault.empty()) return fault;
  }
  return {};
}
// The settings a run starts with, as the page's controls give them.
RunSettings Settings;
// The trail's pen, the trail picture's as on the desktop.
TrailPoint Pen;
// The number texts the page asks for live here until it asks again.
std::string Text;

// One run: its session on the shared state, the runner's rows of its gap
// exits, and where its last advance returned.
struct PageRun {
  PageRun(int id, const RunSettings& settings)
      : Id(id), Session(Shared, settings, FrontEnd), Rows(Separator, [this](const GapExitReadouts& row) {
          TableLine(WorksheetTable::RowLine(WorksheetTable::Cells(row), true));
        }) {}
  PageRun(const PageRun&) = delete;
  PageRun& operator=(const PageRun&) = delete;

  void TableLine(std::string_view line) const { page_table_line(Id, line.data(), static_cast<int>(line.size())); }

  const int Id;
  RunSession Session;
  WorksheetRows Rows;
  SessionPoint At = SessionPoint::Step;
  // The total time as the run showed it, once the ion has left.
  std::string TotalTime;
  // The first value that was not finite, after which nothing more of the
  // run reaches the page.
  std::string_view Fault;
  // The run's start has put the ion at the source.
  bool Begun = false;
};

// The open runs, the innermost last: only that one advances.
std::vector<std::unique_ptr<PageRun>> Runs;
int NextRunId = 1;

// A run's events, handed to the page as they happen.
class PageSink {
 public:
  static constexpr bool Draws = true;

  explicit PageSink(PageRun& run) : Run(run) {}

  void ShowReadout(Readout readout, long double value, std::string_view text) {
    if (Faulted(value) || StateFaulted()) return;
    if (readout == Readout::TotalTime) Run.TotalTime = text;
    page_show_readout(ReadoutControls[static_cast<std::size_t>(readout)], text.data(), static_cast<int>(text.size()));
  }
  void OnGapExit(const GapExit& exit) {
    if (Faulted(exit.VoltageAngle)) return;
    Run.Rows.OnGapExit(exit);
  }
  void ShowBackgroundPicture(bool visible) {
    if (Run.Fault.empty()) page_show_background(visible ? 1 : 0);
  }
  // The run's start clears the view once it has put the ion at the source.
  void ClearTrajectoryView() {
    Run.Begun = true;
    if (Run.Fault.empty()) page_clear_view();
  }
  void TrailMoveTo(std::int32_t column, std::int32_t row) { Pen = {column, row}; }
  // Every drawing step draws a segment.
  void TrailLineTo(std::int32_t column, std::int32_t row) {
    if (!StateFaulted()) page_trail_line(Pen.Column, Pen.Row, column, row);
    Pen = {column, row};
  }
  void ShowTrail() {}
  void DrawMarker(std::int32_t column, std::int32_t row) {
    if (Run.Fault.empty()) page_show_trail(column, row);
  }
  void ClearGraph() {
    if (Run.Fault.empty()) page_clear_graph();
  }
  void MarkGapColumn(std::int32_t column) {
    if (Run.Fault.empty()) page_mark_gap_column(column);
  }
  void PlotVoltage(std::int32_t column, std::int32_t row) {
    if (Run.Fault.empty()) page_plot_voltage(column, row);
  }
  // The polarity of every step, of which the page shows the last.
  void ShowPolarity(bool positive) {
    if (Run.Fault.empty()) Positive = positive;
  }
  // The inverted dee signs show while U <= 0.
  void ShowLastPolarity() const {
    if (Positive) page_show_inverted_polarity(*Positive ? 0 : 1);
  }
  void ReportFloatingPointFault(std::string_view message) {
    if (Run.Fault.empty()) Run.Fault = message;
  }

 private:
  bool Faulted(long double value) {
    if (Run.Fault.empty()) Run.Fault = NonFiniteFault(value);
    return !Run.Fault.empty();
  }
  // Until the run has begun, the shared state holds what the run before
  // left, which may have been a fault.
  bool StateFaulted() {
    if (Run.Fault.empty() && Run.Begun) Run.Fault = StateFault();
    return !Run.Fault.empty();
  }

  PageRun& Run;
  std::optional<bool> Positive;
};

// Hands the page how the innermost run ended and lets it go.
void EndInnermost() {
  const PageRun& run = *Runs.back();
  const RunResult result = run.Session.Result();
  if (!run.Fault.empty()) {
    Hand(page_fault, run.Fault);
    run.TableLine(WorksheetTable::EndLine(result.Steps, nullptr));
  } else {
    if (result.Ending == RunEnding::FloatingPointFault) Hand(page_fault, result.FaultMessage);
    const bool reachedEdge = result.Ending == RunEnding::LeftChamber;
    run.TableLine(WorksheetTable::EndLine(result.Steps, reachedEdge ? &run.TotalTime : nullptr));
  }
  Runs.pop_back();
}

// Advances the innermost run by `budget` steps, or the one it waits in at a
// drawing step if none; how many it did.
std::int64_t AdvanceInnermost(std::int64_t budget) {
  PageRun& run = *Runs.back();
  const std::int64_t before = run.Session.Result().Steps;
  PageSink sink(run);
  // A run that waits at a drawing step has done that step's work but not
  // yet counted it; finishing it is part of the budget.
  const bool resumes = run.At == SessionPoint::Drawing;
  run.At = run.Session.AdvanceInto(resumes && budget > 0 ? budget - 1 : budget, sink);
  sink.ShowLastPolarity();
  const std::int64_t done = run.Session.Result().Steps - before;
  // A run that met a value no longer finite ends there, at the drawing step
  // that came first after it at the latest.
  if (run.At == SessionPoint::End || !run.Fault.empty()) EndInnermost();
  return done;
}

const char* Shown(const ReadoutText& text) {
  Text.assign(text.View());
  return Text.c_str();
}

}  // namespace

ProgramState& PageState() {
  static ProgramState shared;
  return shared;
}

extern "C" {

// The particle handlers' first part; the page then reads the field slider
// and shows the rest-mass frequency, as the desktop's do.
EMSCRIPTEN_KEEPALIVE void core_select_species(int index) {
  Settings.Particle = Species::All.at(static_cast<std::size_t>(index));
  SelectSpecies(Shared, *Settings.Particle);
}
EMSCRIPTEN_KEEPALIVE void core_set_voltage(int position) {
  Settings.Positions.Voltage = position;
  Shared.Parameters.VoltageAmplitude = Sliders::VoltageAmplitude(position);
}
EMSCRIPTEN_KEEPALIVE void core_set_field(int position) {
  Settings.Positions.Field = position;
  Shared.Parameters.MagneticField = Sliders::MagneticField(position);
}
EMSCRIPTEN_KEEPALIVE void core_set_pace(int position) {
  Settings.Positions.Pace = position;
  Shared.Parameters.DelayCount = Sliders::DelayCount(position);
}
// The checked machine, which a run reads at every step.
EMSCRIPTEN_KEEPALIVE void core_set_mode(int mode) {
  Settings.Mode = FrequencyModes::All.at(static_cast<std::size_t>(mode)).Mode;
  Shared.Parameters.Mode = Settings.Mode;
}
// The start phase in hundredths of a degree, as the runner's --phase gives
// it; it holds from the next run on.
EMSCRIPTEN_KEEPALIVE void core_set_start_phase(int hundredths) { Settings.StartPhase = hundredths; }
EMSCRIPTEN_KEEPALIVE void core_keep_design_phase() { Settings.StartPhase.reset(); }

// A run with the settings as they are, inside the one that goes on, if any:
// its start at once, its steps from the next advance.
EMSCRIPTEN_KEEPALIVE void core_start() {
  Runs.push_back(std::make_unique<PageRun>(NextRunId++, Settings));
  Runs.back()->TableLine(WorksheetTable::HeaderLine(true));
  AdvanceInnermost(0);
}
// Ends every open run at its next loop test, as "Löschen" does; the page
// advances them once more to let each finish the step it is in.
EMSCRIPTEN_KEEPALIVE void core_request_stop() { Shared.StopRequested = true; }
// Runs the innermost run on by `budget` steps, an outer one when it ends,
// until the budget is spent, every run has ended or, when `paused`, the
// innermost reaches a drawing step, where a paused run waits: one that waits
// there already does not move, however many frames ask. Returns 1 once no
// run is open, else 0.
EMSCRIPTEN_KEEPALIVE int core_advance(double budget, int paused) {
  auto left = static_cast<std::int64_t>(budget);
  while (!Runs.empty()) {
    const PageRun& run = *Runs.back();
    if (paused && run.At == SessionPoint::Drawing) return 0;
    if (left <= 0 && run.At == SessionPoint::Step) return 0;
    left -= AdvanceInnermost(left > 0 ? left : 0);
  }
  return 1;
}

// The frequency of the rest mass as the handlers write it, with '.'; like
// theirs, it becomes the shared state's frequency.
EMSCRIPTEN_KEEPALIVE const char* core_rest_mass_frequency_text(int decimals) {
  Shared.Omega = RestMassOmega(Shared);
  return Shown(FormatFixed(FrequencyMHz(Shared.Omega), decimals, Separator));
}
EMSCRIPTEN_KEEPALIVE const char* core_field_text() {
  return Shown(FormatGeneral(Shared.Parameters.MagneticField, Separator));
}

}  // extern "C"
