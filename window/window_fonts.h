// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The window's two typefaces. The layout's sizes are pixel sizes for a
// sans-serif and a serif face with the metrics of Arial and Times; Liberation
// Sans and Liberation Serif have exactly those metrics, so every text keeps the
// room the layout gives it.
namespace WindowFonts {

inline constexpr auto SansFamily = "Liberation Sans";
inline constexpr auto SerifFamily = "Liberation Serif";

inline QFont Face(const char* family, QFont::StyleHint fallback, int pixelSize, QFont::Weight weight) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(fallback);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

inline QFont Sans(int pixelSize, QFont::Weight weight = QFont::Normal) {
  return Face(SansFamily, QFont::SansSerif, pixelSize, weight);
}

inline QFont Serif(int pixelSize, QFont::Weight weight = QFont::Normal) {
  return Face(SerifFamily, QFont::Serif, pixelSize, weight);
}

}  // namespace WindowFonts
