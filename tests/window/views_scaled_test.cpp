// SPDX-License-Identifier: GPL-3.0-or-later
// At 200 % display scaling the trail picture and the graph overlay hold
// device pixels, and what is drawn on them is drawn at that resolution.

#include <QApplication>
#include <QTest>
#include <memory>

#include "form_composition.h"
#include "form_window_operations.h"
#include "picture_box.h"
#include "trajectory_view.h"
#include "view_geometry.h"
#include "voltage_graph.h"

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

  void trailIsDrawnAtDeviceResolution() {
    const QImage& trail = Find<TrajectoryView>("PaintBox1")->TrailPicture();
    QCOMPARE(trail.devicePixelRatio(), 2.0);
    QCOMPARE(trail.size(), QSize(2 * TrajectoryGeometry::ViewSize, 2 * TrajectoryGeometry::ViewSize));

    FormWindowOperations& operations = *Operations;
    operations.TrailMoveTo(100, 300);
    operations.TrailLineTo(140, 300);
    operations.TrailMoveTo(400, 100);
    operations.TrailLineTo(400, 140);
    // One logical pixel wide: two device rows (columns), sharp on both sides.
    for (int x = 202; x < 278; ++x) {
      QCOMPARE(trail.pixel(x, 600), Black);
      QCOMPARE(trail.pixel(x, 601), Black);
      QVERIFY(trail.pixel(x, 599) != Black);
      QVERIFY(trail.pixel(x, 602) != Black);
    }
    for (int y = 202; y < 278; ++y) {
      QCOMPARE(trail.pixel(800, y), Black);
      QCOMPARE(trail.pixel(801, y), Black);
      QVERIFY(trail.pixel(799, y) != Black);
      QVERIFY(trail.pixel(802, y) != Black);
    }
  }

  void graphIsDrawnAtDeviceResolution() {
    FormWindowOperations& operations = *Operations;
    operations.ClearGraph();
    operations.PlotVoltage(100, 50);
    operations.MarkGapColumn(300);
    const QImage& overlay = Find<VoltageGraph>("PaintBox2")->Overlay();
    QCOMPARE(overlay.devicePixelRatio(), 2.0);
    QCOMPARE(overlay.size(), QSize(2 * GraphGeometry::Width, 2 * GraphGeometry::Height));
    for (const QPoint point : {QPoint(200, 100), QPoint(201, 100), QPoint(200, 101), QPoint(201, 101)})
      QCOMPARE(overlay.pixel(point), Yellow);
    for (const QPoint point : {QPoint(199, 100), QPoint(202, 100), QPoint(200, 99), QPoint(200, 102)})
      QCOMPARE(qAlpha(overlay.pixel(point)), 0);
    // The line's rows are twice as many device rows.
    constexpr int Top = 2 * GraphGeometry::GapLineTop;
    constexpr int Bottom = 2 * GraphGeometry::GapLineBottom;
    for (int y = Top; y < Bottom; ++y) {
      QCOMPARE(overlay.pixel(600, y), White);
      QCOMPARE(overlay.pixel(601, y), White);
    }
    QCOMPARE(qAlpha(overlay.pixel(600, Top - 1)), 0);
    QCOMPARE(qAlpha(overlay.pixel(600, Bottom)), 0);
    QCOMPARE(qAlpha(overlay.pixel(602, 100)), 0);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  ViewsScaledTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "views_scaled_test.moc"
