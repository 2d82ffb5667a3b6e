// SPDX-License-Identifier: MIT
#include "core/cleaning/SizeCap.h"

#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/CleaningRun.h"
#include "core/cleaning/PreviewReasons.h"
#include "desktop/Trash.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/HostPath.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;

std::set<std::uint64_t> Inodes(const CapTakenFiles& taken) {
    std::set<std::uint64_t> inodes;
    for (const auto& [inode, judged] : taken)
        inodes.insert(inode);
    return inodes;
}

TEST(SizeCap, TheOldestGoFirstAndNoMoreThanTheCapNeeds) {
    // Inode, judged second, size; the path breaks a tie of times.
    const std::vector<CapCandidate> files = {
        {"new", 1, {300, 0}, 10}, {"b-tie", 2, {100, 0}, 10}, {"a-tie", 3, {100, 0}, 10},
        {"old", 4, {50, 0}, 10},  {"mid", 5, {200, 0}, 10},
    };
    struct Case {
        std::uint64_t Kept;
        std::uint64_t Cap;
        std::set<std::uint64_t> Taken;
    };
    const Case cases[] = {
        {50, 50, {}},     // at the cap: nothing goes
        {50, 49, {4}},    // one over: the oldest alone
        {50, 30, {4, 3}}, // of equal times, the first by path first
        {50, 25, {4, 3, 2}},
        {50, 0, {1, 2, 3, 4, 5}},  // all that may go, when even that is not enough
        {80, 30, {1, 2, 3, 4, 5}}, // pattern-kept bytes (30 here) count but never go
    };
    for (const Case& c : cases)
        EXPECT_EQ(Inodes(ChooseOverCap(files, c.Kept, c.Cap)), c.Taken) << c.Kept << " " << c.Cap;
}

// A folder of files all written just now, kept by an item's own age rule of five minutes, with a
// size cap of its own; the options have neither.
class SizeCapRun : public ::testing::Test, public RunEvents {
protected:
    void SetUp() override {
        target = folder / "target";
        fs::create_directory(target);
        // Made in the order of their paths: the coarse clock of the file system may stamp them
        // alike, and equal times go in path order.
        for (const char* name : {"a", "b", "c", "keep.log", "sub/d"})
            Sized(name, std::string(name) == "keep.log" ? 3 : 1);
        struct stat st {};
        ::stat((target + "/sub/d").c_str(), &st);
        SetClockMomentForTesting({st.st_ctim.tv_sec + 60, 0});
        settings = CleaningSettings::From(ClassSettingData{}, folder.Path() + "/", &DesktopTrash());
    }
    void TearDown() override { SetClockForTesting(std::nullopt); }

    void Sized(const std::string& name, int megabytes) {
        const std::string path = target + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        test::WriteWholeFile(path, "");
        ASSERT_EQ(::truncate(path.c_str(), megabytes * BytesPerMegabyte), 0);
    }
    Item Capped(std::uint64_t megabytes) {
        Item item = ItemToWalk("item", Cp932FromHostName(target), "keep");
        item.Rules.KeepNewerMinutes = 5;
        item.Rules.KeepUnderBytes = megabytes * BytesPerMegabyte;
        return item;
    }
    std::set<std::string> Left() {
        std::set<std::string> left;
        for (const auto& e : fs::recursive_directory_iterator(target))
            if (!e.is_directory())
                left.insert(e.path().lexically_relative(target).string());
        return left;
    }

    test::TempFolder folder;
    std::string target;
    CleaningSettings settings;
};

