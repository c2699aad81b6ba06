// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/layout_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <string>

#include "pictures/picture_documents.h"
#include "pictures/picture_file.h"

namespace {

// A recorded drawing is played back scaled by the ratio of the resolutions
// of the device it plays on and of the one it was recorded for; at the
// recording's resolution it plays in its own pixels. The pictures it holds
// keep their pixels either way.
PictureDocument DocumentOf(const LayoutSnapshot& snapshot) {
  return {.Size = snapshot.Size,
          .DotsPerInch = snapshot.Drawing.logicalDpiX(),
          .Title = snapshot.Title,
          .Creator = snapshot.Title,
          .Description = {}};
}

}  // namespace

std::optional<PictureFormat> LayoutPictureFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return PictureFormat::Png;
  if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
  if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
  return std::nullopt;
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

std::optional<QString> SaveLayoutPicture(const LayoutSnapshot& snapshot, const QString& path, PictureFormat format) {
  // The file is decided first, as the runner decides its picture's; the
  // window never waits for a FIFO's reader, which could be never.
  PictureFile file(QFile::encodeName(path).toStdString(), QCoreApplication::applicationName().toStdString());
  if (const std::optional<std::string> problem = file.Open(PictureFile::FifoReader::MustBeThere)) {
    return QString::fromLocal8Bit(*problem);
  }
  // The picture is made in memory, so that a picture that cannot be made
  // leaves the file as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const auto playBack = [&snapshot](QPainter& painter) { painter.drawPicture(0, 0, snapshot.Drawing); };
  bool made = false;
  switch (format) {
    case PictureFormat::Png:
      made = snapshot.Pixels.save(&buffer, "PNG");
      break;
    case PictureFormat::Pdf:
      made = WritePdfPage(buffer, DocumentOf(snapshot), playBack);
      break;
    case PictureFormat::Svg:
      made = WriteSvg(buffer, DocumentOf(snapshot), playBack);
      break;
  }
  if (!made) return QCoreApplication::translate("LayoutPicture", "das Bild ließ sich nicht zeichnen");
  if (const std::optional<std::string> problem = file.Write(bytes)) return QString::fromLocal8Bit(*problem);
  return std::nullopt;
}
