// SPDX-License-Identifier: GPL-3.0-or-later
// The run of the browser edition: a run session through its plain C
// interface, advanced by the page a step budget at a time, once every
// animation frame, with what each advance drew, showed and reported handed
// to the page's script.
//
// The page's settings are kept here as the session's settings; a handler
// that changes one during a run changes the session's from its next step.
// "START" during a run begins a new session in place of the running one.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/worksheet_table.h"
#include "simulation/program_state.h"
#include "simulation/readout_format.h"
#include "simulation/run_session_api.h"
#include "simulation/settings_table.h"
#include "simulation/user_text.h"

// What the page's script provides (web/src/core_bridge.ts installs them).
// A text is passed as its address and length in the module's memory.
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
void page_table_line(const char* line, int length);
void page_fault(const char* message, int length);
}

namespace {

void Hand(void (*to)(const char*, int), std::string_view text) { to(text.data(), static_cast<int>(text.size())); }

// The page knows a readout by the window's name of its control.
constexpr const char* ReadoutControls[SSP_READOUT_COUNT] = {"Edit8", "Edit1", "Edit7", "Edit6",
                                                            "Edit9", "Edit4", "Edit5"};

// The run's numbers are written with '.', as the runner's are; the page
// shows them with the separator of its language.
constexpr const char* Separator = ".";

// The browser's floating point raises no flags, so the session's fault
// tests see nothing. The page looks at what the run shows instead: a value
// that is no longer finite is where the desktop's test would have fired;
// NaN comes of an invalid operation, an infinity of an overflow or a
// division by zero, which the desktop names first as overflow.
std::string_view NonFiniteFault(double value) {
  if (std::isnan(value)) return UserText("Faults", "Ungültige Gleitkommaoperation");
  if (std::isinf(value)) return UserText("Faults", "Gleitkommaüberlauf");
  return {};
}

std::string_view FaultIn(const ssp_events& events) {
  for (int r = 0; r < SSP_READOUT_COUNT; ++r) {
    if (!(events.readouts_written & (1u << r))) continue;
    const std::string_view fault = NonFiniteFault(events.readout_values[r]);
    if (!fault.empty()) return fault;
  }
  for (std::size_t i = 0; i < events.gap_exit_count; ++i) {
    const ssp_gap_exit& exit = events.gap_exits[i];
    for (const double value : {exit.radius_m, exit.speed_m_s, exit.kinetic_energy_mev, exit.rf_phase_deg}) {
      const std::string_view fault = NonFiniteFault(value);
      if (!fault.empty()) return fault;
    }
  }
  return {};
}

ssp_settings Settings = ssp_default_settings();
const ssp_front_end FrontEnd{Separator, 1, 0, 1};
ssp_session* Session = nullptr;
bool Ended = true;
// The session waits at a drawing step, where a paused run holds.
bool AtDrawing = false;
// The steps the session had done when its last advance returned.
long long StepsDone = 0;
// The number texts the page asks for live here until it asks again.
std::string Text;

// Hands the page everything one advance did; true when the run has ended.
bool Show(const ssp_events& events) {
  if (events.views_cleared) {
    page_clear_view();
    page_clear_graph();
  }
  if (events.background_shown >= 0) page_show_background(events.background_shown);
  const std::string_view fault = FaultIn(events);
  if (!fault.empty()) {
    // Nothing of the faulted advance reaches the page, as on the desktop.
    ssp_session_stop(Session);
    Hand(page_fault, fault);
    Hand(page_table_line, WorksheetTable::EndLine(events.steps, nullptr));
    return true;
  }
  for (int r = 0; r < SSP_READOUT_COUNT; ++r) {
    if (!(events.readouts_written & (1u << r))) continue;
    const std::string_view text = events.readout_texts[r];
    page_show_readout(ReadoutControls[r], text.data(), static_cast<int>(text.size()));
  }
  for (std::size_t i = 0; i < events.gap_exit_count; ++i) Hand(page_table_line, events.gap_exits[i].csv_row);
  for (std::size_t i = 0; i < events.segment_count; ++i) {
    const ssp_segment& s = events.segments[i];
    page_trail_line(s.from_column, s.from_row, s.to_column, s.to_row);
  }
  if (events.marker_shown) page_show_trail(events.marker_column, events.marker_row);
  for (std::size_t i = 0; i < events.graph_count; ++i) {
    const ssp_graph_item& item = events.graph[i];
    switch (item.kind) {
      case SSP_GRAPH_CLEAR:
        page_clear_graph();
        break;
      case SSP_GRAPH_GAP_MARK:
        page_mark_gap_column(item.column);
        break;
      case SSP_GRAPH_POINT:
        page_plot_voltage(item.column, item.row);
        break;
    }
  }
  if (events.polarity >= 0) page_show_inverted_polarity(events.polarity == 0);
  if (events.at != SSP_AT_END) return false;
  if (events.ending == SSP_ENDING_FAULT) Hand(page_fault, events.fault_message);
  const std::string totalTime = events.readout_texts[SSP_READOUT_TOTAL_TIME];
  const bool reachedEdge = events.ending == SSP_ENDING_LEFT_CHAMBER;
  Hand(page_table_line, WorksheetTable::EndLine(events.steps, reachedEdge ? &totalTime : nullptr));
  return true;
}

// A change of the page's settings reaches a running run from its next step.
void SettingsChanged() {
  if (Session && !Ended) ssp_session_change(Session, &Settings);
}

const char* Shown(const ReadoutText& text) {
  Text.assign(text.View());
  return Text.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void core_select_species(int index) {
  Settings.particle = index;
  SettingsChanged();
}
EMSCRIPTEN_KEEPALIVE void core_set_voltage(int position) {
  Settings.voltage_kv = position;
  SettingsChanged();
}
EMSCRIPTEN_KEEPALIVE void core_set_field(int position) {
  Settings.field_hundredths = position;
  SettingsChanged();
}
EMSCRIPTEN_KEEPALIVE void core_set_pace(int position) {
  Settings.pace = position;
  SettingsChanged();
}
EMSCRIPTEN_KEEPALIVE void core_set_mode(int mode) {
  Settings.mode = mode;
  SettingsChanged();
}
// The start phase in hundredths of a degree, as the runner's --phase gives
// it; it holds from the next run on.
EMSCRIPTEN_KEEPALIVE void core_set_start_phase(int hundredths) {
  Settings.has_start_phase = 1;
  Settings.start_phase_hundredths = hundredths;
}
EMSCRIPTEN_KEEPALIVE void core_keep_design_phase() { Settings.has_start_phase = 0; }

// A run with the settings as they are, in place of one that goes on.
EMSCRIPTEN_KEEPALIVE void core_start() {
  ssp_session_free(Session);
  Session = ssp_session_new(&Settings, &FrontEnd, nullptr, 0);
  Ended = Session == nullptr;
  AtDrawing = false;
  StepsDone = 0;
  Hand(page_table_line, ssp_table_header(1));
}
// Ends the run at its next loop test, as "Löschen" does; the page advances
// it once more to let it finish the step it is in.
EMSCRIPTEN_KEEPALIVE void core_request_stop() {
  if (Session && !Ended) ssp_session_stop(Session);
}
// Runs the run on by at least `budget` steps, unless it ends first or, when
// `paused`, reaches a drawing step, where a paused run waits: one that waits
// there already does not move, however many frames ask. Returns 1 once the
// run has ended (or none was started), else 0.
EMSCRIPTEN_KEEPALIVE int core_advance(double budget, int paused) {
  if (!Session || Ended) return 1;
  if (paused && AtDrawing) return 0;
  auto left = static_cast<long long>(budget);
  while (true) {
    const ssp_events* events = ssp_session_advance(Session, left > 0 ? left : 0);
    if (!events) {
      Ended = true;
      return 1;
    }
    const long long advanced = events->steps - StepsDone;
    StepsDone = events->steps;
    if (Show(*events)) {
      Ended = true;
      return 1;
    }
    AtDrawing = events->at == SSP_AT_DRAWING;
    if (AtDrawing && paused) return 0;
    if (events->at == SSP_AT_STEP) return 0;
    // A drawing step ends an advance early; the budget goes on after it.
    left -= advanced;
    if (left <= 0) return 0;
  }
}

// The frequency of the rest mass as the handlers write it, with '.'.
EMSCRIPTEN_KEEPALIVE const char* core_rest_mass_frequency_text(int decimals) {
  ProgramState state;
  SelectSpecies(state, *Species::All.at(static_cast<std::size_t>(Settings.particle)));
  state.Parameters.MagneticField = Sliders::MagneticField(Settings.field_hundredths);
  return Shown(FormatFixed(FrequencyMHz(RestMassOmega(state)), decimals, Separator));
}
EMSCRIPTEN_KEEPALIVE const char* core_field_text() {
  return Shown(FormatGeneral(Sliders::MagneticField(Settings.field_hundredths), Separator));
}

}  // extern "C"
