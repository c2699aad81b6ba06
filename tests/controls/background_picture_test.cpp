// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the field slider to 0 hides the dee picture, and the trajectory view
// shows the backdrop; moving it back shows the bare dees. Either way the
// trail and the marker of a run leave the screen until the run's next
// drawing step shows the trail picture again, which still holds the dees.
// CTest runs this at 100 % and at 200 % display scaling.

#include <QTest>
#include <QTimer>

#include "tests/controls/form_fixture.h"
#include "window/trajectory_view.h"

namespace {

constexpr int FieldOff = 0;
constexpr int StartUpField = 150;

// What the window paints in the trajectory view's area, at device
// resolution: the view over whatever lies below it. (The offscreen screen's
// own grab cuts a scaled window short.)
QImage OnScreen(QWidget* view) {
  QWidget* window = view->window();
  return window->grab(QRect(view->mapTo(window, QPoint(0, 0)), view->size()))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class BackgroundPictureTest : public QObject {
  Q_OBJECT

 private:
  TForm1& Form() { return *Shown->Form; }
  TrajectoryView* View() { return Find<TrajectoryView>(Form(), "PaintBox1"); }
  QScrollBar* FieldSlider() { return Find<QScrollBar>(Form(), "ScrollBar3"); }
  std::unique_ptr<ShownForm> Shown;
  QImage Dees, Backdrop;

  // The view's area in device pixels, but for the polarity, legend and mode
  // panels over it (a run changes the polarity signs) and `alsoSkip`.
  QList<QRect> Skipped(const QRect& alsoSkip = {}) {
    QList<QRect> areas{alsoSkip};
    for (const char* name : {"Panel8", "Panel9", "Panel10", "Panel11", "Panel12", "Panel13"}) {
      const QWidget* panel = Form().findChild<QWidget*>(name);
      areas << panel->geometry().translated(-View()->pos());
    }
    const qreal ratio = View()->devicePixelRatioF();
    for (QRect& area : areas) area = QRect(area.topLeft() * ratio, area.size() * ratio);
    return areas;
  }

  bool Same(const QImage& shown, const QImage& expected, const QRect& alsoSkip = {}) {
    if (shown.size() != expected.size()) return false;
    const QList<QRect> skipped = Skipped(alsoSkip);
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != expected.pixel(x, y) &&
            std::none_of(skipped.begin(), skipped.end(), [&](const QRect& area) { return area.contains(x, y); }))
          return false;
    return true;
  }

  // Waits for the views' display tick to bring the screen to `expected`.
  bool Shows(const QImage& expected) {
    return QTest::qWaitFor([&] { return Same(OnScreen(View()), expected); });
  }

  bool ShowsTrailPicture() {
    const std::optional<QPoint> marker = View()->MarkerPosition();
    if (!marker) return false;
    const QRect markerArea(*marker - QPoint(7, 7), QSize(15, 15));
    return QTest::qWaitFor([&] { return Same(OnScreen(View()), AsRgb32(TrailPicture(Form())), markerArea); });
  }

  // The field slider to `position`, then the views shown as they should be.
  bool FieldOffAndOnShowBackdropThenDees() {
    FieldSlider()->setValue(FieldOff);
    const bool backdrop = Shows(Backdrop) && !View()->MarkerPosition();
    FieldSlider()->setValue(StartUpField);
    return backdrop && Shows(Dees) && !View()->MarkerPosition();
  }

 private slots:
  void initTestCase() { UseProgramStyle(); }

  void init() {
    Shown = std::make_unique<ShownForm>();
    QVERIFY(Shown->ShownFine);
    Shown->AtFullPace();
    Find<QScrollBar>(Form(), "ScrollBar2")->setValue(2000);
    QTest::qWait(50);
    Dees = OnScreen(View());
    QCOMPARE(Dees.size(), View()->size() * View()->devicePixelRatioF());
    QVERIFY(Same(Dees, AsRgb32(DeePicture(Form()))));
    // Before any run, field 0 shows the backdrop alone.
    FieldSlider()->setValue(FieldOff);
    QVERIFY(QTest::qWaitFor([&] { return OnScreen(View()) != Dees; }));
    Backdrop = OnScreen(View());
    QCOMPARE(Backdrop.pixel(Backdrop.width() / 2, Backdrop.height() / 2), qRgb(53, 104, 104));
    FieldSlider()->setValue(StartUpField);
    QVERIFY(Shows(Dees));
  }

  void cleanup() {
    QCOMPARE(Shown->Faults, QStringList());
    Shown.reset();
  }

  void afterAFinishedRun() {
    QVERIFY(Click(Form(), "Button6"));
    QVERIFY(ShowsTrailPicture());
    QVERIFY(FieldOffAndOnShowBackdropThenDees());
  }

  void whileARunIsPaused() {
    bool shownWhilePaused = false;
    AtStep(*Shown, 20000, [&] {
      if (!Click(Form(), "Button7")) return;
      QTimer::singleShot(30, &Form(), [&] {
        shownWhilePaused = Shown->Simulation.Paused && FieldOffAndOnShowBackdropThenDees();
        QVERIFY(Click(Form(), "Button12"));
      });
    });
    QVERIFY(Click(Form(), "Button6"));
    QVERIFY(shownWhilePaused);
  }

  // The field goes to 0 in the middle of a run: the view is bare at once, and
  // the drawing steps then show the trail picture with its dees while the
  // dee picture itself stays hidden, until the ion drifts out of the chamber.
  void duringARun() {
    bool bareAtOnce = false;
    AtStep(*Shown, 20000, [&] {
      FieldSlider()->setValue(FieldOff);
      bareAtOnce = !View()->MarkerPosition() && Find<PictureBox>(Form(), "Image2")->isHidden();
    });
    QVERIFY(Click(Form(), "Button6"));
    QVERIFY(bareAtOnce);
    QVERIFY(Find<PictureBox>(Form(), "Image2")->isHidden());
    QVERIFY(ShowsTrailPicture());
    QVERIFY(!Same(OnScreen(View()), Backdrop));
  }
};

QTEST_MAIN(BackgroundPictureTest)
#include "background_picture_test.moc"
