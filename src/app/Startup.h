// SPDX-License-Identifier: MIT
#pragma once

namespace swh {

// Everything between the creation of the application object and the end of the process: the
// single-instance guard, the choice of the first window, the event loop. Returns the exit code,
// which is 0 on every path.
int RunStartup();

// What SIGTERM and SIGINT do: close every open box and dialog, then end the program the way its
// exit command does, without the question, once the running handler has returned.
void EndOnTerminationRequest();

} // namespace swh
