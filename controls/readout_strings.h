// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Readout texts for the handlers, with the decimal separator of the user's
// locale, as the run writes its own readouts.

// Fixed-point text with `decimals` digits after the separator.
QString FixedReadout(long double value, int decimals);

// General text: up to 15 significant digits, trailing zeros dropped.
QString GeneralReadout(long double value);
