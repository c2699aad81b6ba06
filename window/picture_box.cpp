// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_box.h"

#include <QPainter>

#include "artwork.h"

PictureBox::PictureBox(std::string_view artwork, QWidget* parent) : QWidget(parent), ArtworkName(artwork) {
  LoadForCurrentScreen();
}

void PictureBox::LoadForCurrentScreen() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == LoadedForRatio) return;
  LoadedPicture = LoadArtwork(ArtworkName, ratio);
  LoadedForRatio = ratio;
}

void PictureBox::paintEvent(QPaintEvent*) {
  LoadForCurrentScreen();
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), LoadedPicture);
}
