// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QRegion>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>

namespace {

// The PDF page: A4 in landscape with a margin the printer can reach.
constexpr double PdfMarginMillimetres = 10;

// A recorded drawing is played back scaled by the ratio of the resolutions
// of the device it plays on and of the one it was recorded for; at the
// recording's resolution it plays in its own pixels. The pictures it holds
// keep their pixels either way.
int RecordedResolution(const LayoutSnapshot& snapshot) { return snapshot.Drawing.logicalDpiX(); }

bool EncodePdf(QIODevice& device, const LayoutSnapshot& snapshot) {
  QPdfWriter writer(&device);
  writer.setTitle(snapshot.Title);
  writer.setCreator(snapshot.Title);
  writer.setResolution(RecordedResolution(snapshot));
  const QPageLayout layout(
      QPageSize(QPageSize::A4), QPageLayout::Landscape,
      QMarginsF(PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres, PdfMarginMillimetres),
      QPageLayout::Millimeter);
  if (!writer.setPageLayout(layout)) return false;
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  // The layout as large as the printable area allows, centred on it.
  const QSize size = snapshot.Size;
  const QRectF page = layout.paintRectPixels(RecordedResolution(snapshot));
  const double scale = std::min(page.width() / size.width(), page.height() / size.height());
  painter.translate((page.width() - scale * size.width()) / 2, (page.height() - scale * size.height()) / 2);
  painter.scale(scale, scale);
  painter.drawPicture(0, 0, snapshot.Drawing);
  return painter.end();
}

bool EncodeSvg(QIODevice& device, const LayoutSnapshot& snapshot) {
  QSvgGenerator generator;
  generator.setOutputDevice(&device);
  generator.setSize(snapshot.Size);
  generator.setResolution(RecordedResolution(snapshot));
  generator.setViewBox(QRect(QPoint(0, 0), snapshot.Size));
  generator.setTitle(snapshot.Title);
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  painter.drawPicture(0, 0, snapshot.Drawing);
  return painter.end();
}

}  // namespace

std::optional<LayoutPictureFormat> LayoutPictureFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return LayoutPictureFormat::Png;
  if (suffix == QLatin1String("pdf")) return LayoutPictureFormat::Pdf;
  if (suffix == QLatin1String("svg")) return LayoutPictureFormat::Svg;
  return std::nullopt;
}

QString ExtensionOf(LayoutPictureFormat format) {
  switch (format) {
    case LayoutPictureFormat::Png:
      break;
    case LayoutPictureFormat::Pdf:
      return QStringLiteral(".pdf");
    case LayoutPictureFormat::Svg:
      return QStringLiteral(".svg");
  }
  return QStringLiteral(".png");
}

QImage LayoutPixels(QWidget& window, const QRect& area) { return window.grab(area).toImage(); }

LayoutSnapshot TakeLayoutSnapshot(QWidget& window, const QRect& area) {
  LayoutSnapshot snapshot;
  snapshot.Pixels = LayoutPixels(window, area);
  snapshot.Size = area.size();
  snapshot.Title = window.windowTitle().trimmed();
  QPainter painter(&snapshot.Drawing);
  window.render(&painter, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  painter.end();
  return snapshot;
}

std::optional<QString> SaveLayoutPicture(const LayoutSnapshot& snapshot, const QString& path,
                                         LayoutPictureFormat format) {
  // The picture is made in memory first, so that a picture that cannot be
  // made leaves the file as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool made = false;
  switch (format) {
    case LayoutPictureFormat::Png:
      made = snapshot.Pixels.save(&buffer, "PNG");
      break;
    case LayoutPictureFormat::Pdf:
      made = EncodePdf(buffer, snapshot);
      break;
    case LayoutPictureFormat::Svg:
      made = EncodeSvg(buffer, snapshot);
      break;
  }
  if (!made) return QCoreApplication::translate("LayoutPicture", "das Bild ließ sich nicht zeichnen");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}