TEST_F(SizeCapRun, ThePreviewShowsWhatTheCapTakesAndTheRunTakesJustThat) {
    PreviewCollector preview;
    PreviewItem(Capped(5), settings, preview);
    std::map<std::string, std::string> reasons;
    const PreviewLimits limits = LimitsOf(settings.ForItem(Capped(5).Rules));
    for (const PreviewEntry& entry : preview.TakeFound()) {
        // The reason without its note in brackets (the time a file is judged by, or the order).
        const std::string reason = Utf8FromCp932(PreviewReasonText(entry, limits));
        if (!entry.IsFolder)
            reasons[entry.RelativePath] =
                (entry.Goes ? "goes " : "stays ") + reason.substr(0, reason.find("（"));
    }
    // 7 MB stay without the cap: the two oldest go; the pattern's 3 MB count and stay.
    EXPECT_EQ(reasons,
              (std::map<std::string, std::string>{{"a", "goes 容量の上限5MBを超える分"},
                                                  {"b", "goes 容量の上限5MBを超える分"},
                                                  {"c", "stays 変更・移動から5分以内"},
                                                  {"keep.log", "stays 例外設定「keep」"},
                                                  {"sub/d", "stays 変更・移動から5分以内"}}));

    const RunOutcome capped = RunCleaning(RunRequest{{Capped(5)}, settings, {}}, *this);
    EXPECT_EQ(Left(), (std::set<std::string>{"c", "keep.log", "sub/d"}));
    EXPECT_EQ(capped.Items.at(0).FilesOverCap, 2u);
    RunCleaning(RunRequest{{Capped(5)}, settings, {}}, *this);
    EXPECT_EQ(Left(), (std::set<std::string>{"c", "keep.log", "sub/d"})) << "under the cap now";
    // Without a cap of its own the item follows the options: nothing is too old to stay.
    Item uncapped = Capped(1);
    uncapped.Rules.KeepUnderBytes.reset();
    RunCleaning(RunRequest{{uncapped}, settings, {}}, *this);
    EXPECT_EQ(Left(), (std::set<std::string>{"c", "keep.log", "sub/d"}));
    // A cap the pattern's files alone exceed takes everything else, and never them.
    RunCleaning(RunRequest{{Capped(1)}, settings, {}}, *this);
    EXPECT_EQ(Left(), (std::set<std::string>{"keep.log"}));
}

TEST_F(SizeCapRun, AFileChangedSinceThePlanIsNotTheFilePlannedForAndStays) {
    WalkSettings walk = WalkSettingsAt(settings.ForItem(Capped(5).Rules), NowMoment());
    SizeCapPlan plan = PlanSizeCap(Cp932FromHostName(target), ExclusionList("keep"), walk,
                                   5 * BytesPerMegabyte, {});
    ASSERT_EQ(plan.Takes.size(), 2u);
    EXPECT_EQ(plan.KeptBytes, 7 * BytesPerMegabyte);
    // The planned files written again between the plan and the walk: their times move on, so the
    // plan's entries no longer name them.
    for (auto& [inode, judged] : plan.Takes)
        judged.tv_nsec ^= 1;
    walk.CapTakes = &plan.Takes;
    class Observer : public WalkObserver {
    public:
        void FileDeleted(WalkEntry&&) override { ++gone; }
        void FileNotDeleted(const WalkEntry&, const Result&) override {}
        void FileKept(WalkEntry&&, KeepReason) override {}
        void FolderRemoved(const WalkEntry&) override {}
        void FolderNotRemoved(const WalkEntry&, const Result&) override {}
        void FolderKept(const WalkEntry&, KeepReason) override {}
        void TargetRefused(const std::string&) override {}
        void TargetUnreachable(const std::string&, const Result&) override {}
        bool StopRequested() override { return false; }
        int gone = 0;
    } observer;
    CleaningWalk(walk, WalkMode::Clean, observer)
        .CleanFolder(Cp932FromHostName(target), ExclusionList("keep"));
    EXPECT_EQ(observer.gone, 0);
    EXPECT_EQ(Left().size(), 5u);
}

TEST_F(SizeCapRun, WithTheTrashAFolderTheCapEmptiesGoesWhole) {
    test::ScopedEnv dataHome("XDG_DATA_HOME", folder / "data");
    Item item = Capped(3);
    item.Rules.MoveToTrash = true;
    RunCleaning(RunRequest{{item}, settings, {}}, *this);
    EXPECT_EQ(Left(), (std::set<std::string>{"keep.log"}));
    EXPECT_TRUE(fs::exists(folder / "data/Trash/files/sub/d"));
    EXPECT_TRUE(fs::exists(folder / "data/Trash/info/sub.trashinfo")) << "one entry for the folder";
}

} // namespace
} // namespace swh
