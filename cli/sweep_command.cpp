// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_command.h"

#include <QPainter>
#include <QSize>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "locale_separator.h"
#include "runner_reports.h"
#include "sweep_plot.h"
#include "sweep_point.h"
#include "sweep_progress.h"
#include "sweep_rows.h"
#include "sweep_scheduler.h"
#include "termination_signals.h"

namespace {

// Field positions count hundredths of a tesla, so dividing by this gives tesla for the plot's
// axis: 250 becomes 2.5.
constexpr double SettingsPerTesla = 100;

// The runs of this process in the order of the rows: by mode, constant
// first, then by the swept setting; of a shard only its points.
std::vector<SweepPoint> SweepPoints(const CliOptions& options) {
  // FrequencyMode::Constant leaves only false, Synchronous leaves only true, and any other mode
  // keeps both with constant first, so all constant rows come before the synchronous ones.
  std::vector<bool> modes;
  if (options.Mode != FrequencyMode::Synchronous) modes.push_back(false);
  if (options.Mode != FrequencyMode::Constant) modes.push_back(true);
  const SweepRange& sweep = *options.Sweep;
  std::vector<SweepPoint> points;
  for (const bool synchronous : modes) {
    for (std::int32_t i = 0; i < sweep.PointCount(); ++i) {
      // `i` stays the point's position in the whole sweep, so a shard's points carry the same
      // settings they would have in an unsharded sweep.
      if (!options.Shard.Holds(i)) continue;
      // Each point starts from both fixed sliders of `options`; only the swept one is then
      // replaced by the sweep's position `i`.
      SweepPoint& point =
          points.emplace_back(SweepPoint{synchronous, options.VoltageKilovolts, options.FieldHundredths});
      (sweep.Setting == SweptSetting::Voltage ? point.VoltageKilovolts : point.FieldHundredths) = sweep.Position(i);
    }
  }
  return points;
}

int JobsOf(const CliOptions& options) {
  // A positive Jobs is taken as it stands; otherwise hardware_concurrency, which may report 0, is
  // raised to at least one thread.
  if (options.Jobs > 0) return options.Jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int RunSweep(const CliOptions& options, StandardOutput& output, std::optional<PlotFile>& plot) {
  // CSV always gets '.' so its numbers read the same under any locale; the same separator goes
  // into every run, so the run's own texts match the row's.
  const std::string separator = options.Csv ? std::string(".") : LocaleDecimalSeparator();
  const std::vector<SweepPoint> points = SweepPoints(options);
  SweepProgress progress(points.size());
  // The header goes out before any thread starts, so a failed write ends the sweep with no run
  // computed.
  if (!output.Write(SweepHeader(options.Csv))) return WriteFailed(output);

  std::vector<SweepPlotPoint> plotted;
  const bool voltage = options.Sweep->Setting == SweptSetting::Voltage;
  SweepWork work;
  work.Compute = [&](std::size_t index, std::stop_token stop) {
    return RunSweepPoint(options, points[index], separator, std::move(stop));
  };
  // Deliver runs on the calling thread in index order, so `plotted` ends up in row order, and only
  // this thread touches `output`, `progress` and `plotted`.
  work.Deliver = [&](std::size_t index, const SweepPointResult& result) {
    const SweepPoint& point = points[index];
    progress.MakeRoomForOutput();
    if (!output.Write(SweepRow(options.Species, point, result, separator, options.Csv))) return false;
    if (plot) {
      // Voltage stays in kilovolts while the field becomes tesla; a dot counts as reaching the
      // edge only when the run ended with LeftChamber.
      plotted.push_back({point.Synchronous, voltage ? point.VoltageKilovolts : point.FieldHundredths / SettingsPerTesla,
                         result.PeakEnergyMeV, result.LastEnergyMeV, result.Ending == RunEnding::LeftChamber});
    }
    return true;
  };
  work.Tick = [&](std::size_t done) { progress.Update(done); };
  work.Interrupted = [] { return TerminationSignals::Arrived(); };
  work.FewerThreads = [&](std::size_t started, std::size_t wanted, const std::string& reason) {
    PrintError(started == 0
                   ? "no thread for the runs could start (" + reason + "); the sweep runs them one after the other"
                   : "only " + std::to_string(started) + " of " + std::to_string(wanted) +
                         " threads for the runs could start (" + reason + "); the sweep runs on those");
  };
  SweepEnding ending;
  {
    // A signal stops the runs; the sweep then ends by it once they have.
    const TerminationSignals::Deferred deferred;
    // The deferral ends with this scope, before the progress line is erased and before the program
    // is ended by the signal.
    ending = RunSweepInOrder(points.size(), JobsOf(options), work);
  }
  progress.Erase();
  if (ending == SweepEnding::DeliveryFailed) return WriteFailed(output);
  // A signal that arrived after the last row was delivered still ends the program here, even
  // though the scheduler reported Complete.
  if (ending == SweepEnding::Interrupted || TerminationSignals::Arrived()) TerminationSignals::EndProgram();

  if (!plot) return 0;
  const std::optional<QByteArray> picture =
      DrawPlot(*options.PlotPath, QSize(SweepPlotLayout::Width, SweepPlotLayout::Height), SweepPlotTitle(options),
               [&](QPainter& painter) { DrawSweepPlot(painter, options, plotted); });
  // A failed drawing gives exit status 1; otherwise the status is whatever writing the picture
  // returns.
  if (!picture) return 1;
  return WritePlot(*plot, *options.PlotPath, *picture);
}
