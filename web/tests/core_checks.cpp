// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the page's core may do beyond the page's controls:
// choose a particle of any rest mass and charge, as the desktop's tests set
// their window's state, to reach a fault that no setting reaches.

#include <emscripten.h>

#include "simulation/physical_constants.h"
#include "web/core/page_state.h"

extern "C" EMSCRIPTEN_KEEPALIVE void core_checks_choose_particle(double restMass, double charge) {
  ProgramState& state = PageState();
  state.RestMass = restMass;
  state.RestEnergy = static_cast<double>(state.RestMass * Physics::SpeedOfLight * Physics::SpeedOfLight);
  state.Charge = charge;
}
