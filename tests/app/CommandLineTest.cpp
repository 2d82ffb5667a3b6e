// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace swh {
namespace {

using Action = CommandLine::Action;
using Problem = CommandLine::Problem;

// Parses the arguments as main would see them: a program name goes in front as argv[0], so each
// case lists only what follows it.
CommandLine Read(const std::vector<const char*>& arguments) {
    std::vector<const char*> argv{"sorrelwickhaven"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Labels a case for SCOPED_TRACE by putting each argument in brackets, so an empty argument and
// spaces inside one stay visible; e.g. {"--run", ""} gives "[--run] []", and no arguments give
// "(none)".
std::string Joined(const std::vector<const char*>& arguments) {
    std::string text;
    for (const char* argument : arguments)
        text += std::string(text.empty() ? "" : " ") + "[" + argument + "]";
    return text.empty() ? "(none)" : text;
}

// For each well-formed line, the action, the list and the items are all checked, and the refusal
// must be None; items come out in the order first given.
TEST(CommandLine, AnswersStartsRunsAndPreviewsWhatIsWellFormed) {
    struct Case {
        std::vector<const char*> Arguments; // after the program's name
        Action What;
        // Empty when no list was named.
        std::string List;
        // Names given with --item.
        std::vector<std::string> Items;
    };
    const Case cases[] = {
        {{}, Action::Start, "", {}},
        {{"--help"}, Action::Help, "", {}},
        {{"--version"}, Action::Version, "", {}},
        {{"--run"}, Action::Run, "", {}},
        {{"--preview"}, Action::Preview, "", {}},
        {{"--run", "a.lst"}, Action::Run, "a.lst", {}},
        // Options in any order, both spellings of --item, a repeated name counted once.
        {{"a.lst", "--item", "ダウンロード", "--preview", "--item=tmp", "--item", "tmp"},
         Action::Preview,
         "a.lst",
         {"ダウンロード", "tmp"}},
        // The name after --item is taken as it is, even when it looks like an option.
        {{"--run", "--item", "--preview"}, Action::Run, "", {"--preview"}},
        {{"--run", "--item=a=b c"}, Action::Run, "", {"a=b c"}},
        // "--" ends the options: a list whose name starts with "-".
        {{"--run", "--", "-odd.lst"}, Action::Run, "-odd.lst", {}},
        {{"--preview", "--", "--item"}, Action::Preview, "--item", {}},
        {{"--run", "-"}, Action::Run, "-", {}},
        // Saying the same action twice asks for nothing else.
        {{"--run", "x.lst", "--run"}, Action::Run, "x.lst", {}},
        {{"--undo-last-run"}, Action::Undo, "", {}},
        {{"--item", "tmp", "--undo-last-run"}, Action::Undo, "", {"tmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.Arguments));
        const CommandLine line = Read(c.Arguments);
        EXPECT_EQ(line.What, c.What);
        EXPECT_EQ(line.List, c.List);
        EXPECT_EQ(line.Items, c.Items);
        // A line with the right action that still recorded a refusal fails here.
        EXPECT_EQ(line.Refused.Why, Problem::None);
    }
}

// Each refusal names one problem and one argument; for NoItemName the argument is "--item" even in
// the "--item=" spelling, and for EmptyList it is the empty string itself.
TEST(CommandLine, RefusesUsageErrorsNamingTheArgumentAtFault) {
    struct Case {
        std::vector<const char*> Arguments;
        Problem Why;
        const char* Argument;
    };
    const Case cases[] = {
        {{"-platform", "offscreen"}, Problem::UnknownOption, "-platform"},
        {{"-h"}, Problem::UnknownOption, "-h"},
        {{"--run=a.lst"}, Problem::UnknownOption, "--run=a.lst"},
        {{"--run", "--items", "x"}, Problem::UnknownOption, "--items"},
        {{"--help", "--version"}, Problem::NotAlone, "--help"},
        {{"--version", "extra"}, Problem::NotAlone, "--version"},
        {{"--run", "--help"}, Problem::NotAlone, "--help"},
        {{"--run", "--preview"}, Problem::TwoActions, "--preview"},
        {{"--preview", "a.lst", "--run"}, Problem::TwoActions, "--run"},
        {{"--run", "--undo-last-run"}, Problem::TwoActions, "--undo-last-run"},
        // An undo takes back runs; a list given with it would be ignored in silence.
        {{"--undo-last-run", "a.lst"}, Problem::ListNotTaken, "a.lst"},
        {{"--run", "--item"}, Problem::NoItemName, "--item"},
        {{"--run", "--item="}, Problem::NoItemName, "--item"},
        {{"--run", "--item", ""}, Problem::NoItemName, "--item"},
        {{"list.lst"}, Problem::NeedsAction, "list.lst"},
        {{"--item", "tmp"}, Problem::NeedsAction, "--item"},
        {{"--"}, Problem::NeedsAction, "--"},
        {{"--run", "a.lst", "b.lst"}, Problem::SecondList, "b.lst"},
        {{"--run", "a.lst", "--", "-b.lst"}, Problem::SecondList, "-b.lst"},
        // After "--" nothing is an option any more, not even an action.
        {{"--", "a.lst", "--run"}, Problem::SecondList, "--run"},
        // An empty variable in a script must not mean "the default list".
        {{"--run", ""}, Problem::EmptyList, ""},
        {{""}, Problem::EmptyList, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.Arguments));
        const CommandLine line = Read(c.Arguments);
        EXPECT_EQ(line.What, Action::Refused);
        EXPECT_EQ(line.Refused.Why, c.Why);
        EXPECT_EQ(line.Refused.Argument, c.Argument);
        // Even when a list was read before the fault, as in {"--run", "a.lst", "b.lst"}, the
        // refused line holds no list and no items.
        EXPECT_TRUE(line.List.empty() && line.Items.empty());
    }
}

// Help, version and refusal texts are whole lines, each ending in its newline.
TEST(CommandLine, EachAnswerIsItsOwnLinesInTheUsersLanguage) {
    // The version line must be the program name and a three-part number, nothing else, checked
    // with gtest's own regular expressions.
    EXPECT_TRUE(::testing::internal::RE::FullMatch(VersionText(),
                                                   "sorrelwickhaven [0-9]+\\.[0-9]+\\.[0-9]+\n"))
        << VersionText();
    // The bool picks the language: false gives English and true gives Japanese; both end by
    // pointing to --help.
    EXPECT_EQ(RefusedText({Problem::UnknownOption, "-x"}, false),
              "sorrelwickhaven: unknown option '-x' (see sorrelwickhaven --help)\n");
    EXPECT_EQ(RefusedText({Problem::SecondList, "b.lst"}, true),
              "sorrelwickhaven: リストは 1 つだけです（2 つめの「b.lst」）"
              "（sorrelwickhaven --help を参照）\n");
    // Every refusal is one line that names its argument.
    for (const Problem why : {Problem::UnknownOption, Problem::NotAlone, Problem::NoItemName,
                              Problem::NeedsAction, Problem::SecondList})
        for (const bool japanese : {false, true}) {
            // find('\n') equal to size() - 1 proves a single line: the first newline is also the
            // last character.
            const std::string text = RefusedText({why, "--odd"}, japanese);
            EXPECT_NE(text.find("--odd"), std::string::npos) << text;
            EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        }
    // The description starts at column 22 in the Japanese help and at column 17 in the English, so
    // each line is matched with its own padding.
    EXPECT_NE(HelpText(true).find("  --version           バージョンを表示して終了する\n"),
              std::string::npos);
    EXPECT_NE(HelpText(false).find("  --help         show this help and exit\n"),
              std::string::npos);
}

} // namespace
} // namespace swh
