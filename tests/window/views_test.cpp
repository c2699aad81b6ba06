// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory view, the voltage graph and the polarity signs as a run
// drives them through the window operations, checked on the pixels the
// offscreen screen actually holds after the views' display tick.

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

#include "simulation/view_geometry.h"
#include "window/form_composition.h"
#include "window/form_window_operations.h"
#include "window/picture_box.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb MarkerFill = qRgb(65, 65, 65);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Slate = qRgb(53, 104, 104);

// Counts the paint events a widget receives and remembers the last area.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

  int Paints = 0;
  QRect LastArea;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
      LastArea = static_cast<QPaintEvent*>(event)->rect();
    }
    return false;
  }
};

// What the screen shows of a widget's area, in the widget's coordinates.
QImage OnScreen(const QWidget* widget) {
  const QWidget* window = widget->window();
  const QPoint origin = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

bool WaitForPaint(const PaintCounter& counter, int paintsBefore) {
  return QTest::qWaitFor([&] { return counter.Paints > paintsBefore; });
}

// Pixels where two equally sized pictures differ, row by row.
QList<QPoint> Differences(const QImage& a, const QImage& b) {
  QList<QPoint> points;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) points.append(QPoint(x, y));
  return points;
}

}  // namespace

class ViewsTest : public QObject {
  Q_OBJECT

 private:
  // The window's composition and a run's window layer on it, as a run
  // started from the window draws.
  std::unique_ptr<FormComposition> Form;
  std::unique_ptr<FormWindowOperations> Operations;

  template <typename Control = QWidget>
  Control* Find(const QString& name) const {
    auto* control = Form->findChild<Control*>(name);
    if (!control) qFatal("the window has no %s of the kind asked for", qPrintable(name));
    return control;
  }
  TrajectoryView* View() const { return Find<TrajectoryView>("PaintBox1"); }
  VoltageGraph* Graph() const { return Find<VoltageGraph>("PaintBox2"); }
  const QImage& Trail() const { return View()->TrailPicture(); }
  QImage DeePicture() const { return Find<PictureBox>("Image2")->Picture().convertToFormat(QImage::Format_RGB32); }

  // Draws a segment and the marker as a drawing step does, and waits until
  // the screen shows them.
  bool ShowSegmentAndMarker(QPoint from, QPoint to, QPoint marker) {
    PaintCounter counter(View());
    Operations->TrailMoveTo(from.x(), from.y());
    Operations->TrailLineTo(to.x(), to.y());
    Operations->ShowTrail();
    Operations->DrawMarker(marker.x(), marker.y());
    return WaitForPaint(counter, 0);
  }

 private slots:
  void init() {
    Form = std::make_unique<FormComposition>();
    Operations = std::make_unique<FormWindowOperations>(*Form);
    View()->RestoreTrail(Find<PictureBox>("Image2")->Picture());
    Find("Panel4")->hide();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
  }

  void cleanup() {
    Operations.reset();
    Form.reset();
  }

