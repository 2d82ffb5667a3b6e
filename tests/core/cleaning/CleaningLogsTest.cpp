// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningLogs.h"

#include "support/TempFolder.h"
#include "system/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace swh {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The logs name every file that was deleted, and a copy run where it was unpacked keeps them
// beside the program, in a folder that every user may read.
class CleaningLogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClockForTesting(EncodeDateTime({2011, 8, 12, 9, 5, 30}));
        oldMask = ::umask(022);
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    }
    void TearDown() override {
        ::umask(oldMask);
        SetClockForTesting(std::nullopt);
    }
    void WriteBothLogs(const LogSettings& settings) {
        CleaningLogs logs(settings, folder.Path() + "/", "item",
                          [](const std::string& path, const Result& why) {
                              ADD_FAILURE() << path << ": " << why.Error();
                          });
        logs.WriteLogHeaders("/target");
        logs.WriteDeleteLog("gone.txt", true);
        logs.WriteErrorLog("kept.txt", true);
    }

    test::TempFolder folder;
    mode_t oldMask = 0;
};

TEST_F(CleaningLogsTest, NewLogFoldersAndLogsAreForTheUserAlone) {
    LogSettings split;
    split.SepErrorLog = true; // a new file each minute, made by the line's own open
    WriteBothLogs(split);
    EXPECT_EQ(ModeOf(folder / "ClearLog"), 0700u);
    EXPECT_EQ(ModeOf(folder / "ErrorLog"), 0700u);
    EXPECT_EQ(ModeOf(folder / "ClearLog/item.log"), 0600u);
    EXPECT_EQ(ModeOf(folder / "ErrorLog/item#20110812_0905.log"), 0600u);
}

TEST_F(CleaningLogsTest, FoldersAndLogsThatAreThereKeepTheModesTheirUserGave) {
    for (const char* name : {"ClearLog", "ErrorLog"}) {
        fs::create_directory(folder / name);
        ASSERT_EQ(::chmod((folder / name).c_str(), 0750), 0);
        test::WriteWholeFile(folder / name + "/item.log", "old\r\n");
        ASSERT_EQ(::chmod((folder / name + "/item.log").c_str(), 0640), 0);
    }
    WriteBothLogs(LogSettings{});
    for (const char* name : {"ClearLog", "ErrorLog"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ModeOf(folder / name), 0750u);
        EXPECT_EQ(ModeOf(folder / name + "/item.log"), 0640u);
        EXPECT_EQ(test::ReadWholeFile(folder / name + "/item.log").find("old\r\n"), 0u);
    }
}

// The lines wait for the end of their folder, so a run writes a folder's lines at once; what is
// written is always whole lines, and a split log's lines go into the file of their own minute.
TEST_F(CleaningLogsTest, LinesReachTheDiskByFolderInWholeLinesAndInTheirMinutesFile) {
    const std::string log = folder / "ClearLog/item.log";
    const auto linesIn = [](const std::string& path) {
        const std::string text = test::ReadWholeFile(path);
        EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << "a line cut in two";
        std::size_t lines = 0;
        for (std::size_t at = text.find("[File] "); at != std::string::npos;
             at = text.find("[File] ", at + 1))
            ++lines;
        return lines;
    };
    {
        CleaningLogs logs(LogSettings{}, folder.Path() + "/", "item");
        logs.WriteLogHeaders("/target");
        logs.WriteDeleteLog("a.txt", true);
        EXPECT_EQ(linesIn(log), 0u);
        logs.Flush();
        EXPECT_EQ(linesIn(log), 1u);
        // A folder of many files is written in pieces while it is walked.
        for (int i = 0; i < 3000; ++i)
            logs.WriteDeleteLog("file" + std::to_string(i) + ".dat", true);
        EXPECT_GT(linesIn(log), 1000u);
        EXPECT_LT(linesIn(log), 3001u);
    }
    EXPECT_EQ(linesIn(log), 3001u);

    LogSettings split;
    split.SepDeleteLog = true;
    {
        CleaningLogs logs(split, folder.Path() + "/", "split");
        logs.WriteDeleteLog("first.txt", true);
        SetClockForTesting(EncodeDateTime({2011, 8, 12, 9, 6, 0}));
        logs.WriteDeleteLog("second.txt", true);
        EXPECT_EQ(linesIn(folder / "ClearLog/split#20110812_0905.log"), 1u);
    }
    EXPECT_EQ(linesIn(folder / "ClearLog/split#20110812_0906.log"), 1u);
}

} // namespace
} // namespace swh
