// SPDX-License-Identifier: GPL-3.0-or-later
// The keys for a classroom, on a 1920 x 1080 projector: the zoom keys and
// the wheel scale the layout in steps and never beyond the window, F11
// fills the screen with the layout centred, clicks reach the control shown
// under the mouse at every size, and a run goes on across a zoom with its
// trail and its voltage graph kept. Ctrl+C puts the layout's picture on the
// clipboard and Ctrl+S saves it, the picture of the moment of the key
// press, during a run too, onto the file the user named and asked about:
// a new or an existing file, a link's target, a device or a FIFO.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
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
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "simulation/view_geometry.h"
#include "tests/controls/form_fixture.h"
#include "window/layout_picture.h"
#include "window/voltage_graph.h"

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
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QVERIFY(types);
  QTest::keyClick(types, Qt::Key_Home);
  for (int step = 0; step < filterIndex; ++step) QTest::keyClick(types, Qt::Key_Down);
  QCOMPARE(dialog.selectedNameFilter(), dialog.nameFilters().at(filterIndex));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name);
  name->setText(path);
  static_cast<QDialog&>(dialog).accept();
}

// The part of `picture` of the layout in which `colour` lies.
QRect BoundsOfColour(const QImage& picture, const QRect& area, QRgb colour) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (std::abs(qRed(pixel) - qRed(colour)) < 40 && std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
          std::abs(qBlue(pixel) - qBlue(colour)) < 40)
        bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The voltage graph's points and lines in its designed pixels, read from
