// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simulation/frequency_modes.h"
#include "simulation/run_session.h"

// The read-only readouts a run writes.
enum class ReadoutField { Edit1, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9 };

// The field that shows a readout of the run.
constexpr ReadoutField ReadoutFieldOf(Readout readout) {
  switch (readout) {
    case Readout::Radius:
      return ReadoutField::Edit8;
    case Readout::Speed:
      return ReadoutField::Edit1;
    case Readout::Beta:
      return ReadoutField::Edit7;
    case Readout::Frequency:
      return ReadoutField::Edit6;
    case Readout::KineticEnergy:
      return ReadoutField::Edit9;
    case Readout::GapTransits:
      return ReadoutField::Edit4;
    case Readout::TotalTime:
      break;
  }
  return ReadoutField::Edit5;
}

// The controls a run shows or hides: the inverted dee polarity signs.
enum class ControlName { Panel10, Panel11 };

// The three sliders a run reads when it starts.
enum class SliderName { ScrollBar1, ScrollBar2, ScrollBar3 };

// Everything a run needs from the window. The real window, the headless
// runner and the tests each implement it. Calls that draw record their effect
// and return; none of them may throw.
class WindowOperations {
 public:
  virtual ~WindowOperations() = default;

  // Whether the layer shows the views: a layer that hides this with false
  // is told nothing about the views and the polarity signs (see run_simulation.h).
  static constexpr bool ShowsViews = true;

  // Runs every pending user-interface event (and with it any handler, even
  // one that starts another run), then returns without waiting.
  virtual void PumpMessages() = 0;
  // How many steps the run may do, from the PumpMessages call just made,
  // before it calls PumpMessages again: a layer whose pump runs events only
  // on some calls counts the calls that would run none as made and lets the
  // run do their steps at once. At least 1; the run calls it once a pump.
  virtual std::int64_t StepsUntilNextPump() { return 1; }
  // While a run is paused it calls this over and over at its drawing step:
  // it waits for the next user-interface event and runs it with any pending
  // ones, so that a paused run uses no processor time.
  virtual void WaitForMessages() = 0;

  virtual void ShowReadout(ReadoutField field, std::string_view text) = 0;
  virtual void SetControlVisible(ControlName control, bool visible) = 0;
  virtual std::int32_t SliderPosition(SliderName slider) const = 0;
  // The mode whose button is checked: "synchron" (RadioButton5),
  // "isochron" (RadioButton6), else constant; read after every pump.
  virtual FrequencyMode CheckedFrequencyMode() const = 0;
  // The decimal separator of the readouts, in UTF-8.
  virtual std::string DecimalSeparator() const = 0;

  // Trajectory view.
  virtual void ShowBackgroundPicture(bool visible) = 0;
  virtual void ClearTrajectoryView() = 0;
  virtual void TrailMoveTo(std::int32_t column, std::int32_t row) = 0;
  // Draws on the trail picture from the pen position to the point, the point
  // itself excluded, and leaves the pen there.
  virtual void TrailLineTo(std::int32_t column, std::int32_t row) = 0;
  virtual void ShowTrail() = 0;
  virtual void DrawMarker(std::int32_t column, std::int32_t row) = 0;

  // Voltage graph.
  virtual void ClearGraph() = 0;
  // Draws the white gap-transit line of `column`; the run calls it only when
  // the column differs from the last one it marked.
  virtual void MarkGapColumn(std::int32_t column) = 0;
  virtual void PlotVoltage(std::int32_t column, std::int32_t row) = 0;

  // A floating-point fault (invalid operation, division by zero, overflow)
  // ended the run; `message` is the German text to show the user.
  virtual void ReportFloatingPointFault(std::string_view message) = 0;
};
