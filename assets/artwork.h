// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <string_view>

// The window's pictures, drawn by the artwork generator at build time and
// embedded under ":/assets/". Each exists at its designed size in logical
// pixels and, as NAME@2x, NAME@3x and NAME@4x, drawn again at two, three and
// four times the resolution, for scaled screens and a zoomed layout.
namespace Artwork {

inline constexpr std::string_view Dees = "dees.png";                 // Image2, 540 x 540
inline constexpr std::string_view Plus = "plus.png";                 // Image3, Image8, 26 x 26
inline constexpr std::string_view Minus = "minus.png";               // Image4, Image7, 26 x 26
inline constexpr std::string_view FieldLegend = "field_legend.png";  // Image9, 62 x 62
inline constexpr std::string_view Icon = "icon.png";                 // window and program icon, 32 x 32
// The two pictures with text, drawn in each language the program speaks.
inline constexpr std::string_view Constants = "constants.jpg";      // Image1, 430 x 282
inline constexpr std::string_view Information = "information.jpg";  // Image5, 952 x 728

}  // namespace Artwork

// A picture with text in the language of `code`: the name itself in German,
// "constants_en.jpg" in English.
std::string ArtworkInLanguage(std::string_view name, std::string_view code);

// "dees.png" at scale 1, "dees@2x.png" at scale 2.
QString ArtworkFileName(std::string_view name, int scale);

// The resource path of a picture, ":/assets/dees.png" or ":/assets/dees@2x.png".
// QIcon finds the @2x file by itself when given the scale-1 path.
QString ArtworkPath(std::string_view name, int scale);

// The resolutions the pictures are embedded in.
inline constexpr int EmbeddedScales[] = {1, 2, 3, 4};

// The picture for the given device pixel ratio (of the screen, times the
// layout's scale): the drawing of the nearest resolution, from half way to
// the next one the higher, with its devicePixelRatio set, so that it covers
// its designed logical size.
QImage LoadArtwork(std::string_view name, qreal devicePixelRatio);
