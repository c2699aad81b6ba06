// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

// A trail segment in logical pixels, from `From` to `To` with the end point
// excluded (a polyline drawn segment by segment then sets every vertex
// exactly once).
struct TrailSegment {
  QPoint From, To;
};

// Draws `segments` on `picture` in their order, in black, one logical pixel
// wide. At one device pixel per logical pixel the pixels are those of a
// classic cosmetic line; at higher resolutions the lines are drawn at device
// resolution, with one painter for all of them (a painter begun on the
// picture costs some twenty times a segment). Pixels outside the picture are
// skipped.
void DrawTrailLines(QImage& picture, const std::vector<TrailSegment>& segments);

// The area a segment may change, in logical pixels.
QRect TrailLineArea(QPoint from, QPoint to);
