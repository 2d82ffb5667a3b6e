// SPDX-License-Identifier: MIT
#pragma once
// A run or a preview of a list's items from the command line (--run, --preview): the core's one
// run and one preview, in the foreground, with the settings of the program's own setting.ini, and
// what they did printed. No window, no tray icon, no notice, no display, no instance lock: it works
// beside a resident program without asking it anything, and each target's lock keeps the two off
// one folder at once. No Qt.
#include "app/CommandLine.h"

namespace swh {

// The exit statuses a script sees.
enum ScriptExitStatus : int {
    ScriptSucceeded = 0, // every item cleaned (or previewed) without a failure
    ScriptFailed = 1,    // something failed, each failure said on standard error
    ScriptUsage = 2,     // the command line, the settings, the list or an item name cannot be used
};

// Runs `line` (Action::Run or Action::Preview) and returns the exit status: one of the above, or
// 128 + the signal's number when SIGINT or SIGTERM stopped it.
int RunScriptCommand(const CommandLine& line);

} // namespace swh
