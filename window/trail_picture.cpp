#include <QPainter>

#include "picture_box.h"
#include "tform1.h"
#include "trajectory_view.h"

// The trail picture has the view's size at the view's device resolution, so
// that the trail stays sharp on a scaled screen; it is created anew whenever
// that resolution has changed since the last restore.
void TForm1::RestoreTrail() {
  const qreal ratio = PaintBox1->devicePixelRatioF();
  const QSize deviceSize = PaintBox1->size() * ratio;
  if (TrailBitmap.size() != deviceSize || TrailBitmap.devicePixelRatio() != ratio ||
      TrailBitmap.format() != QImage::Format_RGB32) {
    TrailBitmap = QImage(deviceSize, QImage::Format_RGB32);
    TrailBitmap.setDevicePixelRatio(ratio);
  }
  {
    QPainter painter(&TrailBitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), Image2->Picture());
  }
  PaintBox1->SetTrailPicture(&TrailBitmap);
}
