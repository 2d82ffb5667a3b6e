// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace swh {
namespace {

TEST(CommandLine, OnlyHelpOrVersionAloneIsAnsweredAndEverythingElseIsRefusedByName) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<const char*> Arguments; // after the program's name
        Action What;
        const char* Refused;
    };
    const Case cases[] = {
        {{}, Action::Start, ""},
        {{"--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"-platform", "offscreen"}, Action::Refused, "-platform"},
        {{"-h"}, Action::Refused, "-h"},
        {{"list.lst"}, Action::Refused, "list.lst"},
        {{"--help", "--version"}, Action::Refused, "--version"},
        {{"--version", "extra"}, Action::Refused, "extra"},
        {{""}, Action::Refused, ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"sorrelwickhaven"};
        argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.What, c.What);
        EXPECT_EQ(line.Refused, c.Refused);
    }
}

TEST(CommandLine, EachAnswerIsItsOwnLinesInTheUsersLanguage) {
    EXPECT_TRUE(::testing::internal::RE::FullMatch(VersionText(),
                                                   "sorrelwickhaven [0-9]+\\.[0-9]+\\.[0-9]+\n"))
        << VersionText();
    EXPECT_EQ(RefusedText("-x", false),
              "sorrelwickhaven: unknown option '-x' (see sorrelwickhaven --help)\n");
    EXPECT_NE(HelpText(true).find("  --version  バージョンを表示して終了する\n"),
              std::string::npos);
    EXPECT_NE(HelpText(false).find("  --help     show this help and exit\n"), std::string::npos);
}

} // namespace
} // namespace swh
