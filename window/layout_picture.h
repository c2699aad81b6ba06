// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPicture>
#include <QRect>
#include <QString>
#include <optional>

#include "pictures/picture_format.h"

class QWidget;

// A picture of the window's layout as it is shown, for a worksheet: on the
// clipboard at the screen's full resolution, or saved as PNG (those pixels),
// PDF (vector, an A4 page in landscape) or SVG (vector, in the layout's
// pixels as shown).

// The format a file name asks for by its extension, in any case; none for
// another or none.
std::optional<PictureFormat> LayoutPictureFormatOf(const QString& path);

// The layout at one moment: its pixels at the device's resolution and its
// drawing, recorded for the vector formats, so that a picture saved later
// still shows that moment.
struct LayoutSnapshot {
  QImage Pixels;
  QPicture Drawing;
  QSize Size;
  QString Title;
};

// The pixels of `area` of `window` as shown, at the device's resolution.
QImage LayoutPixels(QWidget& window, const QRect& area);
// The pixels and the drawing of `area` of `window`.
LayoutSnapshot TakeLayoutSnapshot(QWidget& window, const QRect& area);

// Writes `snapshot` to `path` in `format`, by the rules of the runner's
// pictures (picture_file.h): a regular file whole or not at all, a device
// or a FIFO with a reader in place, a link's target, never the link or a
// node replaced. The reason if it could not be written.
std::optional<QString> SaveLayoutPicture(const LayoutSnapshot& snapshot, const QString& path, PictureFormat format);
