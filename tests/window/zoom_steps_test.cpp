// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom's steps, the size a choice gives in a window, the start option's
// sizes and the rounding of the scaled layout's edges.

#include "window/zoom_steps.h"

#include <QTest>

#include "window/layout_scale.h"

namespace {

// The layout's designed extent.
const QSize Layout(1041, 769);

}  // namespace

class ZoomStepsTest : public QObject {
  Q_OBJECT

 private slots:
  void steps_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::newRow("designed") << 100 << 110 << 90;
    QTest::newRow("between steps, as a fitted size is") << 139 << 150 << 125;
    QTest::newRow("smallest") << 50 << 67 << 50;
    QTest::newRow("below the smallest") << 30 << 50 << 50;
    QTest::newRow("largest") << 300 << 300 << 250;
  }

  void steps() {
    QFETCH(int, percent);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ZoomSteps::Larger(percent), larger);
    QCOMPARE(ZoomSteps::Smaller(percent), smaller);
  }

  void factorInAWindow_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<double>("factor");
    const int fixed = static_cast<int>(ZoomChoice::Kind::Fixed);
    const int fit = static_cast<int>(ZoomChoice::Kind::Fit);
    QTest::newRow("designed, room to spare") << fixed << 100 << QSize(1916, 1076) << 1.0;
    QTest::newRow("designed on a 720p projector") << fixed << 100 << QSize(1276, 716) << 716.0 / 769;
    QTest::newRow("designed on 640 x 480") << fixed << 100 << QSize(636, 476) << 636.0 / 1041;
    QTest::newRow("larger, as asked") << fixed << 125 << QSize(1916, 1076) << 1.25;
    QTest::newRow("larger than fits") << fixed << 300 << QSize(1916, 1076) << 1076.0 / 769;
    QTest::newRow("fit, full HD") << fit << 100 << QSize(1920, 1080) << 1080.0 / 769;
    QTest::newRow("fit, a 4K panel, at most the largest step") << fit << 100 << QSize(3840, 2400) << 3.0;
  }

  void factorInAWindow() {
    QFETCH(int, kind);
    QFETCH(int, percent);
    QFETCH(QSize, room);
    QFETCH(double, factor);
    const ZoomChoice choice{static_cast<ZoomChoice::Kind>(kind), percent};
    QCOMPARE(choice.Factor(room, Layout), factor);
    const LayoutScale scale{choice.Factor(room, Layout)};
    QVERIFY(scale.Length(Layout.width()) <= room.width());
    QVERIFY(scale.Length(Layout.height()) <= room.height());
  }

  void startOption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("percent");
    const int fixed = static_cast<int>(ZoomChoice::Kind::Fixed);
    QTest::newRow("fit") << "fit" << true << static_cast<int>(ZoomChoice::Kind::Fit) << 100;
    QTest::newRow("smallest") << "50" << true << fixed << 50;
    QTest::newRow("between the steps") << "133" << true << fixed << 133;
    QTest::newRow("largest") << "300" << true << fixed << 300;
    for (const char* text : {"49", "301", "0", "-100", "150%", "1.5", "Fit", "", " 100", "100 ", "+100", "0100", "fit ",
                             "1000", "\u0661\u0660\u0660"})
      QTest::newRow(text) << text << false << fixed << 100;
  }

  void startOption() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(int, kind);
    QFETCH(int, percent);
    const std::optional<ZoomChoice> choice = ZoomAskedFor(text);
    QCOMPARE(choice.has_value(), taken);
    if (taken) QCOMPARE(*choice, (ZoomChoice{static_cast<ZoomChoice::Kind>(kind), percent}));
  }

  // Edges are scaled one by one, so that neighbours that touch in the design
  // still touch, and no gap or overlap opens between them.
  void neighboursStillTouch() {
    for (const double factor : {0.61, 0.93, 1.1, 1.25, 1.404, 2.5}) {
      const LayoutScale scale{factor};
      const QRect left(13, 7, 333, 25), right(346, 7, 71, 25);
      QCOMPARE(scale.Placed(left).right() + 1, scale.Placed(right).left());
      QCOMPARE(scale.Placed(QRect(0, 0, 1041, 769)).size(), QSize(scale.Length(1041), scale.Length(769)));
    }
  }
};

QTEST_MAIN(ZoomStepsTest)
#include "zoom_steps_test.moc"
