// SPDX-License-Identifier: GPL-3.0-or-later
// The keys for a classroom, on a 1920 x 1080 projector: the zoom keys and
// the wheel scale the layout in steps and never beyond the window, F11
// fills the screen with the layout centred, clicks reach the control shown
// under the mouse at every size, and a run goes on across a zoom with its
// trail kept. Ctrl+C puts the layout's picture on the clipboard and Ctrl+S
// saves it, the picture of the moment of the key press, during a run too.

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include <optional>

#include "form_fixture.h"
#include "layout_picture.h"

namespace {

// What a key press or a turn of the wheel is made of.
struct KeyPress {
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers = Qt::ControlModifier;
};

void Press(QWidget& window, KeyPress key) { QTest::keyClick(&window, key.Key, key.Modifiers); }

// A turn of the wheel with Ctrl held, over `control`, in eighths of a degree.
void TurnWheel(QWidget& window, QWidget& control, int eighths) {
  const QPointF at = control.mapTo(&window, control.rect().center());
  QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window.windowHandle(), &wheel);
}

// A click through the window at the centre of `control` as it is shown:
// it reaches whichever control the window finds there.
void ClickShown(QWidget& window, QWidget& control) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, control.mapTo(&window, control.rect().center()));
}

// How many pixels of the trail, dark on the dees, the trail picture holds.
int TrailPixels(const QImage& trail) {
  int dark = 0;
  for (int y = 0; y < trail.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(trail.constScanLine(y));
    for (int x = 0; x < trail.width(); ++x) dark += qGray(line[x]) < 40;
  }
  return dark;
}

