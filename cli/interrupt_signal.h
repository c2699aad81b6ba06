// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl-C (SIGINT) while a sweep runs. While an InterruptSignal exists, the
// signal only sets a flag, which the sweep reads to stop its runs and write
// nothing more; the program then ends by the signal, as though it had not
// caught it, so that a shell sees an interrupted program (status 130). A
// signal the program was started with ignored (as a background job of a
// script is) stays ignored.
class InterruptSignal {
 public:
  InterruptSignal();
  ~InterruptSignal();
  InterruptSignal(const InterruptSignal&) = delete;
  InterruptSignal& operator=(const InterruptSignal&) = delete;

  // Whether SIGINT has arrived.
  bool Raised() const;

  // Ends the program by SIGINT.
  [[noreturn]] void EndProgram();
};
