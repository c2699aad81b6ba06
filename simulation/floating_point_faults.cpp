#include "floating_point_faults.h"

#include <cfenv>

namespace {
constexpr int WatchedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ForgetFloatingPointFaults() {
  if (std::fetestexcept(WatchedFlags) != 0) std::feclearexcept(WatchedFlags);
}

std::string_view PendingFloatingPointFault() {
  const int raised = std::fetestexcept(WatchedFlags);
  if (raised == 0) return {};
  if (raised & FE_INVALID) return "Ungültige Gleitkommaoperation";
  if (raised & FE_DIVBYZERO) return "Gleitkommadivision durch Null";
  return "Gleitkommaüberlauf";
}
