// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trajectory_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "simulation/view_geometry.h"
#include "window/image_part.h"
#include "window/trail_line.h"

TrajectoryView::TrajectoryView(QWidget* parent) : QWidget(parent) {}

// The trail picture has the view's size at the view's device resolution, so
// that the trail stays sharp on a scaled screen and in a zoomed layout. It is
// created anew whenever that resolution has changed since the last restore.
BackBufferShape TrajectoryView::PictureShape() const {
  return BackBufferFor(size(), devicePixelRatioF(), QSize(TrajectoryGeometry::ViewSize, TrajectoryGeometry::ViewSize));
}

QImage TrajectoryView::TrailPictureOf(const QImage& picture) const {
  const BackBufferShape shape = PictureShape();
  QImage trail(shape.Pixels, QImage::Format_RGB32);
  trail.setDevicePixelRatio(shape.Ratio);
  QPainter painter(&trail);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, TrajectoryGeometry::ViewSize, TrajectoryGeometry::ViewSize), picture);
  return trail;
}

void TrajectoryView::RestoreTrail(const QImage& background) {
  PendingTrail.clear();
  TrailBitmap = TrailPictureOf(background);
  TrailChanged = QRect(0, 0, TrajectoryGeometry::ViewSize, TrajectoryGeometry::ViewSize);
}

const QImage& TrajectoryView::TrailPicture() const {
  DrawPendingTrail();
  return TrailBitmap;
}

void TrajectoryView::DrawPendingTrail() const {
  if (PendingTrail.empty()) return;
  DrawTrailLines(TrailBitmap, PendingTrail);
  PendingTrail.clear();
}

void TrajectoryView::LayoutScaleChanged() {
  DrawPendingTrail();
  if (!TrailBitmap.isNull() && TrailBitmap.size() != PictureShape().Pixels) TrailBitmap = TrailPictureOf(TrailBitmap);
  update();
}

void TrajectoryView::RepaintArea(const QRect& designed) {
  Repaint.Add(WidgetAreaOf(designed, static_cast<double>(width()) / TrajectoryGeometry::ViewSize));
}

void TrajectoryView::TrailMoveTo(int column, int row) { TrailPen = QPoint(column, row); }

void TrajectoryView::TrailLineTo(int column, int row) {
  const QPoint end(column, row);
  if (!TrailBitmap.isNull()) {
    PendingTrail.push_back({TrailPen, end});
    TrailChanged |= TrailLineArea(TrailPen, end);
    if (PendingTrail.size() >= MostPendingSegments) DrawPendingTrail();
  }
  TrailPen = end;
}

void TrajectoryView::ShowTrail() {
  if (!TrailOnScreen) {
    ShowTrailOnScreen(true);
    Repaint.Add(rect());
  } else {
    RepaintArea(TrailChanged);
  }
  TrailChanged = QRect();
  if (Marker) {
    RepaintArea(MarkerArea(*Marker));
    Marker.reset();
  }
}

// While the trail is shown the view covers every pixel it repaints, so
// what lies below (the dee picture, the backdrop) need not be painted first.
void TrajectoryView::ShowTrailOnScreen(bool shown) {
  TrailOnScreen = shown;
  setAttribute(Qt::WA_OpaquePaintEvent, shown && !TrailBitmap.isNull());
}

void TrajectoryView::DrawMarker(int column, int row) {
  Marker = QPoint(column, row);
  RepaintArea(MarkerArea(*Marker));
}

void TrajectoryView::Clear() {
  if (TrailOnScreen) Repaint.Add(rect());
  ShowTrailOnScreen(false);
  if (Marker) {
    RepaintArea(MarkerArea(*Marker));
    Marker.reset();
  }
}

void TrajectoryView::SetPen(const QPen& pen) {
  MarkerPen = pen;
  if (Marker) RepaintArea(MarkerArea(*Marker));
}

// The marker's bounding box reaches MarkerRadius from the centre, and the
// stroke lies inside it; one more pixel covers the smoothing at high
// resolutions.
QRect TrajectoryView::MarkerArea(QPoint centre) {
  const int reach = MarkerRadius + 1;
  return QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach));
}

void TrajectoryView::paintEvent(QPaintEvent* event) {
  // The designed pixels that the repainted area shows.
  const double factor = static_cast<double>(width()) / TrajectoryGeometry::ViewSize;
  const QRect area = DesignedAreaOf(event->rect(), factor);
  const bool showTrail = TrailOnScreen && !TrailBitmap.isNull();
  const bool showMarker = Marker && area.intersects(MarkerArea(*Marker));
  if (!showTrail && !showMarker) return;
  DrawPendingTrail();
  QPainter painter(this);
  if (factor != 1) painter.scale(factor, factor);
  if (showTrail) {
    const qreal ratio = TrailBitmap.devicePixelRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio > factor * devicePixelRatioF());
    const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    DrawImagePart(painter, QPointF(area.topLeft()), TrailBitmap, source);
  }
  if (showMarker) {
    // The bounding box (col - 5, row - 5) to (col + 5, row + 5) excludes its
    // right and bottom edges, as the classic ellipse does; the outline is
    // drawn within it.
    const qreal inset = MarkerPen.widthF() / 2;
    const qreal side = 2 * MarkerRadius - MarkerPen.widthF();
    const QRectF outline(Marker->x() - MarkerRadius + inset, Marker->y() - MarkerRadius + inset, side, side);
    painter.setRenderHint(QPainter::Antialiasing, PictureShape().Ratio > 1);
    painter.setPen(MarkerPen);
    painter.setBrush(QColor(MarkerFill));
    painter.drawEllipse(outline);
  }
}
