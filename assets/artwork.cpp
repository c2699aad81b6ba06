// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/artwork.h"

#include "simulation/user_text.h"

QString ArtworkFileName(std::string_view name, int scale) {
  const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (scale == 1) return file;
  const qsizetype dot = file.lastIndexOf(u'.');
  return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

std::string ArtworkInLanguage(std::string_view name, std::string_view code) {
  if (code == SourceLanguage) return std::string(name);
  const std::size_t dot = name.rfind('.');
  return std::string(name.substr(0, dot)) + "_" + std::string(code) + std::string(name.substr(dot));
}

QString ArtworkPath(std::string_view name, int scale) {
  return QStringLiteral(":/assets/") + ArtworkFileName(name, scale);
}

QImage LoadArtwork(std::string_view name, qreal devicePixelRatio) {
  // Below 1.5 the designed pixels are the nearer match, from 1.5 to 2.5 the
  // doubled drawing and so on; above 4 Qt enlarges the largest the rest of the way.
  int scale = EmbeddedScales[0];
  for (const int embedded : EmbeddedScales) {
    if (devicePixelRatio >= embedded - 0.5) scale = embedded;
  }
  QImage image(ArtworkPath(name, scale));
  image.setDevicePixelRatio(scale);
  return image;
}
