// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_box.h"

#include <QPainter>

#include "artwork.h"

PictureBox::PictureBox(std::string_view artwork, QWidget* parent) : QWidget(parent), ArtworkName(artwork) {
  LoadForCurrentScreen();
}

void PictureBox::SetLayoutScale(double factor) {
  LayoutFactor = factor;
  LoadForCurrentScreen();
  update();
}

void PictureBox::LoadForCurrentScreen() {
  const qreal ratio = devicePixelRatioF() * LayoutFactor;
  if (ratio == LoadedForRatio) return;
  LoadedPicture = LoadArtwork(ArtworkName, ratio);
  LoadedForRatio = ratio;
}

void PictureBox::paintEvent(QPaintEvent*) {
  LoadForCurrentScreen();
  QPainter painter(this);
  if (LayoutFactor != 1) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(LayoutFactor, LayoutFactor);
  }
  painter.drawImage(QPointF(0, 0), LoadedPicture);
}
