// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/analysis_charts.h"

#include <QPaintEvent>
#include <QPainter>

#include "pictures/analysis_plot.h"
#include "pictures/plot_style.h"
#include "window/run_record.h"

// paintEvent covers every exposed pixel from the buffer, so Qt need not clear the background
// first.
AnalysisCharts::AnalysisCharts(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

// Each call marks the buffer stale, even for the same record, because the record may have new
// rows. Only a change of machine asks the layout for new room.
void AnalysisCharts::Show(const RunRecord* record) {
  const FrequencyMode before = ShownMode();
  Record = record;
  Stale = true;
  // The modulated machine's fourth chart needs more room.
  if (ShownMode() != before) updateGeometry();
  update();
}

FrequencyMode AnalysisCharts::ShownMode() const {
  return Record ? Record->StartSettings().Mode : FrequencyMode::Constant;
}

void AnalysisCharts::SetZoom(double factor) {
  Zoom = factor;
  Stale = true;
  updateGeometry();
  update();
}

QSize AnalysisCharts::minimumSizeHint() const {
  // The least room is computed in unzoomed units. For example, a width of 800 at zoom 2 asks for
  // the room at width 400, doubles the result and adds one pixel.
  const int width = static_cast<int>(this->width() / Zoom);
  return (QSizeF(AnalysisChartsLeastRoom(ShownMode(), width)) * Zoom).toSize() + QSize(1, 1);
}

void AnalysisCharts::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Stale = true;
  // A width that lets the modulated machine's charts stand in two columns
  // needs less height.
  if (minimumSizeHint() != LeastRoom) {
    LeastRoom = minimumSizeHint();
    updateGeometry();
  }
}

// The buffer is reallocated only when its pixel size changes. Each Redraw clears it to white and
// draws at the device's resolution.
void AnalysisCharts::Redraw() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (Buffer.size() != pixels) Buffer = QImage(pixels, QImage::Format_RGB32);
  Buffer.setDevicePixelRatio(ratio);
  Buffer.fill(Qt::white);
  QPainter painter(&Buffer);
  // The charts' pixels of text 14 and 16 high, made larger by the zoom.
  painter.scale(Zoom, Zoom);
  const QRect room(QPoint(0, 0), (QSizeF(size()) / Zoom).toSize());
  if (Record && !Record->Rows().empty()) {
    DrawAnalysisCharts(painter, room, Record->Trace());
  } else {
    painter.setPen(PlotStyle::Ink);
    painter.setFont(PlotStyle::Font(16));
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap,
                     Record ? tr("Noch kein Spaltausgang") : tr("Noch kein Lauf: START beginnt einen."));
  }
  Stale = false;
}

void AnalysisCharts::paintEvent(QPaintEvent* event) {
  if (Stale) Redraw();
  QPainter painter(this);
  // Only the exposed rectangle is copied, with the source rectangle scaled into the buffer's
  // pixels.
  painter.drawImage(event->rect(), Buffer,
                    QRectF(QPointF(event->rect().topLeft()) * Buffer.devicePixelRatio(),
                           QSizeF(event->rect().size()) * Buffer.devicePixelRatio()));
}
