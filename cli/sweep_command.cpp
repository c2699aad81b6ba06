// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_command.h"

#include <QPainter>
#include <QSize>
#include <string>
#include <thread>
#include <vector>

#include "interrupt_signal.h"
#include "locale_separator.h"
#include "runner_reports.h"
#include "sweep_plot.h"
#include "sweep_point.h"
#include "sweep_progress.h"
#include "sweep_rows.h"
#include "sweep_scheduler.h"

namespace {

constexpr double SettingsPerTesla = 100;

// The runs of this process in the order of the rows: by mode, constant
// first, then by the swept setting; of a shard only its points.
std::vector<SweepPoint> SweepPoints(const CliOptions& options) {
  std::vector<bool> modes;
  if (options.Mode != FrequencyMode::Synchronous) modes.push_back(false);
  if (options.Mode != FrequencyMode::Constant) modes.push_back(true);
  const SweepRange& sweep = *options.Sweep;
  std::vector<SweepPoint> points;
  for (const bool synchronous : modes) {
    for (std::int32_t i = 0; i < sweep.PointCount(); ++i) {
      if (!options.Shard.Holds(i)) continue;
      SweepPoint& point =
          points.emplace_back(SweepPoint{synchronous, options.VoltageKilovolts, options.FieldHundredths});
      (sweep.Setting == SweptSetting::Voltage ? point.VoltageKilovolts : point.FieldHundredths) = sweep.Position(i);
    }
  }
  return points;
}

int JobsOf(const CliOptions& options) {
  if (options.Jobs > 0) return options.Jobs;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int RunSweep(const CliOptions& options, StandardOutput& output, std::optional<PlotFile>& plot) {
  const std::string separator = options.Csv ? std::string(".") : LocaleDecimalSeparator();
  const std::vector<SweepPoint> points = SweepPoints(options);
  InterruptSignal interrupt;
  SweepProgress progress(points.size());
  if (!output.Write(SweepHeader(options.Csv))) return WriteFailed(output);

  std::vector<SweepPlotPoint> plotted;
  const bool voltage = options.Sweep->Setting == SweptSetting::Voltage;
  SweepWork work;
  work.Compute = [&](std::size_t index, const std::atomic<bool>& stop) {
    return RunSweepPoint(options, points[index], separator, stop);
  };
  work.Deliver = [&](std::size_t index, const SweepPointResult& result) {
    const SweepPoint& point = points[index];
    progress.MakeRoomForOutput();
    if (!output.Write(SweepRow(options.Species, point, result, separator, options.Csv))) return false;
    if (plot) {
      plotted.push_back({point.Synchronous, voltage ? point.VoltageKilovolts : point.FieldHundredths / SettingsPerTesla,
                         result.PeakEnergyMeV, result.LastEnergyMeV, result.Ending == RunEnding::LeftChamber});
    }
    return true;
  };
  work.Tick = [&](std::size_t done) { progress.Update(done); };
  work.Interrupted = [&] { return interrupt.Raised(); };
  const SweepEnding ending = RunSweepInOrder(points.size(), JobsOf(options), work);
  progress.Erase();
  if (ending == SweepEnding::DeliveryFailed) return WriteFailed(output);
  if (ending == SweepEnding::Interrupted || interrupt.Raised()) interrupt.EndProgram();

  if (!plot) return 0;
  const std::optional<QByteArray> picture =
      DrawPlot(*options.PlotPath, QSize(SweepPlotLayout::Width, SweepPlotLayout::Height), SweepPlotTitle(options),
               [&](QPainter& painter) { DrawSweepPlot(painter, options, plotted); });
  if (!picture) return 1;
  // A picture drawn while SIGINT arrived is not written.
  if (interrupt.Raised()) interrupt.EndProgram();
  return WritePlot(*plot, *options.PlotPath, *picture);
}
