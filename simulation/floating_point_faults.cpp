// SPDX-License-Identifier: GPL-3.0-or-later
#include "floating_point_faults.h"

std::string_view FloatingPointFaultMessage(int raised) {
  if (raised & FE_OVERFLOW) return "Gleitkommaüberlauf";
  if (raised & FE_DIVBYZERO) return "Gleitkommadivision durch Null";
  if (raised & FE_INVALID) return "Ungültige Gleitkommaoperation";
  return {};
}
