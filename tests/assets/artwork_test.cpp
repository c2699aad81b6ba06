// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded pictures: present at both scales with their designed sizes,
// decodable in their formats, and with the pixels the trajectory view and its
// tests rely on.

#include "assets/artwork.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QTest>
#include <string_view>

#include "assets/palette.h"

namespace {

std::string_view NameOf(const QByteArray& name) { return {name.constData(), static_cast<std::size_t>(name.size())}; }

const QColor PaleBlue(Palette::PaleBlue.Rgb());
const QColor DeeGrey(Palette::DeeGrey.Rgb());

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void picturesHaveTheirSizesAtBothScales_data();
  void picturesHaveTheirSizesAtBothScales();
  void nearestDrawingIsChosenFromHalfWay_data();
  void nearestDrawingIsChosenFromHalfWay();
  void filesDecodeInTheirFormats_data();
  void filesDecodeInTheirFormats();
  void keyPixelsHoldAtBothScales_data();
  void keyPixelsHoldAtBothScales();
  void bandLiesUnderTheButton_data();
  void bandLiesUnderTheButton();
};

void ArtworkTest::picturesHaveTheirSizesAtBothScales_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("scale");
  const struct {
    std::string_view name;
    QSize size;
  } pictures[] = {
      {Artwork::Dees, {540, 540}},        {Artwork::Plus, {26, 26}}, {Artwork::Minus, {26, 26}},
      {Artwork::FieldLegend, {62, 62}},   {Artwork::Icon, {32, 32}}, {Artwork::Constants, {430, 282}},
      {Artwork::Information, {952, 728}},
  };
  for (const auto& picture : pictures) {
    for (const int scale : EmbeddedScales) {
      const QByteArray name(picture.name.data(), static_cast<qsizetype>(picture.name.size()));
      QTest::addRow("%s at %dx", name.constData(), scale) << name << picture.size << scale;
    }
  }
}

void ArtworkTest::picturesHaveTheirSizesAtBothScales() {
  QFETCH(QByteArray, name);
  QFETCH(QSize, size);
  QFETCH(int, scale);
  const QImage file(ArtworkPath(NameOf(name), scale));
  QCOMPARE(file.size(), size * scale);
  const QImage loaded = LoadArtwork(NameOf(name), scale);
  QCOMPARE(loaded.size(), size * scale);
  QCOMPARE(loaded.devicePixelRatio(), qreal(scale));
  QCOMPARE(loaded.deviceIndependentSize(), QSizeF(size));
}

void ArtworkTest::nearestDrawingIsChosenFromHalfWay_data() {
  QTest::addColumn<qreal>("devicePixelRatio");
  QTest::addColumn<int>("scale");
  QTest::newRow("100 %") << 1.0 << 1;
  QTest::newRow("125 %") << 1.25 << 1;
  QTest::newRow("just below 150 %") << 1.499 << 1;
  QTest::newRow("150 %") << 1.5 << 2;
  QTest::newRow("200 %") << 2.0 << 2;
  QTest::newRow("just below 250 %") << 2.499 << 2;
  QTest::newRow("250 %") << 2.5 << 3;
  QTest::newRow("300 %") << 3.0 << 3;
  QTest::newRow("400 %") << 4.0 << 4;
  QTest::newRow("600 %") << 6.0 << 4;
}

void ArtworkTest::nearestDrawingIsChosenFromHalfWay() {
  QFETCH(qreal, devicePixelRatio);
  QFETCH(int, scale);
  const QImage image = LoadArtwork(Artwork::Dees, devicePixelRatio);
  QCOMPARE(image.width(), 540 * scale);
  QCOMPARE(image.devicePixelRatio(), qreal(scale));
}

void ArtworkTest::filesDecodeInTheirFormats_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QByteArray>("format");
  const std::string_view pngs[] = {Artwork::Dees, Artwork::Plus, Artwork::Minus, Artwork::FieldLegend, Artwork::Icon};
  const std::string_view jpegs[] = {Artwork::Constants, Artwork::Information};
  for (const int scale : EmbeddedScales) {
    for (const std::string_view name : pngs) {
      QTest::newRow(qPrintable(ArtworkFileName(name, scale))) << ArtworkPath(name, scale) << QByteArray("png");
    }
    for (const std::string_view name : jpegs) {
      QTest::newRow(qPrintable(ArtworkFileName(name, scale))) << ArtworkPath(name, scale) << QByteArray("jpeg");
    }
  }
}

// The dee picture and the signs must be lossless, for exact pixel colours;
// the two pages go through the JPEG plugin at run time as here.
void ArtworkTest::filesDecodeInTheirFormats() {
  QFETCH(QString, path);
  QFETCH(QByteArray, format);
  QVERIFY(QImageReader::supportedImageFormats().contains(format));
  QImageReader reader(path);
  QCOMPARE(reader.format(), format);
  const QImage image = reader.read();
  QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
}

