// SPDX-License-Identifier: MIT
#pragma once
// The command line, read before anything else happens: "--help" and "--version" alone are answered
// on standard output at once (no data folder, no settings, no lock, no window); "--run" and
// "--preview" clean or preview a list's items once from a script, "--undo-last-run" takes
// back the last runs; anything else is refused with a
// line that names what is wrong. No arguments starts the program. Qt is never handed the command
// line. No Qt here.
#include <string>
#include <vector>

namespace swh {

struct CommandLine {
    enum class Action {
        Start,   // no arguments
        Help,    // --help
        Version, // --version
        Run,     // --run [LIST] [--item NAME]...
        Preview, // --preview [LIST] [--item NAME]...
        Undo,    // --undo-last-run [--item NAME]...
        Refused, // a usage error; Refused says which
    };
    // What makes a command line unusable, each naming the argument at fault.
    enum class Problem {
        None,
        UnknownOption, // an option this program does not have
        NotAlone,      // --help or --version with other arguments
        TwoActions,    // two of --run, --preview and --undo-last-run
        NoItemName,    // --item at the end, or with an empty name
        NeedsAction,   // a LIST, --item or "--" without --run or --preview
        SecondList,    // a LIST after another
        EmptyList,     // an empty LIST, which would silently mean the default list
        ListNotTaken,  // a LIST with --undo-last-run, which takes back runs, not a list
    };
    struct Refusal {
        Problem Why = Problem::None;
        std::string Argument;
    };

    Action What = Action::Start;
    // Run and Preview: the list file as given (host bytes, relative to the working folder); empty
    // when absent, which means the list setting.ini names.
    std::string List;
    // Run, Preview and Undo: the item names of --item, host bytes, in the order given and each
    // once; empty means every item of the list (Undo: every item that has a run to take back).
    std::vector<std::string> Items;
    Refusal Refused;
};

// Options may come in any order; "--item NAME" takes the next argument as the name whatever it
// looks like, as getopt does, and "--" ends the options, so that a LIST may start with "-".
CommandLine ReadCommandLine(int argc, const char* const* argv);

// What each answer prints, in Japanese where the user's locale is Japanese (`japanese`), else in
// English; each ends with a line break.
std::string HelpText(bool japanese);
std::string VersionText();
// One line for standard error.
std::string RefusedText(const CommandLine::Refusal& refusal, bool japanese);
// The exit status of a refused command line, as for a command used wrongly.
constexpr int RefusedExitStatus = 2;

// True when the user's locale for messages is Japanese ($LC_ALL, $LC_MESSAGES, then $LANG).
bool MessagesInJapanese();

} // namespace swh
