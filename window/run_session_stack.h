// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "simulation/run_session.h"
#include "simulation/run_settings.h"

// The sessions of the runs open on the window's one thread, the innermost
// last: a run started from inside another's handlers lies on top of the one
// it interrupted, and ends before it. The window's handlers tell every open
// session of a change of the settings, so that each takes it from its next
// step, as they all work on one shared state.
class RunSessionStack {
 public:
  // A session is on the stack from its construction to its end; `stack`
  // may be none, for a run nobody changes.
  class Entry {
   public:
    Entry(RunSessionStack* stack, RunSession& session) : Stack(stack) {
      if (Stack) Stack->Open.push_back(&session);
    }
    ~Entry() {
      if (Stack) Stack->Open.pop_back();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    RunSessionStack* Stack;
  };

  // The settings are now `now` for every open session.
  void Change(const RunSettings& now) {
    for (RunSession* session : Open) session->Change(now);
  }
  std::size_t Count() const { return Open.size(); }

 private:
  std::vector<RunSession*> Open;
};
