// SPDX-License-Identifier: MIT
#pragma once
// The desktop's start-at-login entry: a desktop entry file in the XDG autostart folder, which the
// session starts at every login.
#include <optional>
#include <string>

namespace swh {

// $XDG_CONFIG_HOME/autostart (an absolute $XDG_CONFIG_HOME only), else $HOME/.config/autostart;
// nothing when neither variable names a folder.
std::optional<std::string> AutostartFolder(const char* xdgConfigHome, const char* home);
std::optional<std::string> AutostartFolder();

// What starts `executablePath` from an entry: its bare file name when searching `pathVariable`
// ($PATH) for that name finds this very file (the desktop then finds it as it finds every
// program, and an entry of a removed package names nothing that TryExec finds), else the path.
std::string CommandForExecutable(const std::string& executablePath, const char* pathVariable);

// The bytes of an entry that starts `command` (a bare name or an absolute path) with no
// arguments, with TryExec naming the same, or nothing when the command cannot be written into an
// entry (a control character would end or forge its line, and an entry holds UTF-8 only).
std::optional<std::string> AutostartEntryText(const std::string& name, const std::string& command,
                                              const std::string& comment, const std::string& icon);

} // namespace swh
