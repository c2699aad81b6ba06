// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_documents.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <QRectF>
#include <QSvgGenerator>
#include <algorithm>

namespace {

constexpr double PdfMarginMillimetres = 10;

}  // namespace

bool WritePdfPage(QIODevice& device, const PictureDocument& document, const std::function<void(QPainter&)>& draw) {
  QPdfWriter writer(&device);
  writer.setTitle(document.Title);
  writer.setCreator(document.Creator);
  writer.setResolution(document.DotsPerInch);
  const QPageLayout layout(
      QPageSize(QPageSize::A4), QPageLayout::Landscape,
      QMarginsF(PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres),
      QPageLayout::Millimeter);
  if (!writer.setPageLayout(layout)) return false;
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const QSize size = document.Size;
  const QRectF page = layout.paintRectPixels(document.DotsPerInch);
  const double scale = std::min(page.width() / size.width(), page.height() / size.height());
  painter.translate((page.width() - scale * size.width()) / 2, (page.height() - scale * size.height()) / 2);
  painter.scale(scale, scale);
  draw(painter);
  return painter.end();
}

bool WriteSvg(QIODevice& device, const PictureDocument& document, const std::function<void(QPainter&)>& draw) {
  QSvgGenerator generator;
  generator.setOutputDevice(&device);
  generator.setSize(document.Size);
  generator.setResolution(document.DotsPerInch);
  generator.setViewBox(QRect(QPoint(0, 0), document.Size));
  generator.setTitle(document.Title);
  if (!document.Description.isEmpty()) generator.setDescription(document.Description);
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  draw(painter);
  return painter.end();
}
