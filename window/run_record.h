// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/run_trace.h"
#include "report/worksheet_rows.h"
#include "report/worksheet_table.h"
#include "simulation/frequency_modes.h"
#include "simulation/run_report.h"
#include "simulation/run_settings.h"

// The settings a run of the window goes by at one moment: the particle, the
// voltage and field sliders and the checked mode. The pace slider changes
// only how fast a run goes, never what it shows, and is left out.
struct WindowRunSettings {
  const ParticleSpecies* Particle = &Species::Proton;
  std::int32_t Voltage = Sliders::Voltage.StartPosition;
  std::int32_t Field = Sliders::Field.StartPosition;
  FrequencyMode Mode = FrequencyMode::Constant;
  friend bool operator==(const WindowRunSettings&, const WindowRunSettings&) = default;
};

// One run of the window as the analysis keeps it: the settings it started
// with, its newest gap exits as the run reported them (the runner's row, with
// the readouts' decimal separator, the columns the modulated machine's row
// adds, and the values the charts draw), every
// change of its settings while it ran, and how it ended. It is the run's
// observer.
class RunRecord final : public RunObserver {
 public:
  using Row = std::array<std::string, WorksheetTable::ColumnCount>;
  using SweepRow = std::array<std::string, WorksheetTable::SweepColumnCount>;

  // A run left going for hours has millions of gap exits: the record keeps
  // the newest this many, and lets the older go a hundredth of them at a time.
  static constexpr std::size_t KeptRows = 100000;

  // A change of the settings between two gap exits: after the exit at
  // `AfterRow` (gap exits of the run before it, kept or not; 0 before the
  // first exit), whose gap transits read `AfterTransits`, from one setting
  // to the other. A slider dragged is one change, from where the drag began
  // to where it ended, which may be `UntilRow` (`UntilTransits`), later.
  struct SettingsChange {
    std::size_t AfterRow = 0;
    std::string AfterTransits;
    WindowRunSettings From, To;
    std::size_t UntilRow = 0;
    std::string UntilTransits;
  };

  // How the run ended.
  struct Ending {
    std::int64_t Steps = 0;
    RunEnding How = RunEnding::StopRequested;
    // The total time as shown, where the ion left the chamber.
    std::string TotalTime;
  };

  // `reported` is told after every gap exit the record has taken. A start
  // phase in hundredths of a degree is the runner's --phase; none is the
  // design's.
  RunRecord(const WindowRunSettings& settings, std::optional<std::int32_t> startPhase, std::string decimalSeparator,
            std::function<void(const RunRecord&)> reported = {});
  // The run's observer keeps a pointer back to its record.
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  void OnGapExit(const GapExit& exit) override;

  // The settings are now `now`; a change from the last is noted, while a
  // slider is `dragged` as part of the drag's change.
  void SettingsNow(const WindowRunSettings& now, bool dragged = false);
  // The slider dragged was let go: a change after it is another.
  void DragEnded() { Dragging = false; }
  void End(const RunResult& result, std::string totalTime);

  const WindowRunSettings& StartSettings() const { return Start; }
  const std::optional<std::int32_t>& StartPhase() const { return Phase; }
  // The gap exits kept, and how many of the run's before them are not.
  const std::vector<Row>& Rows() const { return Exits; }
  // Whether the machine's rows have the modulated machine's columns, and
  // those columns of the rows kept, none for another machine.
  bool HasSweepColumns() const { return WorksheetTable::HasSweepColumns(Start.Mode); }
  const std::vector<SweepRow>& SweepRows() const { return SweepExits; }
  std::size_t FirstKeptRow() const { return FirstKept; }
  std::size_t AllRows() const { return FirstKept + Exits.size(); }
  const RunTrace& Trace() const { return Values; }
  const std::vector<SettingsChange>& Changes() const { return Changed; }
  const std::optional<Ending>& Ended() const { return Finish; }
  const std::string& DecimalSeparator() const { return Separator; }

  // The run as the runner writes it with --csv: header, rows and end line,
  // with '.' for decimals; before the row after a change, a line
  // "# changed after gap_transits …: voltage_kv 800 -> 1200", and where
  // older rows were let go, a line that says so before the rows kept. For a
  // run kept whole whose settings never changed, byte for byte the runner's
  // output for the same settings and start phase.
  std::string Csv() const;

 private:
  void KeepNewest();

  WindowRunSettings Start, Now;
  std::optional<std::int32_t> Phase;
  std::string Separator;
  std::vector<Row> Exits;
  std::vector<SweepRow> SweepExits;
  std::size_t FirstKept = 0;
  bool Dragging = false;
  RunTrace Values;
  WorksheetRows Readouts;
  std::vector<SettingsChange> Changed;
  std::optional<Ending> Finish;
  std::function<void(const RunRecord&)> Reported;
};

// The settings that differ between `from` and `to` as the runner names
// them: "voltage_kv 800 -> 1200; mode constant -> synchronous".
std::string ChangedSettingsText(const WindowRunSettings& from, const WindowRunSettings& to);
