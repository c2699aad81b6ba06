// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QIODevice;
class QPainter;

// The vector documents a picture is written as, by the runner for its
// pictures and by the window for its layout: a PDF page for printing and an
// SVG drawing.
struct PictureDocument {
  // The picture's size in its own pixels, which `draw` paints in.
  QSize Size;
  // The resolution those pixels are taken at.
  int DotsPerInch = 96;
  QString Title;
  // The PDF's creator.
  QString Creator;
  // The SVG's description; empty leaves the generator's own.
  QString Description;
};

// The picture on an A4 page in landscape with a margin a printer can reach,
// as large as the page's printable area allows and centred on it. False if
// the writer failed.
bool WritePdfPage(QIODevice& device, const PictureDocument& document, const std::function<void(QPainter&)>& draw);
// The picture as SVG in its own pixels. False if the generator failed.
bool WriteSvg(QIODevice& device, const PictureDocument& document, const std::function<void(QPainter&)>& draw);
