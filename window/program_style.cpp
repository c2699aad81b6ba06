#include "program_style.h"

#include <QApplication>
#include <QStyle>

void UseProgramStyle() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setPalette(QApplication::style()->standardPalette());
}
