// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/picture_box.h"

#include <QPainter>
#include <cmath>

#include "assets/artwork.h"

PictureBox::PictureBox(std::string_view artwork, QWidget* parent) : QWidget(parent), ArtworkName(artwork) {
  LoadForCurrentScreen();
}

void PictureBox::SetLayoutScale(double factor) {
  LayoutFactor = factor;
  LoadForCurrentScreen();
  update();
}

// In a zoomed layout the picture is made once at the device pixels it
// covers, reduced from the drawing of the next finer resolution, so that
// painting it is a copy and it stays sharp. Below one device pixel per
// designed pixel it keeps the designed pixels and is reduced as it is
// painted: a picture cannot have a pixel ratio below one.
void PictureBox::LoadForCurrentScreen() {
  const qreal screen = devicePixelRatioF();
  const qreal ratio = screen * LayoutFactor;
  if (ratio == LoadedForRatio) return;
  LoadedForRatio = ratio;
  DrawnAtDevicePixels = LayoutFactor == 1 || ratio >= 1;
  if (LayoutFactor == 1 || ratio < 1) {
    LoadedPicture = LoadArtwork(ArtworkName, ratio);
    return;
  }
  const QImage finer = LoadArtwork(ArtworkName, std::ceil(ratio));
  LoadedPicture =
      finer.scaled((finer.deviceIndependentSize() * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  LoadedPicture.setDevicePixelRatio(screen);
}

void PictureBox::paintEvent(QPaintEvent*) {
  LoadForCurrentScreen();
  QPainter painter(this);
  if (!DrawnAtDevicePixels) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(LayoutFactor, LayoutFactor);
  }
  painter.drawImage(QPointF(0, 0), LoadedPicture);
}
