// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include "simulation/frequency_modes.h"

class RunRecord;

// The analysis window's charts of the run it shows, drawn by the drawing of
// the saved picture (analysis_plot.h) into a back buffer at the screen's
// resolution, so that a repaint only copies it; the buffer is drawn anew
// when the run has new gap exits, the size or the zoom changed, and never
// more often than the caller asks, which is at display rate at most.
class AnalysisCharts final : public QWidget {
  Q_OBJECT

 public:
  explicit AnalysisCharts(QWidget* parent = nullptr);

  // Shows `record` as it is now (none: an empty chart with a hint).
  void Show(const RunRecord* record);
  const RunRecord* ShownRecord() const { return Record; }
  // Draws its text `factor` times as large as designed.
  void SetZoom(double factor);

  QSize sizeHint() const override { return {560, 600}; }
  // The room in which the charts of the machine shown keep whole titles and
  // ticks apart, at the zoom shown and the width they have.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Redraw();
  // The machine of the run shown; the constant one's charts without a run.
  FrequencyMode ShownMode() const;

  const RunRecord* Record = nullptr;
  double Zoom = 1;
  QImage Buffer;
  bool Stale = true;
  // The least room last asked for.
  QSize LeastRoom;
};
