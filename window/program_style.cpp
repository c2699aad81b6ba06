// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/program_style.h"

#include <QApplication>
#include <QStyle>

void UseProgramStyle() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setPalette(QApplication::style()->standardPalette());
}
