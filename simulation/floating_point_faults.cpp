// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/floating_point_faults.h"

#include "simulation/user_text.h"

std::string_view FloatingPointFaultMessage(int raised) {
  if (raised & FE_OVERFLOW) return UserText("Faults", "Gleitkommaüberlauf");
  if (raised & FE_DIVBYZERO) return UserText("Faults", "Gleitkommadivision durch Null");
  if (raised & FE_INVALID) return UserText("Faults", "Ungültige Gleitkommaoperation");
  return {};
}
