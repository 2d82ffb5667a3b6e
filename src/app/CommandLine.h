// SPDX-License-Identifier: MIT
#pragma once
// The command line, read before anything else happens: "--help" and "--version" are answered on
// standard output at once (no data folder, no settings, no lock, no window); any other argument is
// refused. No arguments starts the program. Qt is never handed the command line. No Qt here.
#include <string>

namespace swh {

struct CommandLine {
    enum class Action {
        Start,   // no arguments
        Help,    // --help
        Version, // --version
        Refused, // anything else; Refused names the first such argument
    };
    Action What = Action::Start;
    std::string Refused;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// What each answer prints, in Japanese where the user's locale is Japanese (`japanese`), else in
// English; each ends with a line break.
std::string HelpText(bool japanese);
std::string VersionText();
std::string RefusedText(const std::string& argument, bool japanese);
// The exit status of a refused command line, as for a command used wrongly.
constexpr int RefusedExitStatus = 2;

// True when the user's locale for messages is Japanese ($LC_ALL, $LC_MESSAGES, then $LANG).
bool MessagesInJapanese();

} // namespace swh
