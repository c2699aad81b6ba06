// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/locale_separator.h"

#include <QLocale>
#include <QString>

std::string LocaleDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }
