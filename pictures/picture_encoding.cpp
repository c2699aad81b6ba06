// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_encoding.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QPainter>

#include "pictures/picture_documents.h"

namespace {

constexpr int PdfDotsPerInch = 300;
// The SVG's size in millimetres: its pixels at the resolution of a screen.
constexpr int SvgDotsPerInch = 96;

void DrawOnWhite(QPainter& painter, QSize size, const std::function<void(QPainter&)>& draw) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  draw(painter);
}

std::optional<QByteArray> EncodePng(QSize size, const std::function<void(QPainter&)>& draw) {
  QImage image(size, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    DrawOnWhite(painter, size, draw);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

PictureDocument DocumentOf(QSize size, const QString& title, const QString& creator, int dotsPerInch) {
  return {.Size = size, .DotsPerInch = dotsPerInch, .Title = title, .Creator = creator, .Description = creator};
}

// A vector document of the picture, written by `write`.
template <class Write>
std::optional<QByteArray> EncodeDocument(Write write, const PictureDocument& document,
                                         const std::function<void(QPainter&)>& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!write(buffer, document, [&](QPainter& painter) { DrawOnWhite(painter, document.Size, draw); })) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<QByteArray> EncodePicture(PictureFormat format, QSize size, const QString& title, const QString& creator,
                                        const std::function<void(QPainter&)>& draw) {
  switch (format) {
    case PictureFormat::Png:
      return EncodePng(size, draw);
    case PictureFormat::Pdf:
      return EncodeDocument(WritePdfPage, DocumentOf(size, title, creator, PdfDotsPerInch), draw);
    case PictureFormat::Svg:
      break;
  }
  return EncodeDocument(WriteSvg, DocumentOf(size, title, creator, SvgDotsPerInch), draw);
}
