// SPDX-License-Identifier: MIT
#include "core/cleaning/TrashUndo.h"
#include "core/cleaning/CleaningRun.h"
#include "core/cleaning/TrashJournal.h"
#include "desktop/Trash.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "system/Cp932.h"
#include "system/HostPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Runs of an item into a home trash of the test's own, with the record in the test's data
// folder; what they moved is taken back, purged, or meddled with as a user would.
class TrashUndoTest : public ::testing::Test {
protected:
    std::string Path(const std::string& below) const { return folder / below; }
    void Make(const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            fs::create_directories(fs::path(Path("target/" + file)).parent_path());
            WriteWholeFile(Path("target/" + file), file);
        }
    }
    RunOutcome Run(bool intoTrash, const std::string& item = "item") {
        ClassSettingData data;
        data.MoveToTrash = intoTrash ? 1 : 0;
        const CleaningSettings settings =
            CleaningSettings::From(data, folder.Path() + "/", &DesktopTrash());
        RunEvents quiet;
        return RunCleaning(
            RunRequest{{ItemToWalk(item, Cp932FromHostName(Path("target")), "keep")}, settings, {}},
            quiet);
    }
    std::vector<std::string> Trashed() const {
        std::vector<std::string> names;
        if (fs::exists(Path("data/Trash/files")))
            for (const auto& entry : fs::directory_iterator(Path("data/Trash/files")))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t Records() const {
        return fs::exists(Path("data/Trash/info"))
                   ? static_cast<std::size_t>(std::distance(
                         fs::directory_iterator(Path("data/Trash/info")), fs::directory_iterator()))
                   : 0;
    }

    test::TempFolder folder;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", folder / "data"};
    TrashJournal journal{TrashJournal::PathIn(folder.Path() + "/")};
};

TEST_F(TrashUndoTest, TheLastRunComesBackWholeEvenIntoFoldersThatWereRemoved) {
    Make({"a.txt", "sub/b.txt", "sub/deeper/c.txt", "held/x.keep", "held/h.txt"});
    ASSERT_EQ(Run(true).FilesTrashed(), 4u);
    ASSERT_FALSE(fs::exists(Path("target/sub")));
    EXPECT_EQ(HoldingsOf(journal.Load()).Entries, Trashed().size());
    fs::remove_all(Path("target/held")); // and the folder the run left is gone since

    const UndoOutcome undone = UndoLastRuns(journal, DesktopTrash());
    EXPECT_TRUE(undone.AllBack());
    for (const std::string file : {"a.txt", "sub/b.txt", "sub/deeper/c.txt", "held/h.txt"})
        EXPECT_EQ(ReadWholeFile(Path("target/" + file)), file);
    EXPECT_EQ(fs::status(Path("target/held")).permissions() & fs::perms::all, fs::perms::owner_all)
        << "a folder made again is the user's alone";
    EXPECT_TRUE(Trashed().empty());
    EXPECT_EQ(Records(), 0u);
    EXPECT_TRUE(journal.Load().Entries.empty());
    EXPECT_TRUE(UndoLastRuns(journal, DesktopTrash()).NothingToUndo()) << "taken back once";
}

