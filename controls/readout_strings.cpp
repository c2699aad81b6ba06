// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/readout_strings.h"

#include "simulation/readout_format.h"
#include "translations/locale_separator.h"

QString FixedReadout(long double value, int decimals) {
  return QString::fromUtf8(FormatFixed(value, decimals, LocaleDecimalSeparator()).View());
}

QString GeneralReadout(long double value) {
  return QString::fromUtf8(FormatGeneral(value, LocaleDecimalSeparator()).View());
}
