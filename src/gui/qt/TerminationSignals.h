// SPDX-License-Identifier: MIT
#pragma once
// The GUI's side of SIGTERM and SIGINT (system/TerminationRequest.h): the signal becomes a call on
// the GUI thread, so that the program ends through its ordinary close path instead of dying
// mid-write.
#include "system/TerminationRequest.h"

#include <functional>

namespace swh {

// Installs the handlers; `onSignal` runs on the GUI thread once the event loop sees the signal:
// at once through the handlers' descriptor, or within a second through their flag when the
// descriptor could not be made or its wake-up was lost.
void CatchTerminationSignals(std::function<void()> onSignal);

} // namespace swh
