// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout_strings.h"

#include <QLocale>
#include <string>

#include "readout_format.h"

namespace {

std::string LocaleDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

QString ToQString(const ReadoutText& text) {
  const std::string_view view = text.View();
  return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

}  // namespace

QString FixedReadout(long double value, int decimals) {
  return ToQString(FormatFixed(value, decimals, LocaleDecimalSeparator()));
}

QString GeneralReadout(long double value) { return ToQString(FormatGeneral(value, LocaleDecimalSeparator())); }
