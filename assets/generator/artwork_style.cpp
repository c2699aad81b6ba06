// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/generator/artwork_style.h"

#include <QFontInfo>
#include <cstdio>
#include <cstdlib>

namespace ArtworkStyle {

// Prints the message on standard error, then exits with failure status, so the build step that
// runs the generator stops.
void Fail(const QString& message) {
  std::fprintf(stderr, "artwork_generator: %s\n", qPrintable(message));
  std::exit(EXIT_FAILURE);
}

void Require(bool condition, const QString& message) {
  if (!condition) Fail(message);
}

QFont Face(const QString& family, int pixelSize, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  // Qt quietly substitutes another family when the requested one is missing, so the family it
  // actually resolved is compared with the requested one.
  Require(QFontInfo(font).family() == family, family + QStringLiteral(" is not installed"));
  return font;
}

}  // namespace ArtworkStyle
