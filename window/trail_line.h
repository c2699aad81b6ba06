// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// Draws one trail segment on `picture` in black, one logical pixel wide, from
// `from` to `to` with the end point excluded (a polyline drawn segment by
// segment then sets every vertex exactly once). At one device pixel per
// logical pixel the pixels are those of a classic cosmetic line; at higher
// resolutions the line is drawn at device resolution. Pixels outside the
// picture are skipped. Returns the area that may have changed, in logical
// pixels.
QRect DrawTrailLine(QImage& picture, QPoint from, QPoint to);
