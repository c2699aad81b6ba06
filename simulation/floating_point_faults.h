#pragma once

#include <string_view>

// The run's own arithmetic must not raise invalid operation, division by zero
// or overflow unnoticed. Traps would also fire inside the toolkit, so the run
// watches the sticky flags instead: it forgets what the toolkit raised during
// the message pump and checks after its own arithmetic.

// Clears the three watched flags if any is set (testing is cheaper than clearing).
void ForgetFloatingPointFaults();

// The German message of the first watched flag that is set, or an empty view.
std::string_view PendingFloatingPointFault();