// the overlay at the centre of each designed pixel's device pixels; a
// designed pixel beyond the strip's last device pixel holds nothing.
QImage GraphInDesignedPixels(const QWidget& window) {
  const QImage& overlay = Find<VoltageGraph>(window, "PaintBox2")->Overlay();
  const double ratio = overlay.devicePixelRatio();
  QImage designed(GraphGeometry::Width, GraphGeometry::Height, QImage::Format_ARGB32_Premultiplied);
  designed.fill(Qt::transparent);
  for (int y = 0; y < designed.height(); ++y) {
    for (int x = 0; x < designed.width(); ++x) {
      const QPoint centre(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
      if (overlay.valid(centre)) designed.setPixel(x, y, overlay.pixel(centre));
    }
  }
  return designed;
}

// The points of the voltage curve among the graph's designed pixels.
int CurvePoints(const QImage& graph) {
  int points = 0;
  for (int y = 0; y < graph.height(); ++y) {
    for (int x = 0; x < graph.width(); ++x) points += graph.pixel(x, y) == qRgb(255, 255, 0);
  }
  return points;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool IsPng(const QByteArray& bytes) { return !QImage::fromData(bytes, "PNG").isNull(); }

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kind of file a name leads to, without following a last link.
mode_t KindOf(const QString& path) {
  struct stat status {};
  return lstat(Native(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Reads a FIFO on a thread of its own until its writer has gone, so that a
// writer on the test's thread can fill it beyond a pipe's buffer. It is
// opened at once, without waiting for the writer.
class FifoReader {
 public:
  explicit FifoReader(const QString& path) : Descriptor(open(Native(path).constData(), O_RDONLY | O_NONBLOCK)) {
    Reading = std::thread([this] {
      char buffer[65536];
      const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < patience) {
        const ssize_t got = read(Descriptor, buffer, sizeof buffer);
        if (got > 0) {
          Read.append(buffer, static_cast<qsizetype>(got));
        } else if (got == 0 && !Read.isEmpty()) {
          return;
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
      }
    });
  }
  ~FifoReader() {
    if (Reading.joinable()) Reading.join();
    if (Descriptor >= 0) close(Descriptor);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  // What it read, once the writer has gone.
  QByteArray Finish() {
    Reading.join();
    return Read;
  }

 private:
  int Descriptor;
  QByteArray Read;
  std::thread Reading;
};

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

  // After a run, every change of size keeps the voltage graph's curve and
  // gap lines, drawn anew at the new size, and the copied picture shows
  // them where the graph is shown.
  void graphStaysAcrossZoomAndFullScreen() {
    Shown->AtFullPace();
    StopAtStep(*Shown, 300000);
    QVERIFY(Click(Form(), "Button6"));
    const QImage drawn = GraphInDesignedPixels(Form());
    QVERIFY(CurvePoints(drawn) > 200);
    const auto toFullScreen = [this] {
      Press(Form(), {Qt::Key_F11, Qt::NoModifier});
      QTRY_COMPARE(Form().geometry(), Form().screen()->geometry());
    };
    const auto toWindow = [this] {
      Press(Form(), {Qt::Key_F11, Qt::NoModifier});
      QTRY_COMPARE(Form().frameGeometry(), Form().screen()->availableGeometry());
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Ctrl++", [this] { Press(Form(), {Qt::Key_Plus}); }},
        {"the wheel", [this] { TurnWheel(Form(), *Find(Form(), "ScrollBar3"), 2 * 120); }},
        {"F11", toFullScreen},
        {"Ctrl+- in full screen", [this] { Press(Form(), {Qt::Key_Minus}); }},
        {"F11 again", toWindow},
        {"Ctrl+0", [this] { Press(Form(), {Qt::Key_0}); }},
        {"Ctrl+- below the design", [this] { Press(Form(), {Qt::Key_Minus}); }},
        {"the projector's start",
         [this] {
           Form().StartZoom({ZoomChoice::Kind::Fit}, {ZoomChoice::Kind::Fit});
           Form().showFullScreen();
           QTRY_COMPARE(Form().geometry(), Form().screen()->geometry());
         }},
    };
    for (const auto& [what, change] : changes) {
      change();
      QVERIFY2(GraphInDesignedPixels(Form()) == drawn, what);
      // The copy shows the curve as far as the graph shows it.
      Press(Form(), {Qt::Key_C});
      const QImage copied = QGuiApplication::clipboard()->image();
      const QWidget* graph = Find(Form(), "PaintBox2");
      const double ratio = copied.width() / static_cast<double>(Form().LayoutArea().width());
      const QRect shown(graph->mapTo(&Form(), QPoint(0, 0)) - Form().LayoutArea().topLeft(), graph->size());
      const QRect curve =
          BoundsOfColour(copied, QRectF(QRectF(shown).topLeft() * ratio, QSizeF(shown.size()) * ratio).toAlignedRect(),
                         qRgb(255, 255, 0));
      const QRect designed = BoundsOfColour(drawn, drawn.rect(), qRgb(255, 255, 0));
      const double scale = ratio * graph->width() / GraphGeometry::Width;
      QVERIFY2(std::abs(curve.width() - designed.width() * scale) <= 2 * scale + 1, what);
    }
  }

  // A zoom during a run keeps what the graph showed before it.
  void graphStaysAcrossAZoomDuringARun() {
    Shown->AtFullPace();
    const std::pair<std::int64_t, KeyPress> changes[] = {{200000, {Qt::Key_Plus}}, {260000, {Qt::Key_Minus}}};
    std::vector<int> kept;
    for (const auto& [step, key] : changes) {
      AtStep(*Shown, step, [&, key] {
        const QImage before = GraphInDesignedPixels(Form());
        Press(Form(), key);
        kept.push_back(GraphInDesignedPixels(Form()) == before ? CurvePoints(before) : 0);
      });
    }
    StopAtStep(*Shown, 300000);
    QVERIFY(Click(Form(), "Button6"));
    QCOMPARE(kept.size(), 2u);
    for (const int points : kept) QVERIFY2(points > 150, qPrintable(QString::number(points)));
  }

  // The saved SVG shows the graph as large as the window does, at the
  // designed size and zoomed.
  void savedSvgShowsTheGraphAsShown_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::newRow("100 %") << 0;
    QTest::newRow("200 %") << 5;
    QTest::newRow("90 %") << -1;
  }
  void savedSvgShowsTheGraphAsShown() {
    QFETCH(int, zoomSteps);
    for (int step = 0; step < std::abs(zoomSteps); ++step)
      Press(Form(), {zoomSteps > 0 ? Qt::Key_Plus : Qt::Key_Minus});
    Shown->AtFullPace();
    StopAtStep(*Shown, 600000);
    QVERIFY(Click(Form(), "Button6"));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("Graph.svg");
    const QImage shown = AsRgb32(LayoutPixels(Form(), Form().LayoutArea()));
    Press(Form(), {Qt::Key_S});
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = SaveDialog(Form())));
    ChooseFile(*dialog, path, 2);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QImage drawn(shown.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QWidget* graph = Find(Form(), "PaintBox2");
    const QRect area(graph->mapTo(&Form(), QPoint(0, 0)) - Form().LayoutArea().topLeft(), graph->size());
    const QRect inWindow = BoundsOfColour(shown, area, qRgb(255, 255, 0));
    const QRect inFile = BoundsOfColour(drawn, area, qRgb(255, 255, 0));
    QVERIFY(inWindow.width() > area.width() / 2);
    for (const auto& [file, window] :
         {std::pair(inFile.left(), inWindow.left()), std::pair(inFile.right(), inWindow.right()),
          std::pair(inFile.top(), inWindow.top()), std::pair(inFile.bottom(), inWindow.bottom())})
      QVERIFY2(std::abs(file - window) <= 2,
               qPrintable(QStringLiteral("%1 in the file, %2 in the window").arg(file).arg(window)));
    // The zero line is there as in the window, at every size.
    const QWidget* zeroLine = Find(Form(), "Shape6");
    const QPoint onLine = zeroLine->mapTo(&Form(), QPoint(zeroLine->width() / 4, 0)) - Form().LayoutArea().topLeft();
    QVERIFY(qGray(shown.pixel(onLine)) < 40);
    QVERIFY(qGray(drawn.pixel(onLine)) < 40);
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
    const int png = static_cast<int>(PictureFormat::Png);
    const int pdf = static_cast<int>(PictureFormat::Pdf);
    const int svg = static_cast<int>(PictureFormat::Svg);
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
    switch (static_cast<PictureFormat>(format)) {
      case PictureFormat::Png:
        QCOMPARE(QImage(path).size(), size);
        break;
      case PictureFormat::Pdf: {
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
      case PictureFormat::Svg: {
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

  // The dialog adds the filter's extension before it asks about replacing
  // a file, so that it asks about the file it writes; and it opens again
  // in the folder of the last save.
  void saveAsksAboutTheFileItWrites() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString kept = directory.filePath("keep2.png");
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the older picture");
    old.close();
    Press(Form(), {Qt::Key_S});
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = SaveDialog(Form())));
    ChooseFile(*dialog, directory.filePath("keep2"), 0);
    QCOMPARE(Shown->Faults.size(), 1);
    QVERIFY2(Shown->Faults.first().contains(QStringLiteral("keep2.png")), qPrintable(Shown->Faults.first()));
    QTRY_VERIFY(IsPng(Contents(kept)));
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{"keep2.png"});

    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form()));
    Press(Form(), {Qt::Key_S});
    QTRY_VERIFY((dialog = SaveDialog(Form())));
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(directory.path()).canonicalPath());
    dialog->reject();
  }

  // What is not a picture file keeps what it is: a device or a FIFO is
  // written in place or refused with the system's reason, a link's target
  // is written and the link stays.
  void saveWritesWhatIsNoPictureFileInPlace_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a FIFO without a reader") << "fifo";
    QTest::newRow("a FIFO with a reader") << "read fifo";
    QTest::newRow("a device that is full") << "full device";
    QTest::newRow("a device that takes everything") << "null device";
    QTest::newRow("a link to a file") << "link";
  }
  void saveWritesWhatIsNoPictureFileInPlace() {
    QFETCH(QString, what);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("Bild.png");
    const QString target = directory.filePath("Ziel.png");
    mode_t kind = S_IFIFO;
    if (what.endsWith("fifo")) {
      QCOMPARE(mkfifo(Native(path).constData(), 0600), 0);
    } else if (what.endsWith("device")) {
      // A device node of its own, where the test may make one; else the
      // system's, which a user who is not the superuser cannot replace.
      const unsigned minor = what.startsWith("full") ? 7 : 3;
      kind = S_IFCHR;
      if (mknod(Native(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
        if (geteuid() == 0) QSKIP("no device node can be made here");
        QCOMPARE(symlink(minor == 7 ? "/dev/full" : "/dev/null", Native(path).constData()), 0);
        kind = S_IFLNK;
      }
    } else {
      QFile file(target);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("the older picture");
      file.close();
      QCOMPARE(symlink("Ziel.png", Native(path).constData()), 0);
      kind = S_IFLNK;
    }
    std::optional<FifoReader> reader;
    if (what == "read fifo") reader.emplace(path);

    Press(Form(), {Qt::Key_S});
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = SaveDialog(Form())));
    ChooseFile(*dialog, path, 0);
    QCOMPARE(KindOf(path), kind);
    const auto boxes = [this] {
      return Shown->Faults.filter(QStringLiteral("Das Bild konnte nicht gespeichert werden:"));
    };
    if (what == "fifo" || what == "full device") {
      QTRY_COMPARE(boxes().size(), 1);
      const int reason = what == "fifo" ? ENXIO : ENOSPC;
      QVERIFY2(boxes().first().endsWith(QString::fromLocal8Bit(std::strerror(reason))), qPrintable(boxes().first()));
      return;
    }
    QTest::qWait(50);
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(' ')));
    if (reader) QVERIFY(IsPng(reader->Finish()));
    if (what == "link") QVERIFY(IsPng(Contents(target)));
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
