// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon's renderings for the desktop's icon theme: each larger
// size is the embedded 32-pixel icon with every pixel a square of one colour,
// so that its pixel letters stay sharp.

#include <QImage>
#include <QTest>

#include "assets/artwork.h"

class ThemeIconTest : public QObject {
  Q_OBJECT

 private slots:
  void largeIconsAreTheIconInWholeSquares_data();
  void largeIconsAreTheIconInWholeSquares();
};

void ThemeIconTest::largeIconsAreTheIconInWholeSquares_data() {
  QTest::addColumn<int>("scale");
  for (const int scale : {LARGE_ICON_SCALES}) QTest::addRow("%d pixels", 32 * scale) << scale;
}

void ThemeIconTest::largeIconsAreTheIconInWholeSquares() {
  QFETCH(int, scale);
  const QImage icon(ArtworkPath(Artwork::Icon, 1));
  QCOMPARE(icon.size(), QSize(32, 32));
  const QString path = QStringLiteral(ARTWORK_DIRECTORY "/") + ArtworkFileName(Artwork::Icon, scale);
  const QImage large(path);
  QVERIFY2(!large.isNull(), qPrintable(path));
  QCOMPARE(large.size(), icon.size() * scale);
  QCOMPARE(large.format(), icon.format());
  for (int y = 0; y < large.height(); ++y) {
    for (int x = 0; x < large.width(); ++x) {
      if (large.pixel(x, y) != icon.pixel(x / scale, y / scale))
        QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is not its square's colour").arg(x).arg(y)));
    }
  }
}

QTEST_GUILESS_MAIN(ThemeIconTest)

#include "theme_icon_test.moc"
