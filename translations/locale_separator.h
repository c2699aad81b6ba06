// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The decimal separator of the user's locale in UTF-8, as Qt reads it from
// LC_ALL, LC_NUMERIC and LANG (so "de_DE.UTF-8" gives a comma even where the
// C library has no such locale installed): the window's readouts and the
// runner's aligned tables use it.
std::string LocaleDecimalSeparator();
