// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "pictures/picture_format.h"

class QPainter;

// The bytes of a picture `size` pixels large in `format`, drawn by `draw`
// into a painter whose coordinates are those pixels, on a white ground; none
// if the format's writer failed. `title` is the document's title where the
// format has one, `creator` the program that made it. Text needs a
// QGuiApplication. The runner's pictures and the window's charts alike.
std::optional<QByteArray> EncodePicture(PictureFormat format, QSize size, const QString& title, const QString& creator,
                                        const std::function<void(QPainter&)>& draw);
