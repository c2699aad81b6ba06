// SPDX-License-Identifier: GPL-3.0-or-later
// At 200 % display scaling, and with the layout zoomed on top of it, the
// trail picture and the graph overlay hold device pixels, and what is drawn
// on them is drawn at that resolution.

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>

#include "simulation/view_geometry.h"
#include "window/form_composition.h"
#include "window/form_window_operations.h"
#include "window/picture_box.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb White = qRgb(255, 255, 255);

}  // namespace

class ViewsScaledTest : public QObject {
  Q_OBJECT

 private:
  // The window's composition and a run's window layer on it.
  std::unique_ptr<FormComposition> Form;
  std::unique_ptr<FormWindowOperations> Operations;

  template <typename Control>
  Control* Find(const char* name) const {
    auto* control = Form->findChild<Control*>(QLatin1String(name));
    if (!control) qFatal("the window has no %s of the kind asked for", name);
    return control;
  }

  // The layout's zoom, and the device pixels per designed pixel it gives
  // on the doubled screen.
  static void AddLayoutScales() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("ratio");
    QTest::newRow("designed size") << 1.0 << 2;
    QTest::newRow("zoomed to 200 %") << 2.0 << 4;
    QTest::newRow("zoomed to 25 %, still the designed pixels") << 0.25 << 1;
  }

 private slots:
  void init() {
    Form = std::make_unique<FormComposition>();
    Operations = std::make_unique<FormWindowOperations>(*Form);
    Find<TrajectoryView>("PaintBox1")->RestoreTrail(Find<PictureBox>("Image2")->Picture());
  }

  void cleanup() {
    Operations.reset();
    Form.reset();
  }

  void trailIsDrawnAtDeviceResolution_data() { AddLayoutScales(); }
  void trailIsDrawnAtDeviceResolution() {
    QFETCH(double, factor);
    QFETCH(int, ratio);
    Form->SetLayoutScale(factor);
    const QImage& trail = Find<TrajectoryView>("PaintBox1")->TrailPicture();
    QCOMPARE(trail.devicePixelRatio(), ratio);
    QCOMPARE(trail.size(), QSize(ratio * TrajectoryGeometry::ViewSize, ratio * TrajectoryGeometry::ViewSize));

    FormWindowOperations& operations = *Operations;
    operations.TrailMoveTo(100, 300);
    operations.TrailLineTo(140, 300);
    operations.TrailMoveTo(400, 100);
    operations.TrailLineTo(400, 140);
    // The segments are drawn on the picture when it is read.
    QCOMPARE(&Find<TrajectoryView>("PaintBox1")->TrailPicture(), &trail);
    // One designed pixel wide: `ratio` device rows (columns), sharp on both
    // sides.
    for (int x = ratio * 101; x < ratio * 139; ++x) {
      for (int row = 0; row < ratio; ++row) QCOMPARE(trail.pixel(x, ratio * 300 + row), Black);
      QVERIFY(trail.pixel(x, ratio * 300 - 1) != Black);
      QVERIFY(trail.pixel(x, ratio * 301) != Black);
    }
    for (int y = ratio * 101; y < ratio * 139; ++y) {
      for (int column = 0; column < ratio; ++column) QCOMPARE(trail.pixel(ratio * 400 + column, y), Black);
      QVERIFY(trail.pixel(ratio * 400 - 1, y) != Black);
      QVERIFY(trail.pixel(ratio * 401, y) != Black);
    }
  }

  // A run's segments wait and are drawn together on the trail picture,
  // with one painter: the picture holds the same pixels as when each
  // segment is drawn at once, read after every segment, whenever it is
  // read, also with more segments than ever wait.
  void trailDrawnTogetherIsTheTrailDrawnAtOnce_data() { AddLayoutScales(); }
  void trailDrawnTogetherIsTheTrailDrawnAtOnce() {
    QFETCH(double, factor);
    Form->SetLayoutScale(factor);
    auto* view = Find<TrajectoryView>("PaintBox1");
    const QImage background = Find<PictureBox>("Image2")->Picture();
    FormWindowOperations& operations = *Operations;
    // A spiral of 700 segments; `readEach` reads the picture after every
    // segment, or after the 300th and the last.
    auto drawSpiral = [&](bool readEach, QImage* atThe300th) {
      view->RestoreTrail(background);
      operations.TrailMoveTo(270, 270);
      for (int i = 1; i <= 700; ++i) {
        const double angle = i * 0.09, radius = 20 + i * 0.3;
        operations.TrailLineTo(270 + static_cast<int>(std::lround(radius * std::cos(angle))),
                               270 + static_cast<int>(std::lround(radius * std::sin(angle))));
        if (readEach || i == 300) {
          const QImage& now = view->TrailPicture();
          if (i == 300 && atThe300th) *atThe300th = now.copy();
        }
      }
      return view->TrailPicture().copy();
    };
    QImage eachAt300, togetherAt300;
    const QImage each = drawSpiral(true, &eachAt300);
    const QImage together = drawSpiral(false, &togetherAt300);
    QVERIFY(each != background.scaled(each.size()));
    QCOMPARE(togetherAt300, eachAt300);
    QCOMPARE(together, each);
  }

  void graphIsDrawnAtDeviceResolution_data() { AddLayoutScales(); }
  void graphIsDrawnAtDeviceResolution() {
    QFETCH(double, factor);
    QFETCH(int, ratio);
    Form->SetLayoutScale(factor);
    FormWindowOperations& operations = *Operations;
    operations.ClearGraph();
    operations.PlotVoltage(100, 50);
    operations.MarkGapColumn(300);
    const QImage& overlay = Find<VoltageGraph>("PaintBox2")->Overlay();
    QCOMPARE(overlay.devicePixelRatio(), ratio);
    QCOMPARE(overlay.size(), QSize(ratio * GraphGeometry::Width, ratio * GraphGeometry::Height));
    for (int x = ratio * 100; x < ratio * 101; ++x) {
      for (int y = ratio * 50; y < ratio * 51; ++y) QCOMPARE(overlay.pixel(x, y), Yellow);
    }
    for (const QPoint point : {QPoint(ratio * 100 - 1, ratio * 50), QPoint(ratio * 101, ratio * 50),
                               QPoint(ratio * 100, ratio * 50 - 1), QPoint(ratio * 100, ratio * 51)})
      QCOMPARE(qAlpha(overlay.pixel(point)), 0);
    // The line's rows are `ratio` times as many device rows.
    const int top = ratio * GraphGeometry::GapLineTop;
    const int bottom = ratio * GraphGeometry::GapLineBottom;
    for (int y = top; y < bottom; ++y) {
      for (int column = 0; column < ratio; ++column) QCOMPARE(overlay.pixel(ratio * 300 + column, y), White);
    }
    QCOMPARE(qAlpha(overlay.pixel(ratio * 300, top - 1)), 0);
    QCOMPARE(qAlpha(overlay.pixel(ratio * 300, bottom)), 0);
    QCOMPARE(qAlpha(overlay.pixel(ratio * 301, 100)), 0);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  ViewsScaledTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "views_scaled_test.moc"
