// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_encoding.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSvgGenerator>
#include <algorithm>

#include "program_name.h"

namespace {

// The PDF page: A4 in landscape with a margin the printer can reach.
constexpr double PdfMarginMillimetres = 10;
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

// The picture as large as the page's printable area allows, centred on it.
std::optional<QByteArray> EncodePdf(QSize size, const QString& title, const std::function<void(QPainter&)>& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QString::fromUtf8(ProgramName));
    writer.setResolution(PdfDotsPerInch);
    const QPageLayout layout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres),
        QPageLayout::Millimeter);
    if (!writer.setPageLayout(layout)) return std::nullopt;
    QPainter painter;
    if (!painter.begin(&writer)) return std::nullopt;
    const QRectF page = layout.paintRectPixels(PdfDotsPerInch);
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - scale * size.width()) / 2, (page.height() - scale * size.height()) / 2);
    painter.scale(scale, scale);
    DrawOnWhite(painter, size, draw);
    if (!painter.end()) return std::nullopt;
  }
  return bytes;
}

std::optional<QByteArray> EncodeSvg(QSize size, const QString& title, const std::function<void(QPainter&)>& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setResolution(SvgDotsPerInch);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(title);
  generator.setDescription(QString::fromUtf8(ProgramName));
  QPainter painter;
  if (!painter.begin(&generator)) return std::nullopt;
  DrawOnWhite(painter, size, draw);
  if (!painter.end()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<QByteArray> EncodePlot(PlotFormat format, QSize size, const QString& title,
                                     const std::function<void(QPainter&)>& draw) {
  switch (format) {
    case PlotFormat::Png:
      return EncodePng(size, draw);
    case PlotFormat::Pdf:
      return EncodePdf(size, title, draw);
    case PlotFormat::Svg:
      break;
  }
  return EncodeSvg(size, title, draw);
}