  void trailLinePixels_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("pixels");
    const QPoint o(100, 300);
    QTest::newRow("rightwards") << o << o + QPoint(4, 0)
                                << QList<QPoint>{o, o + QPoint(1, 0), o + QPoint(2, 0), o + QPoint(3, 0)};
    QTest::newRow("leftwards") << o + QPoint(4, 0) << o
                               << QList<QPoint>{o + QPoint(1, 0), o + QPoint(2, 0), o + QPoint(3, 0), o + QPoint(4, 0)};
    QTest::newRow("downwards") << o << o + QPoint(0, 3) << QList<QPoint>{o, o + QPoint(0, 1), o + QPoint(0, 2)};
    QTest::newRow("diagonal") << o << o + QPoint(3, -3) << QList<QPoint>{o + QPoint(2, -2), o + QPoint(1, -1), o};
    // Halfway between two rows the upper pixel is lit, in either direction.
    QTest::newRow("shallow, halfway rows")
        << o << o + QPoint(4, 2) << QList<QPoint>{o, o + QPoint(1, 0), o + QPoint(2, 1), o + QPoint(3, 1)};
    QTest::newRow("shallow, backwards") << o + QPoint(4, 2) << o
                                        << QList<QPoint>{o + QPoint(1, 0), o + QPoint(2, 1), o + QPoint(3, 1),
                                                         o + QPoint(4, 2)};
    // Halfway between two columns the left pixel is lit.
    QTest::newRow("steep, halfway columns")
        << o << o + QPoint(2, 4) << QList<QPoint>{o, o + QPoint(0, 1), o + QPoint(1, 2), o + QPoint(1, 3)};
    QTest::newRow("one pixel") << o << o + QPoint(1, 0) << QList<QPoint>{o};
    QTest::newRow("no length") << o << o << QList<QPoint>{};
    QTest::newRow("from beyond the left edge")
        << QPoint(-3, 300) << QPoint(2, 300) << QList<QPoint>{QPoint(0, 300), QPoint(1, 300)};
  }

  void trailLinePixels() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pixels);
    QCOMPARE(Trail().size(), QSize(TrajectoryGeometry::ViewSize, TrajectoryGeometry::ViewSize));
    const QImage before = Trail().copy();
    Operations->TrailMoveTo(from.x(), from.y());
    Operations->TrailLineTo(to.x(), to.y());
    QCOMPARE(Differences(before, Trail()), pixels);
    for (const QPoint& pixel : pixels) QCOMPARE(Trail().pixel(pixel), Black);
  }

  void penStaysAtTheLineEnd() {
    const QImage before = Trail().copy();
    Operations->TrailMoveTo(100, 300);
    Operations->TrailLineTo(102, 300);
    Operations->TrailLineTo(102, 302);
    QCOMPARE(Differences(before, Trail()),
             (QList<QPoint>{QPoint(100, 300), QPoint(101, 300), QPoint(102, 300), QPoint(102, 301)}));
  }

  void trailAndMarkerOnScreen() {
    QVERIFY(ShowSegmentAndMarker(QPoint(100, 300), QPoint(140, 300), QPoint(200, 200)));
    const QImage screen = OnScreen(View());
    const QImage dees = DeePicture();
    for (int x = 100; x < 140; ++x) QCOMPARE(screen.pixel(x, 300), Black);
    QCOMPARE(screen.pixel(140, 300), dees.pixel(140, 300));
    QCOMPARE(screen.pixel(99, 300), dees.pixel(99, 300));

    // Bounding box (195, 195) to (205, 205), right and bottom edge excluded.
    QCOMPARE(screen.pixel(200, 200), MarkerFill);
    for (const QPoint outline : {QPoint(195, 200), QPoint(204, 200), QPoint(200, 195), QPoint(200, 204)})
      QCOMPARE(screen.pixel(outline), Red);
    for (const QPoint outside : {QPoint(194, 200), QPoint(205, 200), QPoint(200, 194), QPoint(200, 205)})
      QCOMPARE(screen.pixel(outside), dees.pixel(outside));
  }

  void nextShowTrailRemovesTheMarker() {
    QVERIFY(ShowSegmentAndMarker(QPoint(100, 300), QPoint(140, 300), QPoint(200, 200)));
    PaintCounter counter(View());
    Operations->ShowTrail();
    QVERIFY(WaitForPaint(counter, 0));
    const QImage screen = OnScreen(View());
    QCOMPARE(screen.pixel(200, 200), DeePicture().pixel(200, 200));
    QCOMPARE(screen.pixel(120, 300), Black);
    QVERIFY(!View()->MarkerPosition());
  }

  void clearShowsTheBarePicture() {
    QVERIFY(ShowSegmentAndMarker(QPoint(100, 300), QPoint(140, 300), QPoint(200, 200)));
    PaintCounter counter(View());
    Operations->ClearTrajectoryView();
    QVERIFY(WaitForPaint(counter, 0));
    // The rows between the polarity signs and the field legend show nothing
    // but the picture.
    const QRect open(0, 120, 540, 340);
    QCOMPARE(OnScreen(View()).copy(open), DeePicture().copy(open));
    // The trail itself is kept for the next ShowTrail.
    QCOMPARE(Trail().pixel(120, 300), Black);
  }

  void hiddenPictureShowsBackdropWhileTrailKeepsDees() {
    PaintCounter counter(View());
    Operations->ShowBackgroundPicture(false);
    QVERIFY(WaitForPaint(counter, 0));
    QCOMPARE(OnScreen(View()).pixel(100, 300), Slate);

    const int paints = counter.Paints;
    Operations->ShowTrail();
    QVERIFY(WaitForPaint(counter, paints));
    const QRect open(0, 120, 540, 340);
    QCOMPARE(OnScreen(View()).copy(open), DeePicture().copy(open));
  }

  void polarityFollowsTheVoltageAtTheTick() {
    QWidget* left = Find("Panel10");
    const QWidget* right = Find("Panel11");
    QVERIFY(left->isHidden() && right->isHidden());
    QWidget* leftBelow = Find("Panel8");
    const QImage positiveSign = leftBelow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage negativeSign = left->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(positiveSign != negativeSign);
    auto onScreenAt = [&](const QWidget* panel) {
      return OnScreen(View()).copy(panel->geometry().translated(-View()->pos()));
    };

    // U <= 0 shows the inverted signs, U > 0 hides them; many flips between
    // two ticks cost nothing and the last one wins.
    for (int flip = 0; flip < 1000; ++flip) {
      Operations->SetControlVisible(ControlName::Panel10, flip % 2 == 1);
      Operations->SetControlVisible(ControlName::Panel11, flip % 2 == 1);
    }
    QVERIFY(left->isHidden());
    QTRY_VERIFY(left->isVisible() && right->isVisible());
    QTRY_COMPARE(onScreenAt(left), negativeSign);

    Operations->SetControlVisible(ControlName::Panel10, false);
    Operations->SetControlVisible(ControlName::Panel11, false);
    QTRY_VERIFY(left->isHidden() && right->isHidden());
    QTRY_COMPARE(onScreenAt(left), positiveSign);
  }

  void graphPointsLinesWrapAndClear() {
    VoltageGraph* graph = Graph();
    PaintCounter counter(graph);
    const QImage bare = OnScreen(graph);

    Operations->PlotVoltage(100, 50);
    Operations->MarkGapColumn(200);
    QVERIFY(WaitForPaint(counter, 0));
    QImage screen = OnScreen(graph);
    QCOMPARE(screen.pixel(100, 50), Yellow);
    using GraphGeometry::GapLineBottom, GraphGeometry::GapLineTop;
    for (int row = GapLineTop; row < GapLineBottom; ++row) QCOMPARE(screen.pixel(200, row), White);
    QCOMPARE(screen.pixel(200, GapLineTop - 1), bare.pixel(200, GapLineTop - 1));
    QCOMPARE(screen.pixel(200, GapLineBottom), bare.pixel(200, GapLineBottom));
    QCOMPARE(Differences(bare, screen).size(), 1 + GapLineBottom - GapLineTop);

    // The wrap clears the strip and plotting starts again at the left.
    int paints = counter.Paints;
    Operations->ClearGraph();
    Operations->PlotVoltage(0, GraphGeometry::ZeroRow);
    QVERIFY(WaitForPaint(counter, paints));
    screen = OnScreen(graph);
    QCOMPARE(Differences(bare, screen), QList<QPoint>{QPoint(0, GraphGeometry::ZeroRow)});
    QCOMPARE(screen.pixel(0, GraphGeometry::ZeroRow), Yellow);

    paints = counter.Paints;
    Operations->ClearGraph();
    QVERIFY(WaitForPaint(counter, paints));
    QCOMPARE(OnScreen(graph), bare);
  }

  void gapLineUsesThePen() {
    VoltageGraph* graph = Graph();
    graph->SetPen(QPen(QColor(255, 0, 255), 1));
    Operations->MarkGapColumn(300);
    QCOMPARE(graph->Overlay().pixel(300, 100), qRgb(255, 0, 255));
    QCOMPARE(qAlpha(graph->Overlay().pixel(301, 100)), 0);
  }

  void readoutsAndFaultMessage() {
    const std::pair<ReadoutField, const char*> readouts[] = {
        {ReadoutField::Edit1, "Edit1"}, {ReadoutField::Edit4, "Edit4"}, {ReadoutField::Edit5, "Edit5"},
        {ReadoutField::Edit6, "Edit6"}, {ReadoutField::Edit7, "Edit7"}, {ReadoutField::Edit8, "Edit8"},
        {ReadoutField::Edit9, "Edit9"}};
    for (const auto& [field, name] : readouts) {
      const std::string text = "0," + std::to_string(static_cast<int>(field)) + "µ";
      Operations->ShowReadout(field, text);
      QCOMPARE(Find<QLineEdit>(name)->text(), QString::fromStdString(text));
    }

    // The message box waits for the user, who reads it and closes it.
    QString shown;
    QTimer::singleShot(0, Form.get(), [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      shown = box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Operations->ReportFloatingPointFault("Ungültige Gleitkommaoperation");
    QCOMPARE(shown, QStringLiteral("Ungültige Gleitkommaoperation"));
  }

  // Drawing records and returns; one repaint per view covers a whole burst,
  // and only the area that changed is repainted.
  void aBurstOfDrawingIsOneLocalRepaint() {
    QVERIFY(ShowSegmentAndMarker(QPoint(270, 250), QPoint(272, 250), QPoint(272, 250)));
    PaintCounter trajectory(View());
    PaintCounter graph(Graph());
    for (int step = 0; step < 20; ++step) {
      Operations->TrailMoveTo(272 + step, 250);
      Operations->TrailLineTo(273 + step, 251);
      Operations->ShowTrail();
      Operations->DrawMarker(273 + step, 251);
      Operations->PlotVoltage(10 + step, 60);
    }
    QCOMPARE(trajectory.Paints, 0);
    QCOMPARE(graph.Paints, 0);
    QVERIFY(WaitForPaint(trajectory, 0));
    QVERIFY(WaitForPaint(graph, 0));
    QTest::qWait(100);
    QCOMPARE(trajectory.Paints, 1);
    QCOMPARE(graph.Paints, 1);
    // Old and new markers and the new segments, nothing beyond them.
    QVERIFY(trajectory.LastArea.contains(QRect(QPoint(267, 245), QPoint(296, 255))));
    QVERIFY(QRect(QPoint(264, 242), QPoint(300, 259)).contains(trajectory.LastArea));
    QCOMPARE(graph.LastArea, QRect(10, 60, 20, 1));
  }
};

QTEST_MAIN(ViewsTest)
#include "views_test.moc"
