// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the window and writes it into the output
// directory at its designed size and, painter scaled, at two, three and four
// times that size (NAME@2x, NAME@3x, NAME@4x), for scaled screens and a zoomed
// layout; the pictures with text once in each language the program speaks. Each further whole-number scale N given
// draws the program icon once more, as icon@Nx.png, for the desktop's icon theme. Stops with an error when a font is
// missing or a text does not fit its place, which stops the build.
//
// Usage: artwork_generator OUTPUT_DIRECTORY [ICON_SCALE...]

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "assets/artwork.h"
#include "assets/generator/artwork_style.h"
#include "assets/generator/information_page.h"
#include "assets/generator/pictures.h"
#include "translations/program_language.h"

namespace {

struct Picture {
  std::string_view Name;
  QSize Size;
  QImage::Format Format;
  void (*Draw)(QPainter&);
  bool HasText = false;  // drawn once in each language the program speaks
};

bool Write(const QImage& image, const QString& path) {
  QImageWriter writer(path);
  if (path.endsWith(QStringLiteral(".jpg"))) {
    writer.setFormat("jpeg");
    writer.setQuality(92);
  } else {
    writer.setFormat("png");
  }
  if (writer.write(image)) return true;
  std::fprintf(stderr, "artwork_generator: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: artwork_generator OUTPUT_DIRECTORY [ICON_SCALE...]\n");
    return EXIT_FAILURE;
  }
  const QDir output(QString::fromLocal8Bit(argv[1]));
  ArtworkStyle::Require(output.mkpath(QStringLiteral(".")), QStringLiteral("cannot create ") + output.path());
  std::vector<int> iconScales;
  for (int argument = 2; argument < argc; ++argument) {
    bool isNumber = false;
    const int scale = QString::fromLocal8Bit(argv[argument]).toInt(&isNumber);
    ArtworkStyle::Require(isNumber && scale > 2,
                          QStringLiteral("icon scale must be a whole number above 2: ") + argv[argument]);
    iconScales.push_back(scale);
  }

  const Picture pictures[] = {
      {Artwork::Dees, {540, 540}, QImage::Format_RGB32, DrawDees},
      {Artwork::Plus, {26, 26}, QImage::Format_RGB32, DrawPlus},
      {Artwork::Minus, {26, 26}, QImage::Format_RGB32, DrawMinus},
      {Artwork::FieldLegend, {62, 62}, QImage::Format_RGB32, DrawFieldLegend},
      // Two colours only: stored with a palette, as an icon of 256 colours.
      {Artwork::Icon, {32, 32}, QImage::Format_Indexed8, DrawIcon},
      {Artwork::Constants, {430, 282}, QImage::Format_RGB32, DrawConstants, true},
      {Artwork::Information, {PageWidth, PageHeight}, QImage::Format_RGB32, DrawInformation, true},
  };
  bool written = true;
  auto draw = [&](const Picture& picture, int scale, std::string_view name) {
    QImage image(picture.Size * scale, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      painter.scale(scale, scale);
      picture.Draw(painter);
    }
    if (picture.Format != image.format()) image = image.convertToFormat(picture.Format);
    written = Write(image, output.filePath(ArtworkFileName(name, scale))) && written;
  };
  for (const Picture& picture : pictures) {
    if (picture.HasText) {
      for (const std::string_view code : ProgramLanguages::Codes()) {
        UseProgramLanguage(code);
        const std::string name = ArtworkInLanguage(picture.Name, code);
        for (const int scale : EmbeddedScales) draw(picture, scale, name);
      }
      continue;
    }
    for (const int scale : EmbeddedScales) draw(picture, scale, picture.Name);
    // The icon's pixel letters are whole squares at every whole-number scale.
    if (picture.Name == Artwork::Icon) {
      for (const int scale : iconScales) {
        if (std::find(std::begin(EmbeddedScales), std::end(EmbeddedScales), scale) == std::end(EmbeddedScales)) {
          draw(picture, scale, picture.Name);
        }
      }
    }
  }
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