// The file dialog Ctrl+S opened, once it shows.
QFileDialog* SaveDialog(const QWidget& window) {
  for (QFileDialog* dialog : window.findChildren<QFileDialog*>()) {
    if (dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Chooses the filter of `filterIndex` in the dialog and types `path` as the
// file's name, as a user would, and confirms.
void ChooseFile(QFileDialog& dialog, const QString& path, int filterIndex) {
  dialog.selectNameFilter(dialog.nameFilters().at(filterIndex));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name);
  name->setText(path);
  static_cast<QDialog&>(dialog).accept();
}

}  // namespace

class ClassroomKeysTest : public QObject {
  Q_OBJECT

 private:
  std::optional<ShownForm> Shown;
  TForm1& Form() { return *Shown->Form; }

  // The layout lies inside the window; at its top left but where it is
  // centred.
  void CheckLayoutInWindow(bool centred) {
    const QRect area = Form().LayoutArea();
    QVERIFY2(Form().rect().contains(area), qPrintable(QStringLiteral("layout at %1, %2 %3 x %4")
                                                          .arg(area.x())
                                                          .arg(area.y())
                                                          .arg(area.width())
                                                          .arg(area.height())));
    if (!centred) {
      QCOMPARE(area.topLeft(), QPoint(0, 0));
    } else {
      QVERIFY(std::abs(area.center().x() - Form().rect().center().x()) <= 1);
      QVERIFY(std::abs(area.center().y() - Form().rect().center().y()) <= 1);
    }
  }

  double FitFactor() const {
    return std::min(static_cast<double>(Shown->Form->width()) / Shown->Form->LayoutSize().width(),
                    static_cast<double>(Shown->Form->height()) / Shown->Form->LayoutSize().height());
  }

 private slots:
  void initTestCase() { UseProgramStyle(); }

  void init() {
    Shown.emplace();
    QVERIFY(Shown->ShownFine);
    Form().showMaximized();
    QTRY_COMPARE(Form().frameGeometry(), Form().screen()->availableGeometry());
    QCOMPARE(Form().LayoutFactor(), 1.0);
  }

  void cleanup() { Shown.reset(); }

  void zoomKeysStep() {
    struct Step {
      const char* What;
      KeyPress Key;
      double Factor;  // 0 for as large as fits
    };
    const Step steps[] = {
        {"Ctrl++", {Qt::Key_Plus}, 1.1},
        {"Ctrl+=", {Qt::Key_Equal}, 1.25},
        {"Ctrl++ on the number pad, to the window's size", {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier}, 0},
        {"Ctrl++ beyond the window's size", {Qt::Key_Plus}, 0},
        {"Ctrl+-", {Qt::Key_Minus}, 1.25},
        {"Ctrl+- on the number pad", {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier}, 1.1},
        {"Ctrl+0", {Qt::Key_0}, 1.0},
        {"Ctrl+- below the design", {Qt::Key_Minus}, 0.9},
    };
    for (const Step& step : steps) {
      Press(Form(), step.Key);
      const double wanted = step.Factor > 0 ? step.Factor : FitFactor();
      QVERIFY2(qFuzzyCompare(Form().LayoutFactor(), wanted),
               qPrintable(QStringLiteral("%1: %2, not %3").arg(step.What).arg(Form().LayoutFactor()).arg(wanted)));
      CheckLayoutInWindow(false);
    }
    for (int press = 0; press < 20; ++press) Press(Form(), {Qt::Key_Minus});
    QCOMPARE(Form().LayoutFactor(), 0.5);
  }

  void wheelZoomsAndLeavesTheControlAlone() {
    auto* field = Find<QScrollBar>(Form(), "ScrollBar3");
    const int position = field->value();
    TurnWheel(Form(), *field, 120);
    QCOMPARE(Form().LayoutFactor(), 1.1);
    // A fine wheel turns in parts of a notch; a notch's worth zooms a step.
    TurnWheel(Form(), *field, 60);
    QCOMPARE(Form().LayoutFactor(), 1.1);
    TurnWheel(Form(), *field, 60);
    QCOMPARE(Form().LayoutFactor(), 1.25);
    TurnWheel(Form(), *field, -240);
    QCOMPARE(Form().LayoutFactor(), 1.0);
    QCOMPARE(field->value(), position);
  }

  void fullScreenFitsAndCentres() {
    Press(Form(), {Qt::Key_Plus});
    Press(Form(), {Qt::Key_F11, Qt::NoModifier});
    QTRY_COMPARE(Form().geometry(), Form().screen()->geometry());
    QVERIFY(qFuzzyCompare(Form().LayoutFactor(), FitFactor()));
    CheckLayoutInWindow(true);
    // The zoom keys work in full screen too, the layout still centred.
    Press(Form(), {Qt::Key_Minus});
    QCOMPARE(Form().LayoutFactor(), 1.25);
    CheckLayoutInWindow(true);
    // Leaving the full screen brings back the window's size.
    Press(Form(), {Qt::Key_F11, Qt::NoModifier});
    QTRY_COMPARE(Form().frameGeometry(), Form().screen()->availableGeometry());
    QCOMPARE(Form().LayoutFactor(), 1.1);
    CheckLayoutInWindow(false);
  }

  void startZoom() {
    Form().StartZoom({ZoomChoice::Kind::Fixed, 125}, {ZoomChoice::Kind::Fit});
    QCOMPARE(Form().LayoutFactor(), 1.25);
    Form().StartZoom({ZoomChoice::Kind::Fit}, {ZoomChoice::Kind::Fit});
    QVERIFY(qFuzzyCompare(Form().LayoutFactor(), FitFactor()));
    CheckLayoutInWindow(true);
  }

  void clicksReachTheZoomedControls() {
    for (const int presses : {2, 4}) {
      for (int press = 0; press < presses; ++press) Press(Form(), {Qt::Key_Plus});
      auto* deuterons = Find<QRadioButton>(Form(), "RadioButton3");
      auto* protons = Find<QRadioButton>(Form(), "RadioButton1");
      // A screen reader finds each control where it is shown.
      for (QWidget* control : {static_cast<QWidget*>(deuterons), Find(Form(), "Button6"), Find(Form(), "Edit6")}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        // A radio button's is its clickable part, the indicator and the text.
        const QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
        const QRect told = accessible->rect();
        QVERIFY(shown.contains(told));
        QCOMPARE(told.topLeft(), shown.topLeft());
        QVERIFY(told.width() > shown.width() / 2);
      }
      ClickShown(Form(), *deuterons);
      QVERIFY(deuterons->isChecked());
      ClickShown(Form(), *protons);
      QVERIFY(protons->isChecked());
      ClickShown(Form(), *Find(Form(), "Button4"));
      QVERIFY(Find(Form(), "Panel4")->isVisible());
      ClickShown(Form(), *Find(Form(), "Button8"));
      QVERIFY(!Find(Form(), "Panel4")->isVisible());
      Press(Form(), {Qt::Key_0});
    }
  }

  // Zoomed in and out again during a run: the run's steps keep growing, and
  // the trail drawn before each change is still in the trail picture after it.
  void runGoesOnAcrossAZoom() {
    Shown->AtFullPace();
    struct Change {
      std::int64_t Step;
      KeyPress Key;
    };
    const Change changes[] = {{60000, {Qt::Key_Plus}}, {120000, {Qt::Key_Minus}}, {180000, {Qt::Key_Equal}}};
    std::vector<double> factors;
    std::vector<std::pair<int, int>> trailBeforeAndAfter;
    for (const Change& change : changes) {
      AtStep(*Shown, change.Step, [&, change] {
        const QImage& trail = TrailPicture(Form());
        const double before = Form().LayoutFactor();
        const int pixelsBefore = TrailPixels(trail);
        Press(Form(), change.Key);
        const double ratio = Form().LayoutFactor() / before;
        // The same trail, at the new resolution: its dark pixels grow or
        // shrink with the picture's area.
        trailBeforeAndAfter.emplace_back(pixelsBefore, static_cast<int>(TrailPixels(trail) / (ratio * ratio)));
        factors.push_back(Form().LayoutFactor());
      });
    }
    StopAtStep(*Shown, 240000);
    QVERIFY(Click(Form(), "Button6"));
    QCOMPARE(factors, (std::vector<double>{1.1, 1.0, 1.1}));
    QVERIFY(StepsDone(*Shown) >= 240000);
    for (const auto& [before, after] : trailBeforeAndAfter) {
      QVERIFY2(before > 1000 && after > 0.7 * before && after < 1.3 * before,
               qPrintable(QStringLiteral("%1 trail pixels before, %2 after").arg(before).arg(after)));
    }
    QVERIFY(Shown->Faults.isEmpty());
  }

  void copyPutsTheLayoutOnTheClipboard() {
    Press(Form(), {Qt::Key_Plus});
    Press(Form(), {Qt::Key_Equal});
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    Press(Form(), {Qt::Key_C});
    const QImage copied = clipboard.image();
    const QRect area = Form().LayoutArea();
    QCOMPARE(area.size(), QSize(qRound(1041 * 1.25), qRound(769 * 1.25)));
    QCOMPARE(copied.size(), area.size() * Form().devicePixelRatioF());
    QCOMPARE(AsRgb32(copied), AsRgb32(Form().grab(area).toImage()));

    // In a readout, Ctrl+C copies the text selected there, and the picture
    // where none is.
    auto* frequency = Find<QLineEdit>(Form(), "Edit6");
    QTest::mouseClick(frequency, Qt::LeftButton);
    frequency->selectAll();
    clipboard.clear();
    QTest::keyClick(frequency, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard.text(), frequency->text());
    QVERIFY(clipboard.image().isNull());
    frequency->deselect();
    QTest::keyClick(frequency, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard.image().size(), copied.size());
  }

  void saveWritesTheChosenFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("format");
    const int png = static_cast<int>(LayoutPictureFormat::Png);
    const int pdf = static_cast<int>(LayoutPictureFormat::Pdf);
    const int svg = static_cast<int>(LayoutPictureFormat::Svg);
    QTest::newRow("PNG") << "Bild.png" << 0 << "Bild.png" << png;
    QTest::newRow("PDF") << "Bild.pdf" << 1 << "Bild.pdf" << pdf;
    QTest::newRow("SVG") << "Bild.svg" << 2 << "Bild.svg" << svg;
    QTest::newRow("no extension: the filter's format") << "Bild" << 1 << "Bild.pdf" << pdf;
    QTest::newRow("the name's extension before the filter") << "BILD.SVG" << 0 << "BILD.SVG" << svg;
  }

  void saveWritesTheChosenFormat() {
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(int, format);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    Press(Form(), {Qt::Key_Plus});
    const QSize size = Form().LayoutArea().size();
    Press(Form(), {Qt::Key_S});
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = SaveDialog(Form())));
    ChooseFile(*dialog, directory.filePath(name), filter);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{written});

    const QString path = directory.filePath(written);
    switch (static_cast<LayoutPictureFormat>(format)) {
      case LayoutPictureFormat::Png:
        QCOMPARE(QImage(path).size(), size);
        break;
      case LayoutPictureFormat::Pdf: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // One A4 page in landscape, in points.
        QCOMPARE(bytes.count("/Type /Page\n"), 1);

        QVERIFY(QString::fromLatin1(bytes).contains(
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 842(\\.0*)? 595(\\.0*)?\\]"))));
        break;
      }
      case LayoutPictureFormat::Svg: {
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox().size(), size);
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();
        // Drawn as the window shows it, not an empty page: the backdrop's
        // edge and the panels' grey.
        const QImage shown = AsRgb32(LayoutPixels(Form(), Form().LayoutArea()));
        for (const QPoint point : {QPoint(4, size.height() / 2), QPoint(size.width() - 20, size.height() / 3)})
          QCOMPARE(drawn.pixel(point), shown.pixel(point));
        break;
      }
    }
  }

  void failedSaveWritesNothingAndSaysSo() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    Press(Form(), {Qt::Key_S});
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = SaveDialog(Form())));
    ChooseFile(*dialog, directory.filePath("fehlt/Bild.png"), 0);
    QTRY_COMPARE(Shown->Faults.size(), 1);
    QVERIFY(Shown->Faults.first().startsWith(QString::fromUtf8("Das Bild konnte nicht gespeichert werden:\n")));
    QVERIFY(QDir(directory.path()).isEmpty());
  }

  // Ctrl+S during a run saves the moment of the key press, and the run goes
  // on while the dialog waits for the file's name.
  void saveDuringARunKeepsThatMoment() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("Versuch.png");
    Shown->AtFullPace();
    QImage atPress;
    bool chosen = false;
    AtStep(*Shown, 60000, [&] {
      atPress = LayoutPixels(Form(), Form().LayoutArea());
      Press(Form(), {Qt::Key_S});
    });
    AtStep(*Shown, 120000, [&] {
      if (QFileDialog* dialog = SaveDialog(Form())) {
        ChooseFile(*dialog, path, 0);
        chosen = true;
      }
    });
    StopAtStep(*Shown, 150000);
    QVERIFY(Click(Form(), "Button6"));
    QVERIFY(chosen);
    QVERIFY2(Shown->Faults.isEmpty(), qPrintable(Shown->Faults.join(' ')));
    QVERIFY(StepsDone(*Shown) >= 150000);
    const QImage saved(path);
    QCOMPARE(AsRgb32(saved), AsRgb32(atPress));
    QVERIFY(AsRgb32(saved) != AsRgb32(LayoutPixels(Form(), Form().LayoutArea())));
  }
};

QTEST_MAIN(ClassroomKeysTest)
#include "classroom_keys_test.moc"
