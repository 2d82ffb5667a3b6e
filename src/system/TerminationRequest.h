// SPDX-License-Identifier: MIT
#pragma once
// SIGTERM and SIGINT (a logout, a service stop, Ctrl+C) do not end the process where it stands:
// they are recorded, and whatever runs (the resident program's event loop, a walk, a command-line
// run) asks for the record at its next step and ends through its ordinary path, with its files
// whole. No Qt: the walk and the command line ask here; the GUI only watches the descriptor.
namespace swh {

// Installs the handlers for SIGTERM and SIGINT, once. Returns a descriptor that becomes readable
// (a byte per signal, non-blocking) when one arrives, for an event loop to watch; -1 when it
// could not be made. The handlers set the flag below either way: whoever waits on the descriptor
// also looks at the flag now and then, since a wake-up can be lost where the descriptor is not.
int CatchTerminationSignals();

// True from the moment a signal arrives. A walk or a load asks this at every entry and stops
// early; a box or dialog asked for afterwards is not shown.
bool TerminationRequested();
// The first signal that arrived (SIGTERM or SIGINT), 0 before one has.
int TerminationSignal();
// The exit status a shell gives a process that such a signal ended: 128 + its number.
int TerminationExitStatus();

// Tests set and clear the request as a signal would.
void SetTerminationRequestedForTesting(bool requested);

} // namespace swh