// Nothing is ever put back over a file, and nothing that is not ours any more is touched.
TEST_F(TrashUndoTest, ANameTakenOrAnEntryNotOursAnyMoreStaysWhereItIs) {
    Make({"a.txt", "b.txt", "c.txt"});
    ASSERT_EQ(Run(true).FilesTrashed(), 3u);
    WriteWholeFile(Path("target/a.txt"), "new"); // a new file by the old name
    // b.txt put back by hand and trashed again by the user: its record is another's now.
    WriteWholeFile(Path("data/Trash/info/b.txt.trashinfo"),
                   "[Trash Info]\nPath=/elsewhere/b.txt\nDeletionDate=2020-01-01T00:00:00\n");

    const UndoOutcome undone = UndoLastRuns(journal, DesktopTrash());
    EXPECT_EQ(undone.Restored, 1u);
    EXPECT_EQ(ReadWholeFile(Path("target/c.txt")), "c.txt");
    EXPECT_EQ(ReadWholeFile(Path("target/a.txt")), "new");
    ASSERT_EQ(undone.NotRestored.size(), 2u);
    std::vector<int> reasons{undone.NotRestored[0].Why.Error(), undone.NotRestored[1].Why.Error()};
    std::sort(reasons.begin(), reasons.end());
    EXPECT_EQ(reasons, (std::vector<int>{EEXIST, ESTALE}));
    EXPECT_EQ(Trashed(), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_FALSE(fs::exists(Path("target/b.txt")));
    // The taken name is still ours and comes back once it is free; b.txt is forgotten.
    fs::remove(Path("target/a.txt"));
    const UndoOutcome again = UndoLastRuns(journal, DesktopTrash());
    EXPECT_EQ(again.Restored, 1u);
    EXPECT_EQ(ReadWholeFile(Path("target/a.txt")), "a.txt");
    EXPECT_EQ(Trashed(), (std::vector<std::string>{"b.txt"}));
}

TEST_F(TrashUndoTest, ALastRunThatDeletedForGoodCannotBeTakenBack) {
    Make({"a.txt"});
    Run(true);
    Make({"b.txt"});
    Run(false);
    const UndoPlan plan = PlanUndo(journal.Load());
    EXPECT_TRUE(plan.Undoable.empty());
    EXPECT_EQ(plan.DeletedForGood, std::vector<std::string>{"item"});
    const UndoOutcome undone = UndoLastRuns(journal, DesktopTrash());
    EXPECT_FALSE(undone.AllBack());
    EXPECT_FALSE(fs::exists(Path("target/a.txt")));
}

TEST_F(TrashUndoTest, APurgeDeletesOnlyOurOldEntriesWithTheirRecords) {
    Make({"a.txt", "sub/b.txt"});
    Run(true);
    // Another program's entry beside ours, and one of ours the user renamed in the trash.
    WriteWholeFile(Path("data/Trash/files/theirs.txt"), "theirs");
    WriteWholeFile(Path("data/Trash/info/theirs.txt.trashinfo"),
                   "[Trash Info]\nPath=/x/theirs.txt\nDeletionDate=2020-01-01T00:00:00\n");
    fs::rename(Path("data/Trash/files/a.txt"), Path("data/Trash/files/renamed.txt"));
    // And under our entry's old name now, another program's file with a record as ours was.
    const std::string ours = ReadWholeFile(Path("data/Trash/info/a.txt.trashinfo"));
    WriteWholeFile(Path("data/Trash/files/a.txt"), "foreign");

    EXPECT_TRUE(PurgeMovedBefore(journal, DesktopTrash(), 0).Purged.empty()) << "nothing so old";
    const PurgeOutcome purged =
        PurgeMovedBefore(journal, DesktopTrash(), std::numeric_limits<std::time_t>::max());
    EXPECT_TRUE(purged.Failed.empty());
    ASSERT_EQ(purged.Purged.size(), 1u);
    EXPECT_TRUE(purged.Purged[0].IsFolder) << "sub went whole, and goes whole";
    EXPECT_EQ(Trashed(), (std::vector<std::string>{"a.txt", "renamed.txt", "theirs.txt"}));
    EXPECT_EQ(ReadWholeFile(Path("data/Trash/files/a.txt")), "foreign") << "another inode";
    EXPECT_TRUE(fs::exists(Path("data/Trash/info/theirs.txt.trashinfo")));
    EXPECT_EQ(ReadWholeFile(Path("data/Trash/info/a.txt.trashinfo")), ours)
        << "a record of an entry the user took in hand is the user's";
    EXPECT_TRUE(journal.Load().Entries.empty());
}

// An item on the trash itself empties it as the trash window does: each entry with its record,
// and both of its folders stay.
TEST_F(TrashUndoTest, AnItemOnTheTrashItselfEmptiesItAndKeepsItsFolders) {
    Make({"a.txt", "sub/b.txt"});
    Run(true);
    ASSERT_EQ(Trashed().size(), 2u);
    ClassSettingData data;
    const CleaningSettings settings =
        CleaningSettings::From(data, folder.Path() + "/", &DesktopTrash());
    RunEvents quiet;
    RunCleaning(
        RunRequest{{ItemToWalk("trash", Cp932FromHostName(Path("data/Trash")), "")}, settings, {}},
        quiet);
    EXPECT_TRUE(fs::is_directory(Path("data/Trash/files")));
    EXPECT_TRUE(fs::is_directory(Path("data/Trash/info")));
    EXPECT_TRUE(Trashed().empty());
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(journal.Load().Entries.size(), 2u) << "the walk knows nothing of the record";
    EXPECT_EQ(HoldingsOf(ForgetWhatIsGone(journal, DesktopTrash())).Entries, 0u);
    EXPECT_TRUE(journal.Load().Entries.empty()) << "what is gone is forgotten";
}

// A record whose lines mostly tell of what is gone is rewritten with what stands, but never
// under a process that is writing it.
TEST(TrashJournal, IsRewrittenWithWhatStandsOnlyWhileNobodyWritesIt) {
    test::TempFolder folder;
    TrashJournal journal(TrashJournal::PathIn(folder.Path() + "/"));
    MovedEntry entry;
    entry.Run = "1-1-1";
    entry.Item = "item";
    entry.TrashFolder = "/t";
    for (int i = 0; i < 10; ++i) {
        entry.TrashName = "gone" + std::to_string(i);
        ASSERT_TRUE(journal.Moved(entry));
        ASSERT_TRUE(journal.Forget(entry.TrashFolder, entry.TrashName));
    }
    entry.TrashName = "stays";
    ASSERT_TRUE(journal.Moved(entry));
    ASSERT_TRUE(journal.ItemRan("1-1-1", 0, "item", true));
    const auto size = fs::file_size(journal.Path());

    {
        TrashJournal writing(journal.Path());
        ASSERT_TRUE(writing.ItemRan("2-1-1", 0, "other", false)); // and holds the file open
        ASSERT_TRUE(journal.CompactWhenWasteful());
        EXPECT_GT(fs::file_size(journal.Path()), size) << "left as it was, but for the new line";
    }
    ASSERT_TRUE(journal.CompactWhenWasteful());
    EXPECT_LT(fs::file_size(journal.Path()), size / 4);
    const TrashRecordState state = journal.Load();
    ASSERT_EQ(state.Entries.size(), 1u);
    EXPECT_EQ(state.Entries[0].TrashName, "stays");
    EXPECT_EQ(state.Runs.size(), 2u);
    ASSERT_TRUE(journal.Moved(entry)) << "writes again after the rewrite";
}

// The record is read after a crash as it stands: a line cut short tells nothing, and a name used
// again after its entry was forgotten is the later entry.
TEST(TrashJournal, ALineCutShortIsPassedOverAndANameUsedAgainIsTheLaterEntry) {
    test::TempFolder folder;
    TrashJournal journal(TrashJournal::PathIn(folder.Path() + "/"));
    MovedEntry first;
    first.Run = "1-1-1";
    first.Item = "item";
    first.TrashFolder = "/t\twith tab";
    first.TrashName = "a";
    first.OriginalPath = "/x/a\nwith line";
    ASSERT_TRUE(journal.Moved(first));
    ASSERT_TRUE(journal.Forget(first.TrashFolder, first.TrashName));
    MovedEntry second = first;
    second.Run = "2-1-1";
    ASSERT_TRUE(journal.Moved(second));
    ASSERT_TRUE(journal.ItemRan("2-1-1", 0, "item", true));
    std::ofstream(journal.Path(), std::ios::app) << "M\t3-1-1\t0\titem\t/t\tb"; // a crash
    const TrashRecordState state = journal.Load();
    ASSERT_TRUE(state.Read);
    ASSERT_EQ(state.Entries.size(), 1u);
    EXPECT_EQ(state.Entries[0].Run, "2-1-1");
    EXPECT_EQ(state.Entries[0].TrashFolder, "/t\twith tab");
    EXPECT_EQ(state.Entries[0].OriginalPath, "/x/a\nwith line");
    ASSERT_EQ(state.Runs.size(), 1u);
}

} // namespace
} // namespace swh
