// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plot/bunch_plot.h"

#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "pictures/plot_heading.h"
#include "pictures/plot_style.h"
#include "simulation/frequency_modes.h"

using namespace PlotStyle;

// The particle, the settings and the synchronous phase, then the bunch.
QString BunchPlotTitle(const RunnerPlan& plan) {
  const RunSettings& settings = plan.Settings;
  const BunchPlan& bunch = *plan.Bunch;
  return PictureText::tr("%1, %2, %3, synchrone Phase %4: %5 Ionen, Start %6 bis %7 µs")
      .arg(Text(settings.Particle->PictureName), SettingText(Sliders::Voltage, settings.Positions.Voltage),
           SettingText(Sliders::Field, settings.Positions.Field),
           SettingText(Sliders::SynchronousPhase, settings.SynchronousPhase), Count(bunch.Ions),
           Number(static_cast<double>(bunch.StartTimes.From) / 1000, BunchStartTimes::Decimals),
           Number(static_cast<double>(bunch.StartTimes.To) / 1000, BunchStartTimes::Decimals));
}

void DrawBunchPlot(QPainter& painter, const RunnerPlan& plan, const std::vector<BunchPlotIon>& ions) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  PlotHeading::DrawTitle(painter, BunchPlotTitle(plan), BunchPlotLayout::Width);
  // The machine's colour, in a line and dots for one curve alone.
  ModeStyle style = StyleOf(FrequencyMode::Modulated);
  style.LineWidth = 2;
  style.DotRadius = 4;
  PlotHeading::DrawLegend(painter,
                          {{PictureText::tr("Rand der Kammer erreicht (eingefangen)"), style, false, false},
                           {PictureText::tr("verloren oder Ende des Programms"), style, false, true}},
                          100, BunchPlotLayout::Width);

  double from = 0, to = 0, energy = 0;
  if (!ions.empty()) {
    from = ions.front().StartMicroseconds;
    to = ions.back().StartMicroseconds;
  }
  for (const BunchPlotIon& ion : ions) energy = std::max(energy, ion.KineticEnergyMeV.value_or(0));
  const double span = std::max(to - from, 0.001);
  const double timeStep = TickStep(span, 10);
  const double timeMin = std::floor(from / timeStep + 1e-9) * timeStep;
  const double timeMax = std::max(std::ceil(to / timeStep - 1e-9) * timeStep, timeMin + timeStep);
  const double energyStep = TickStep(energy, 6);
  const double energyMax = std::max(1.0, std::ceil(energy / energyStep)) * energyStep;
  const QString timeLabel = PictureText::tr("Startzeit im Programm (µs)");

  const Chart energyChart(BunchPlotLayout::EnergyChart, timeMin, timeMax, 0, energyMax);
  PlotHeading::DrawChartHeading(painter, BunchPlotLayout::EnergyChart,
                                PictureText::tr("Energie beim letzten Spaltausgang"));
  energyChart.DrawAxes(painter, timeStep, energyStep, timeLabel, PictureText::tr("Kinetische Energie (MeV)"));
  const Chart captureChart(BunchPlotLayout::CaptureChart, timeMin, timeMax, 0, 1);
  PlotHeading::DrawChartHeading(painter, BunchPlotLayout::CaptureChart,
                                PictureText::tr("Eingefangen (1) oder nicht (0)"));
  captureChart.DrawAxes(painter, timeStep, 1, timeLabel, PictureText::tr("eingefangen"));

  std::vector<QPointF> energies, captures;
  std::vector<bool> hollow, breaks;
  bool gap = false;
  for (const BunchPlotIon& ion : ions) {
    captures.emplace_back(ion.StartMicroseconds, ion.Captured ? 1.0 : 0.0);
    if (!ion.KineticEnergyMeV) {
      gap = true;
      continue;
    }
    breaks.push_back(gap);
    gap = false;
    energies.emplace_back(ion.StartMicroseconds, *ion.KineticEnergyMeV);
    hollow.push_back(!ion.Captured);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  energyChart.DrawLine(painter, energies, style, breaks);
  energyChart.DrawDots(painter, energies, style, hollow);
  captureChart.DrawLine(painter, captures, style);
  std::vector<bool> capturesHollow;
  for (const BunchPlotIon& ion : ions) capturesHollow.push_back(!ion.Captured);
  captureChart.DrawDots(painter, captures, style, capturesHollow);
  painter.restore();
}