void ArtworkTest::keyPixelsHoldAtBothScales_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QPoint>("pixel");
  QTest::addColumn<QColor>("colour");
  const struct {
    const char* what;
    std::string_view name;
    QPoint pixel;
    QColor colour;
  } rows[] = {
      {"dees: background, top left", Artwork::Dees, {0, 0}, PaleBlue},
      {"dees: background, bottom right", Artwork::Dees, {539, 539}, PaleBlue},
      // The chamber's centre is the middle of pixel (270, 270) and the gap
      // |x| <= 0.02 m spans columns 260 to 280, as the run maps them.
      {"dees: background above the gap", Artwork::Dees, {270, 10}, PaleBlue},
      {"dees: left dee", Artwork::Dees, {150, 270}, DeeGrey},
      {"dees: right dee", Artwork::Dees, {400, 270}, DeeGrey},
      {"dees: left dee next to the gap", Artwork::Dees, {258, 100}, DeeGrey},
      {"dees: right dee next to the gap", Artwork::Dees, {281, 100}, DeeGrey},
      {"dees: left gap edge", Artwork::Dees, {259, 100}, Qt::black},
      {"dees: right gap edge", Artwork::Dees, {280, 100}, Qt::black},
      {"dees: gap, first white column", Artwork::Dees, {260, 100}, Qt::white},
      {"dees: gap, middle", Artwork::Dees, {270, 100}, Qt::white},
      {"dees: gap, last white column", Artwork::Dees, {279, 100}, Qt::white},
      {"dees: chamber outline, left", Artwork::Dees, {19, 270}, Qt::black},
      {"dees: chamber outline, right", Artwork::Dees, {521, 270}, Qt::black},
      {"dees: chamber outline, top", Artwork::Dees, {270, 19}, Qt::black},
      {"dees: chamber outline, bottom", Artwork::Dees, {270, 521}, Qt::black},
      {"dees: ion source", Artwork::Dees, {270, 248}, Qt::red},
      {"dees: ion source, lower right", Artwork::Dees, {271, 249}, Qt::red},
      {"dees: ion source edge, left", Artwork::Dees, {268, 248}, Qt::black},
      {"dees: ion source edge, bottom, where the trail starts", Artwork::Dees, {270, 250}, Qt::black},
      {"dees: centre ring, left", Artwork::Dees, {268, 270}, Qt::black},
      {"dees: centre ring, top", Artwork::Dees, {270, 268}, Qt::black},
      {"dees: inside the centre ring", Artwork::Dees, {270, 270}, Qt::white},
      {"plus: crossing", Artwork::Plus, {12, 12}, Qt::red},
      {"plus: upright bar", Artwork::Plus, {12, 6}, Qt::red},
      {"plus: background", Artwork::Plus, {1, 1}, DeeGrey},
      {"minus: bar", Artwork::Minus, {12, 12}, Qt::blue},
      {"minus: no upright bar", Artwork::Minus, {12, 6}, DeeGrey},
      {"minus: background", Artwork::Minus, {1, 1}, DeeGrey},
      {"field legend: dot", Artwork::FieldLegend, {42, 42}, Qt::black},
      {"field legend: background", Artwork::FieldLegend, {1, 60}, PaleBlue},
      {"icon: background", Artwork::Icon, {0, 0}, QColor(Palette::IconGrey.Rgb())},
  };
  for (const auto& row : rows) {
    QTest::newRow(row.what) << QByteArray(row.name.data(), static_cast<qsizetype>(row.name.size())) << row.pixel
                            << row.colour;
  }
}

// At 2x every logical pixel is a block of four device pixels of one colour,
// at 3x of nine, at 4x of sixteen.
void ArtworkTest::keyPixelsHoldAtBothScales() {
  QFETCH(QByteArray, name);
  QFETCH(QPoint, pixel);
  QFETCH(QColor, colour);
  for (const int scale : EmbeddedScales) {
    const QImage image = LoadArtwork(NameOf(name), scale);
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) {
        const QPoint device(pixel.x() * scale + dx, pixel.y() * scale + dy);
        QCOMPARE(image.pixelColor(device).rgb(), colour.rgb());
      }
    }
  }
}

void ArtworkTest::bandLiesUnderTheButton_data() {
  QTest::addColumn<int>("scale");
  QTest::newRow("1x") << 1;
  QTest::newRow("2x") << 2;
}

// "Zur Simulation" covers these pixels of the information page; all of them
// lie on the dark band, and the page itself is white.
void ArtworkTest::bandLiesUnderTheButton() {
  QFETCH(int, scale);
  const QImage page = LoadArtwork(Artwork::Information, scale);
  QVERIFY(qGray(page.pixel(4 * scale, 4 * scale)) > 245);
  const QRect button(620, 696, 177, 30);
  for (int y = button.top(); y <= button.bottom(); y += 3) {
    for (int x = button.left(); x <= button.right(); x += 4) {
      const QPoint device(x * scale, y * scale);
      QVERIFY2(qGray(page.pixel(device)) < 96, qPrintable(QStringLiteral("light pixel at %1, %2").arg(x).arg(y)));
    }
  }
  for (const QPoint corner : {button.topLeft(), button.topRight(), button.bottomLeft(), button.bottomRight()}) {
    QVERIFY(qGray(page.pixel(corner * scale)) < 96);
  }
}

QTEST_GUILESS_MAIN(ArtworkTest)

#include "artwork_test.moc"
