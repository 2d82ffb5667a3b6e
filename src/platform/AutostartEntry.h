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

// The bytes of an entry that starts `executablePath` with no arguments, or nothing when the path
// cannot be written into an entry (a control character would end or forge its line, and an entry
// holds UTF-8 only).
std::optional<std::string> AutostartEntryText(const std::string& name,
                                              const std::string& executablePath,
                                              const std::string& comment, const std::string& icon);

} // namespace swh
