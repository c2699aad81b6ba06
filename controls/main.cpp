#include <QApplication>
#include <QIcon>

#include "artwork.h"
#include "program_style.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral(SYNCHROSPIRALOR_ID));
  UseProgramStyle();
  QApplication::setWindowIcon(QIcon(ArtworkPath(Artwork::Icon, 1)));

  TForm1 Form1;
  Form1.showMaximized();
  return QApplication::exec();
}
