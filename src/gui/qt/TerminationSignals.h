// SPDX-License-Identifier: MIT
#pragma once
// SIGTERM and SIGINT (a logout, a service stop, Ctrl+C) are turned into a call on the GUI thread,
// so that the program ends through its ordinary close path instead of dying mid-write.
#include <functional>

namespace swh {

// Installs the handlers; `onSignal` runs on the GUI thread once the event loop sees the signal.
void CatchTerminationSignals(std::function<void()> onSignal);

// True from the moment a signal arrives. A walk or a load never returns to the event loop on its
// way, so it asks this at every entry and stops early; a box or dialog asked for afterwards is
// not shown.
bool TerminationRequested();
void SetTerminationRequestedForTesting(bool requested);

} // namespace swh
