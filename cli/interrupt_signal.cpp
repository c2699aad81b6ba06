// SPDX-License-Identifier: GPL-3.0-or-later
#include "interrupt_signal.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace {

// A lock-free atomic is the one kind of shared value a handler may set.
std::atomic<bool> SignalArrived = false;
static_assert(std::atomic<bool>::is_always_lock_free);

struct sigaction PreviousAction;
bool Installed = false;

extern "C" void NoteInterrupt(int) { SignalArrived.store(true); }

}  // namespace

InterruptSignal::InterruptSignal() {
  SignalArrived = false;
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGINT, nullptr, &PreviousAction) == 0 && PreviousAction.sa_handler != SIG_IGN) {
    Installed = sigaction(SIGINT, &action, nullptr) == 0;
  }
}

InterruptSignal::~InterruptSignal() {
  if (Installed) sigaction(SIGINT, &PreviousAction, nullptr);
  Installed = false;
}

bool InterruptSignal::Raised() const { return SignalArrived.load(); }

void InterruptSignal::EndProgram() {
  std::signal(SIGINT, SIG_DFL);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  std::raise(SIGINT);
  // Only reached if the signal could not end the program.
  std::_Exit(130);
}
