// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "assets/palette.h"

// What the generator's pictures share: the program's colours and the inks
// of the pages' text, the two font families, and the checks that stop the
// build when a picture cannot be drawn as designed.
namespace ArtworkStyle {

// The program's colours, and the inks of the pages' text.
inline const QColor PaleBlue(Palette::PaleBlue.Rgb());
inline const QColor DeeGrey(Palette::DeeGrey.Rgb());
inline const QColor WindowGrey(Palette::DarkGrey.Rgb());
inline const QColor Slate(Palette::Slate.Rgb());
inline const QColor IconGrey(Palette::IconGrey.Rgb());
inline const QColor SignRed(Palette::Red.Rgb());
inline const QColor SignBlue(Palette::Blue.Rgb());
inline const QColor Ink(28, 28, 28);
inline const QColor HeadingInk(30, 66, 66);
inline const QColor FormulaTint(236, 241, 245);

inline const QString Sans = QStringLiteral("Liberation Sans");
inline const QString Serif = QStringLiteral("Liberation Serif");

// Ends the generator with `message`, which stops the build.
[[noreturn]] void Fail(const QString& message);
void Require(bool condition, const QString& message);

// A font of one of the two Liberation families; a substitute would change
// every measurement the layouts rely on, so a missing one is a failure.
QFont Face(const QString& family, int pixelSize, bool bold = false, bool italic = false);

}  // namespace ArtworkStyle
