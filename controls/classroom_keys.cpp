// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <QWheelEvent>
#include <array>
#include <utility>

#include "controls/tform1.h"

// The keys for a classroom: the layout zoomed for the back row or fitted
// to a projector, and its picture copied or saved for a worksheet. They act
// at any moment, during a run too, which goes on undisturbed.

namespace {

// A notch of an ordinary mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

struct SaveFilter {
  PictureFormat Format;
  const char* Text;
};
constexpr std::array<SaveFilter, 3> SaveFilters{{
    {PictureFormat::Png, QT_TRANSLATE_NOOP("TForm1", "PNG-Bild (*.png)")},
    {PictureFormat::Pdf, QT_TRANSLATE_NOOP("TForm1", "PDF-Dokument, A4 quer (*.pdf)")},
    {PictureFormat::Svg, QT_TRANSLATE_NOOP("TForm1", "SVG-Grafik (*.svg)")},
}};

constexpr const char* SavedName = "SynchroSpiralor.png";

// The format of the filter the dialog shows, PNG for one not known.
PictureFormat FormatOfFilter(const QString& text) {
  for (const SaveFilter& filter : SaveFilters) {
    if (text == TForm1::tr(filter.Text)) return filter.Format;
  }
  return PictureFormat::Png;
}

// A format's extension without its dot, as the file dialog takes it.
QString SuffixOf(PictureFormat format) { return QString::fromLatin1(ExtensionOf(format).substr(1)); }

// Ctrl with a key of the number pad.
QKeySequence KeypadKey(Qt::Key key) { return QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key); }

int ShownPercent(double factor) { return static_cast<int>(std::lround(factor * 100)); }

// Whether a key press asks to copy.
bool IsCopyKey(const QEvent& event) {
  return event.type() == QEvent::ShortcutOverride && static_cast<const QKeyEvent&>(event).matches(QKeySequence::Copy);
}

}  // namespace

void TForm1::ConnectClassroomKeys() {
  using Handler = void (TForm1::*)();
  const std::pair<QKeySequence, Handler> keys[] = {
      {QKeySequence::ZoomIn, &TForm1::ZoomInKey},       {QKeySequence(Qt::CTRL | Qt::Key_Equal), &TForm1::ZoomInKey},
      {KeypadKey(Qt::Key_Plus), &TForm1::ZoomInKey},    {QKeySequence::ZoomOut, &TForm1::ZoomOutKey},
      {KeypadKey(Qt::Key_Minus), &TForm1::ZoomOutKey},  {QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::DesignedSizeKey},
      {KeypadKey(Qt::Key_0), &TForm1::DesignedSizeKey}, {QKeySequence(Qt::Key_F11), &TForm1::FullScreenKey},
      {QKeySequence::Copy, &TForm1::CopyPictureKey},    {QKeySequence::Save, &TForm1::SavePictureKey},
  };
  for (const auto& [key, handler] : keys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, handler);
  }
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
}

void TForm1::StartZoom(ZoomChoice inWindow, ZoomChoice inFullScreen) {
  WindowZoom = inWindow;
  FullScreenZoom = inFullScreen;
  ApplyZoom();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  FormComposition::resizeEvent(event);
  ApplyZoom();
}

void TForm1::changeEvent(QEvent* event) {
  FormComposition::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) ApplyZoom();
}

void TForm1::ApplyZoom() {
  const ZoomChoice choice = Zoom();
  const double factor = choice.Factor(size(), LayoutSize());
  QPoint offset;
  if (choice.What == ZoomChoice::Kind::Fit || isFullScreen()) {
    const LayoutScale scale{factor};
    const QSize shown(scale.Length(LayoutSize().width()), scale.Length(LayoutSize().height()));
    offset = QPoint(std::max(0, (width() - shown.width()) / 2), std::max(0, (height() - shown.height()) / 2));
  }
  if (factor != LayoutFactor() || offset != LayoutArea().topLeft()) SetLayoutScale(factor, offset);
}

void TForm1::ZoomTo(int percent) {
  (isFullScreen() ? FullScreenZoom : WindowZoom) = ZoomChoice{ZoomChoice::Kind::Fixed, percent};
  ApplyZoom();
}

void TForm1::ZoomInKey() { ZoomTo(ZoomSteps::Larger(ShownPercent(LayoutFactor()))); }

void TForm1::ZoomOutKey() { ZoomTo(ZoomSteps::Smaller(ShownPercent(LayoutFactor()))); }

void TForm1::DesignedSizeKey() { ZoomTo(ZoomSteps::Designed); }

void TForm1::FullScreenKey() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

void TForm1::CopyPictureKey() { QGuiApplication::clipboard()->setImage(LayoutPixels(*this, LayoutArea())); }

// The picture is taken at the key press; the dialog does not hold up a run,
// which goes on while the user chooses the file. The dialog is Qt's own:
// it adds the chosen format's extension to a name without one before it
// asks whether to replace a file, so that it asks about the file that will
// be written, which a desktop's dialog does not promise.
void TForm1::SavePictureKey() {
  const LayoutSnapshot snapshot = TakeLayoutSnapshot(*this, LayoutArea());
  QStringList filters;
  for (const SaveFilter& filter : SaveFilters) filters << tr(filter.Text);

  auto* dialog = new QFileDialog(this, tr("Bild speichern"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(filters);
  dialog->setDefaultSuffix(SuffixOf(SaveFilters.front().Format));
  connect(dialog, &QFileDialog::filterSelected, dialog,
          [dialog](const QString& filter) { dialog->setDefaultSuffix(SuffixOf(FormatOfFilter(filter))); });
  if (LastSaveFolder.isEmpty()) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    dialog->setDirectory(pictures.isEmpty() ? QDir::homePath() : pictures);
  } else {
    dialog->setDirectory(LastSaveFolder);
  }
  dialog->selectFile(QString::fromUtf8(SavedName));
  connect(dialog, &QFileDialog::fileSelected, this, [this, dialog, snapshot](const QString& path) {
    LastSaveFolder = QFileInfo(path).absolutePath();
    SavePictureTo(snapshot, path, FormatOfFilter(dialog->selectedNameFilter()));
  });
  dialog->open();
}

// The name's extension names the format; a name with another extension
// gets the chosen filter's format.
void TForm1::SavePictureTo(const LayoutSnapshot& snapshot, const QString& path, PictureFormat chosenFormat) {
  const std::optional<QString> failure =
      SaveLayoutPicture(snapshot, path, LayoutPictureFormatOf(path).value_or(chosenFormat));
  if (!failure) return;
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle().trimmed(),
                              tr("Das Bild konnte nicht gespeichert werden:") + QLatin1Char('\n') +
                                  QDir::toNativeSeparators(path) + QLatin1Char('\n') + *failure,
                              QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    WheelTurn += wheel->angleDelta().y();
    for (; WheelTurn >= WheelNotch; WheelTurn -= WheelNotch) ZoomInKey();
    for (; WheelTurn <= -WheelNotch; WheelTurn += WheelNotch) ZoomOutKey();
    return true;
  }
  // A readout with text selected copies its text; otherwise the key copies
  // the picture.
  if (IsCopyKey(*event)) {
    if (const auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->hasSelectedText()) {
      event->ignore();
      return true;
    }
  }
  return FormComposition::eventFilter(watched, event);
}
