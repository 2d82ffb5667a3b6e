// SPDX-License-Identifier: MIT
#include "core/schedule/LastRunsFile.h"

#include "support/Sjis.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace swh {
namespace {

using test::Sjis;

TEST(LastRunsFile, EveryFieldComesBackAsItWasOneRecordALine) {
    // "表" ends in 0x5C and "ソ" in 0x5C as well; "%", tab, CR, LF and "#" stand where they
    // would break a line or start a comment.
    const std::string awkward = Sjis("表ソ") + "%41\t\r\n#";
    RunRecord record;
    record[Sjis("/home/u/削除リスト.lst")]
          [ItemKey{Sjis("名前"), Sjis("/home/u/表"), Sjis("間隔指定"), Sjis("12時間")}] =
              RunTimes{1313107530, 1313150730};
    record["#" + awkward][ItemKey{awkward, awkward, awkward, awkward}] =
        RunTimes{1313107530, std::nullopt};
    record["other.lst"][ItemKey{"", "", "", ""}] = RunTimes{0, 0};

    const std::string text = FormatLastRuns(record);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "a comment and three records";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 0);
    const LastRunsContents back = ParseLastRuns(text);
    EXPECT_EQ(back.Record, record);
    EXPECT_EQ(back.BrokenLines, 0u);
}

TEST(LastRunsFile, LinesThatCannotBeReadArePassedOverAndCounted) {
    const std::string good = "a.lst\tn\t/f\tk\tt\t100\t160";
    const char* broken[] = {
        "a.lst\tn\t/f\tk\tt\t100",             // a field short
        "a.lst\tn\t/f\tk\tt\t100\t160\textra", // a field over
        "a.lst\tn%4\t/f\tk\tt\t100\t160",      // an escape cut short
        "a.lst\tn%G0\t/f\tk\tt\t100\t160",     // an escape that is no hex
        "a.lst\tn\t/f\tk\tt\t\t160",           // no first-seen time
        "a.lst\tn\t/f\tk\tt\t1e3\t160",        // a time that is no number
        "a.lst\tn\t/f\tk\tt\t100\t160 ",       // trailing blank
    };
    std::string text = "# comment\n" + good + "\r\n\n";
    for (const char* line : broken)
        text += std::string(line) + "\n";
    text += "b.lst\tn\t/f\tk\tt\t200\t"; // never ran, and no line break at the end

    const LastRunsContents read = ParseLastRuns(text);
    EXPECT_EQ(read.BrokenLines, std::size(broken));
    ASSERT_EQ(read.Record.size(), 2u);
    EXPECT_EQ(read.Record.at("a.lst").at(ItemKey{"n", "/f", "k", "t"}), (RunTimes{100, 160}));
    EXPECT_EQ(read.Record.at("b.lst").at(ItemKey{"n", "/f", "k", "t"}),
              (RunTimes{200, std::nullopt}));
}

TEST(LastRunsFile, AMissingFileIsEmptyAndOneThatCannotBeReadIsAFailure) {
    test::TempFolder folder;
    LastRunsContents contents;
    EXPECT_TRUE(ReadLastRunsFile(folder / "LastRuns.txt", contents));
    EXPECT_TRUE(contents.Record.empty());

    std::filesystem::create_directory(folder / "LastRuns.txt");
    EXPECT_FALSE(ReadLastRunsFile(folder / "LastRuns.txt", contents));

    RunRecord record;
    record["a.lst"][ItemKey{"n", "/f", "k", "t"}] = RunTimes{100, 160};
    ASSERT_TRUE(WriteLastRunsFile(folder / "written.txt", record));
    ASSERT_TRUE(ReadLastRunsFile(folder / "written.txt", contents));
    EXPECT_EQ(contents.Record, record);
}

} // namespace
} // namespace swh
