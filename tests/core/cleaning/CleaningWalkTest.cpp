// SPDX-License-Identifier: MIT
#include "core/cleaning/CleaningRun.h"

#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/EngineTexts.h"
#include "desktop/Trash.h"
#include "desktop/UserTargetLocks.h"
#include "support/ScopedEnv.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"
#include "system/Clock.h"
#include "system/Directory.h"
#include "system/HostPath.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <map>
#include <optional>
#include <sched.h>
#include <set>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::Sjis;
using test::WriteWholeFile;

// Every path below `root`, relative, folders with a trailing "/".
std::set<std::string> Tree(const std::string& root) {
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = e.path().lexically_relative(root).string();
        if (e.is_directory() && !e.is_symlink())
            rel += "/";
        paths.insert(rel);
    }
    return paths;
}

// Root may read any folder whatever its mode. For its length, the test's thread gives that power
// up, so that a folder of mode 000 refuses it as it refuses any user.
class WithoutReadingEveryFolder {
public:
    WithoutReadingEveryFolder() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutReadingEveryFolder() {
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutReadingEveryFolder(const WithoutReadingEveryFolder&) = delete;
    WithoutReadingEveryFolder& operator=(const WithoutReadingEveryFolder&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// One item's cleaning as the worker runs it, here on the test's own thread: its logs in the
// test's folder, what it told recorded.
class CleanerWalk : public ::testing::Test, public RunEvents {
protected:
    void SetUp() override {
        SetClockForTesting(EncodeDateTime({2011, 8, 12, 9, 5, 30}));
        target = folder / "target";
        fs::create_directory(target);
        Use(ClassSettingData{});
    }
    void TearDown() override { SetClockForTesting(std::nullopt); }

    void Use(const ClassSettingData& s) {
        settings = CleaningSettings::From(s, folder.Path() + "/", &DesktopTrash());
    }
    // Files go into the trash: the home trash below the test's folder (XDG_DATA_HOME "data", for
    // the test's length). The data folder's path.
    std::string UseTrash() {
        const std::string data = folder / "data";
        dataHome.emplace("XDG_DATA_HOME", data);
        ClassSettingData s;
        s.MoveToTrash = 1;
        Use(s);
        return data;
    }
    void Make(std::initializer_list<std::string> paths) {
        for (const std::string& p : paths) {
            if (p.back() == '/')
                fs::create_directories(target + "/" + p);
            else {
                fs::create_directories(fs::path(target + "/" + p).parent_path());
                WriteWholeFile(target + "/" + p, "x");
            }
        }
    }
    // Cleans one item named "item" over `target` with the given exclusions.
    void Clean(const std::string& exclusions, const std::string& itemName = "item") {
        CleanItem(ItemToWalk(itemName, Cp932FromHostName(target), exclusions));
    }
    void CleanItem(const Item& item) { RunCleaning(RunRequest{{item}, settings, hooks}, *this); }
    std::string DeleteLog(const std::string& name = "item") {
        return ReadWholeFile(folder / ("ClearLog/" + name + ".log"));
    }
    std::string ErrorLog(const std::string& name = "item") {
        return ReadWholeFile(folder / ("ErrorLog/" + name + ".log"));
    }
    std::string Header() const {
        return "====================================\r\nItemName : item\r\nPath : " + target +
               "\r\n====================================\r\n";
    }

    // Each file gone or not, and the notices a run's failures give, as the tray shows them.
    void EntryGone(const Item&, const WalkEntry& entry, bool isFolder) override {
        if (!isFolder)
            told.push_back("gone|" + entry.Name);
    }
    bool StopRequested() override {
        return stopAfterTold >= 0 && told.size() >= static_cast<std::size_t>(stopAfterTold);
    }
    void EntryFailed(const Item&, const EntryFailure& failure) override {
        if (!failure.IsFolder)
            told.push_back("failed|" + failure.Name);
    }
    void LogFailed(const Item&, const std::string& hostPath, const Result& why) override {
        failures.push_back(texts::Error() + "|" + texts::LogFailureNotice(hostPath, why));
    }
    void ItemFinished(const ItemOutcome& outcome) override {
        lastRun = outcome;
        if (const std::optional<std::string> notice = texts::FailureNotice(outcome))
            failures.push_back(texts::Error() + "|" + *notice);
    }

    // Nests `depth` folders named "d" below the target; returns the deepest one.
    std::string MakeNested(int depth) {
        std::string path = target;
        for (int level = 0; level < depth; ++level) {
            path += "/d";
            EXPECT_EQ(::mkdir(path.c_str(), 0755), 0);
        }
        return path;
    }

    test::TempFolder folder;
    CleaningSettings settings;
    std::optional<test::ScopedEnv> dataHome;
    WalkHooks hooks;
    std::vector<std::string> told;
    int stopAfterTold = -1; // a stop asked once this many files were told gone
    std::vector<std::string> failures;
    ItemOutcome lastRun;
    std::string target;
};

TEST_F(CleanerWalk, ExclusionPatternsDecideWhichFilesStay) {
    struct Case {
        const char* Exclusions;
        std::set<std::string> Files;
        std::set<std::string> Kept;
    };
    const Case cases[] = {
        {"log", {"log.txt", "catalog.dat", "blog", "LOG.txt"}, {"log.txt", "catalog.dat", "blog"}},
        {"\\.txt$", {"a.txt", "a.txt.bak", "a.TXT"}, {"a.txt"}},
        {".txt", {"a.txt", "atxt.doc", "txt"}, {"a.txt", "atxt.doc"}},
        {"^~;\\.tmp$", {"~a.doc", "x.tmp", "a~.doc"}, {"~a.doc", "x.tmp"}},
        {"a; b", {"x b.txt", "b.txt"}, {"x b.txt"}},
        {"", {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exclusions);
        for (const std::string& f : c.Files)
            WriteWholeFile(target + "/" + f, "x");
        Clean(c.Exclusions);
        EXPECT_EQ(Tree(target), c.Kept);
        for (const std::string& f : c.Kept)
            fs::remove(target + "/" + f);
    }
}

TEST_F(CleanerWalk, DoubleByteNamesAreMatchedAndLoggedWhole) {
    // "ソ" and "表" end in the byte of a backslash; the names are matched and logged whole.
    Make({"ソフト.txt", "表.dat", "残す表.txt"});
    Clean(Sjis("^残す"));
    EXPECT_EQ(Tree(target), std::set<std::string>{"残す表.txt"});
    const std::string log = DeleteLog();
    EXPECT_NE(log.find("\t[File] " + Sjis("ソフト.txt") + "\r\n"), std::string::npos);
    EXPECT_NE(log.find("\t[File] " + Sjis("表.dat") + "\r\n"), std::string::npos);
}

TEST_F(CleanerWalk, SubFoldersAreEmptiedAndRemovedUnlessSwitchedOff) {
    Make({"a.txt", "sub/b.txt", "sub/deeper/c.txt", "keep.me", "log/"});
    Clean("\\.me$");
    EXPECT_EQ(Tree(target), std::set<std::string>{"keep.me"})
        << "a folder named like a pattern goes too";

    ClassSettingData s;
    s.NotDeleteSubFolder = 1;
    Use(s);
    Make({"a.txt", "sub/b.txt"});
    Clean("\\.me$", "second");
    EXPECT_EQ(Tree(target), (std::set<std::string>{"keep.me", "sub/", "sub/b.txt"}));
    EXPECT_EQ(DeleteLog("second").find("sub"), std::string::npos)
        << "nothing is logged for skipped folders";
}

TEST_F(CleanerWalk, AFolderLeftOnlyByKeptFilesIsNoError) {
    Make({"sub/keep.txt", "sub/gone.dat", "zz.dat"});
    fs::permissions(target + "/sub/keep.txt", fs::perms::owner_read);
    Clean("keep");
    EXPECT_EQ(Tree(target), (std::set<std::string>{"sub/", "sub/keep.txt"}));
    struct stat st {};
    ASSERT_EQ(::stat((target + "/sub/keep.txt").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "a kept read-only file is no longer read-only";
    EXPECT_EQ(ErrorLog(), Header()) << "not one line a run for a folder the item keeps";
}

TEST_F(CleanerWalk, LogsAreByteExactWithAndWithoutTheStamp) {
    Make({"a.txt", "sub/b.txt"});
    Clean("");
    const std::string firstRun = Header() + "2011/08/12 09:05\t[File] a.txt\r\n" +
                                 "2011/08/12 09:05\t[File] b.txt\r\n" +
                                 "2011/08/12 09:05\t[DIR] sub\r\n";
    // The listing order is the file system's; compare the lines as a set.
    auto lines = [](const std::string& text) {
        std::multiset<std::string> out;
        for (std::size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos;
             at = next + 2)
            out.insert(text.substr(at, next + 2 - at));
        return out;
    };
    EXPECT_EQ(lines(DeleteLog()), lines(firstRun));
    EXPECT_EQ(DeleteLog().substr(0, Header().size()), Header());
    EXPECT_EQ(ErrorLog(), Header()) << "a run without failures leaves the header alone";

    // A second run appends below the same header.
    Make({"c.txt"});
    AdvanceClockForTesting(60);
    Clean("");
    EXPECT_EQ(DeleteLog().size(),
              firstRun.size() + std::string("2011/08/12 09:06\t[File] c.txt\r\n").size());

    ClassSettingData s;
    s.SepDeleteLog = s.SepErrorLog = 1;
    s.MakeErrorLog = 0;
    Use(s);
    Make({"d.txt"});
    Clean("");
    EXPECT_EQ(ReadWholeFile(folder / "ClearLog/item#20110812_0906.log"),
              Header() + "2011/08/12 09:06\t[File] d.txt\r\n");
    EXPECT_EQ(ReadWholeFile(folder / "ErrorLog/item#20110812_0906.log"), Header())
        << "the header is written even with the error log off";
}

TEST_F(CleanerWalk, EachFileGoneIsToldAndCountedButAKeptOne) {
    Make({"a", "b", "keep"});
    Clean("keep");
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"gone|a", "gone|b"}));
    EXPECT_EQ(lastRun.FilesGone, 2u);
    EXPECT_EQ(lastRun.FilesKept, 1u);
    EXPECT_EQ(lastRun.BytesGone, 2u);
    EXPECT_FALSE(lastRun.HasFailures());
}

// Large folders have their sizes looked up ahead on a thread of their own; a large folder met
// halfway through another takes that look-ahead over, and the rest of the first counts alone.
TEST_F(CleanerWalk, TheBytesOfLargeFoldersAreCountedWhoeverLooksAtTheFiles) {
    std::uint64_t bytes = 0;
    const auto fill = [&](const std::string& folderPath, int files) {
        fs::create_directories(folderPath);
        for (int i = 0; i < files; ++i) {
            WriteWholeFile(folderPath + "/f" + std::to_string(i), std::string(i % 5, 'x'));
            bytes += i % 5;
        }
    };
    fill(target, 300);
    fill(target + "/inner", 200);
    fill(target + "/small", 3);
    Clean("");
    EXPECT_EQ(lastRun.FilesGone, 503u);
    EXPECT_EQ(lastRun.BytesGone, bytes);
    EXPECT_TRUE(fs::is_empty(target));
}

// Folders of files alone are emptied on a second thread while the walk is in the folder before;
// what they held is told and logged as the walk would, and a stop meanwhile leaves no file gone
// untold.
TEST_F(CleanerWalk, FoldersEmptiedAheadAreToldAndLoggedWholeEvenWhenStopped) {
    std::set<std::string> names;
    std::uint64_t bytes = 0;
    for (int folderIndex = 0; folderIndex < 6; ++folderIndex) {
        const std::string sub = target + "/d" + std::to_string(folderIndex);
        fs::create_directories(sub);
        WriteWholeFile(sub + "/keep.txt", "k");
        for (int i = 0; i < 40; ++i) {
            const std::string name = "f" + std::to_string(folderIndex) + "_" + std::to_string(i);
            WriteWholeFile(sub + "/" + name, std::string(i % 5, 'x'));
            names.insert(name);
            bytes += i % 5;
        }
    }
    const auto onDisk = [this] {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(target))
            if (entry.is_regular_file())
                found.insert(entry.path().filename().string());
        return found;
    };
    const auto toldGone = [this] {
        std::set<std::string> gone;
        for (const std::string& line : told)
            if (line.starts_with("gone|"))
                gone.insert(line.substr(5));
        return gone;
    };

    stopAfterTold = 50;
    Clean("keep.txt");
    std::set<std::string> gone = toldGone();
    EXPECT_GE(gone.size(), 50u);
    EXPECT_LT(gone.size(), names.size());
    for (const std::string& name : names)
        EXPECT_NE(gone.count(name) == 1, onDisk().count(name) == 1) << name;
    const std::string log = DeleteLog();
    EXPECT_EQ(static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')),
              4 /* the header */ + gone.size());

    stopAfterTold = -1;
    told.clear();
    Clean("keep.txt");
    gone.merge(toldGone());
    EXPECT_EQ(gone, names);
    EXPECT_EQ(onDisk(), std::set<std::string>{"keep.txt"});
    for (int folderIndex = 0; folderIndex < 6; ++folderIndex)
        EXPECT_TRUE(fs::exists(target + "/d" + std::to_string(folderIndex) + "/keep.txt"));
    EXPECT_FALSE(lastRun.HasFailures());
}

TEST_F(CleanerWalk, LinksAreRemovedThemselvesAndNeverFollowed) {
    const std::string outside = folder / "outside";
    Make({});
    fs::create_directories(outside + "/inner");
    WriteWholeFile(outside + "/file.txt", "keep");
    WriteWholeFile(outside + "/inner/deep.txt", "keep");
    fs::create_directory_symlink(outside, target + "/dirlink");
    fs::create_symlink(outside + "/file.txt", target + "/filelink");
    fs::create_symlink(folder / "nowhere", target + "/dangling");
    Clean("");
    EXPECT_TRUE(Tree(target).empty());
    EXPECT_EQ(Tree(outside), (std::set<std::string>{"file.txt", "inner/", "inner/deep.txt"}));
}

TEST_F(CleanerWalk, ASubFolderSwappedForALinkCannotRedirectTheWalk) {
    const std::string outside = folder / "outside";
    fs::create_directories(outside);
    WriteWholeFile(outside + "/precious.txt", "keep");
    Make({"sub/a.txt"});
    hooks.BeforeEnteringSubFolder = [&](const std::string& name) {
        if (name != "sub")
            return;
        fs::remove_all(target + "/sub");
        fs::create_directory_symlink(outside, target + "/sub");
    };
    Clean("");
    EXPECT_EQ(Tree(outside), std::set<std::string>{"precious.txt"});
    EXPECT_NE(ErrorLog().find("[DIR] sub\r\n"), std::string::npos);
}

TEST_F(CleanerWalk, TargetVanishingMidWalkEndsQuietly) {
    Make({"sub/a.txt", "sub/b/c.txt"});
    hooks.BeforeEnteringSubFolder = [&](const std::string&) { fs::remove_all(target); };
    Clean("");
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(CleanerWalk, DeepTreesAreEmptiedLevelByLevel) {
    WriteWholeFile(MakeNested(2000) + "/bottom.txt", "x");
    Clean("");
    EXPECT_TRUE(Tree(target).empty());
}

TEST_F(CleanerWalk, RunningOutOfDescriptorsIsReportedAndTheWalkGoesOn) {
    MakeNested(300);
    Make({"z.txt"});
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    low.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    Clean("");
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(fs::exists(target + "/z.txt")) << "the walk went on past the deep branch";
    EXPECT_TRUE(fs::exists(target + "/d")) << "what could not be reached stays";
    EXPECT_NE(ErrorLog().find("\t[DIR] d\r\n"), std::string::npos);
}

TEST_F(CleanerWalk, ForeignNamesAreDeletedAndLoggedConverted) {
    Make({});
    WriteWholeFile(target + "/bad\xff"
                            "name",
                   "x");                                    // not UTF-8
    WriteWholeFile(target + "/emoji\xF0\x9F\x98\x80", "x"); // no CP932 form
    Clean("");
    EXPECT_TRUE(Tree(target).empty());
    EXPECT_NE(DeleteLog().find("[File] emoji?\r\n"), std::string::npos);
}

TEST_F(CleanerWalk, ControlBytesInNamesCannotForgeLogLines) {
    Make({"a\r\n2011-08-12 09:05\t[File] forged", "tab\there\x7F", "sub\n/x"});
    Clean("");
    EXPECT_TRUE(Tree(target).empty());
    const std::string log = DeleteLog();
    EXPECT_NE(log.find("\t[File] a??2011-08-12 09:05?[File] forged\r\n"), std::string::npos);
    EXPECT_NE(log.find("\t[File] tab?here?\r\n"), std::string::npos);
    EXPECT_NE(log.find("\t[DIR] sub?\r\n"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4 + 4)
        << "the header, three files and a folder";
}

TEST_F(CleanerWalk, ItemNamesThatCannotNameAFileGetNoLog) {
    Make({"a.txt"});
    Clean("", "../escape");
    Clean("", "a/b");
    EXPECT_TRUE(Tree(target).empty()) << "the folder is cleaned all the same";
    EXPECT_FALSE(fs::exists(folder / "escape.log"));
    EXPECT_FALSE(fs::exists(folder / "ClearLog/a"));
}

TEST_F(CleanerWalk, TargetsThatNameNoFolderExactlyAreNeverWalked) {
    // "x" and a lone lead byte would read as "x" and a replacement character: another folder.
    const std::string lookalike = folder / "x\xEF\xBF\xBD";
    fs::create_directory(lookalike);
    WriteWholeFile(lookalike + "/a.txt", "x");
    for (const std::string& bad : {std::string(), std::string("target"), std::string("./target"),
                                   Cp932FromHostName(folder.Path()) + "/x\x81"})
        CleanItem(ItemToWalk("item", bad, ""));
    Make({"a.txt"});
    EXPECT_EQ(Tree(target), std::set<std::string>{"a.txt"});
    EXPECT_EQ(Tree(lookalike), std::set<std::string>{"a.txt"});
}

// Two processes cleaning one folder would race for every entry: a target that another process is
// cleaning is left alone this time, with a line naming it and a notice, whatever path names it.
TEST_F(CleanerWalk, ATargetAnotherProcessIsCleaningIsLeftForThisTime) {
    const test::ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path());
    const UserTargetLocks locks;
    settings.Walk.Locks = &locks;
    Make({"a.txt"});
    fs::create_directory_symlink(target, folder / "link");
    const std::optional<EntryStatus> identity = Directory::Open(target).Status();
    ASSERT_TRUE(identity);
    {
        const FileLock held = locks.Lock(identity->Device, identity->Inode);
        ASSERT_EQ(held.GetState(), FileLock::State::Held);
        target = folder / "link";
        Clean("");
        EXPECT_EQ(Tree(folder / "link"), std::set<std::string>{"a.txt"}) << "nothing touched";
        EXPECT_EQ(lastRun.Target, TargetState::Busy);
        EXPECT_TRUE(lastRun.HasFailures());
        EXPECT_EQ(ErrorLog(), Header() + "2011/08/12 09:05\t[DIR] " + target +
                                  Sjis("（別の処理が削除中のため今回は行いません）\r\n"));
        EXPECT_EQ(failures, std::vector<std::string>{Sjis("エラー|") + texts::TargetBusy(target)});
    }
    Clean("");
    EXPECT_TRUE(Tree(folder / "link").empty()) << "once the other has ended, it is cleaned";
    EXPECT_EQ(lastRun.Target, TargetState::Cleaned);
}

TEST_F(CleanerWalk, ProtectedTargetsAreLeftWholeAndNamedInTheErrorLog) {
    // The test's own home folder stands in for the user's, however a list names it.
    const std::string home = folder / "home";
    fs::create_directory(home);
    WriteWholeFile(home + "/a.txt", "x");
    fs::create_directory_symlink(home, folder / "homelink");
    const test::ScopedEnv homeVariable("HOME", home);
    for (const std::string& named :
         {home, home + "/./", folder / "homelink", std::string("/proc/self/fdinfo")}) {
        SCOPED_TRACE(named);
        fs::remove_all(folder / "ErrorLog");
        fs::remove_all(folder / "ClearLog");
        target = named;
        Clean("");
        EXPECT_EQ(ErrorLog(), Header() + "2011/08/12 09:05\t[DIR] " + named + "\r\n");
        EXPECT_EQ(DeleteLog(), Header());
    }
    EXPECT_TRUE(fs::exists(home + "/a.txt"));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(lastRun.Target, TargetState::Refused);
}

TEST_F(CleanerWalk, ATargetThatCannotBeReadIsSaidAndOneThatIsNotThereOnlyByItsRun) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        int Error;
        const char* Reason; // as the log and the notice say it
        bool Previewed;     // the preview meets the same failure
    };
    const Case cases[] = {
        {"a file, not a folder",
         [&] {
             fs::remove_all(target);
             WriteWholeFile(target, "x");
         },
         ENOTDIR, "パスの途中にフォルダではないものがあります", true},
        {"a listing that fails",
         [&] { hooks.TargetListing = [] { return Result::Failed(Step::List, EIO); }; }, EIO,
         "ディスクの読み書きに失敗しました", false},
        {"no folder there", [&] { fs::remove_all(target); }, ENOENT, "", true},
        // Last: should this thread read it all the same, the test ends here as skipped.
        {"a folder of mode 000", [&] { fs::permissions(target, fs::perms::none); }, EACCES,
         "アクセスが拒否されました", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(folder / "ErrorLog");
        fs::remove_all(folder / "ClearLog");
        failures.clear();
        lastRun = {};
        Make({"a.txt"});
        c.Arrange();
        std::vector<PreviewEntry> previewed;
        {
            const WithoutReadingEveryFolder asAUser;
            if (c.Error == EACCES && Directory::Open(target).IsOpen())
                GTEST_SKIP() << "this thread reads a folder of mode 000";
            Clean("");
            PreviewCollector preview;
            PreviewItem(ItemToWalk("item", Cp932FromHostName(target), ""), settings, preview);
            previewed = preview.TakeFound();
        }
        hooks = {};
        if (fs::is_directory(target)) {
            fs::permissions(target, fs::perms::owner_all);
            EXPECT_EQ(Tree(target), std::set<std::string>{"a.txt"}) << "nothing was touched";
        }
        fs::remove_all(target);
        EXPECT_EQ(lastRun.TargetWhy.Error(), c.Error)
            << "the run says it, for the tip and the grid";
        EXPECT_EQ(lastRun.Target,
                  c.Error == ENOENT ? TargetState::Missing : TargetState::Unreadable);
        if (c.Error == ENOENT) {
            // May be meant (a disk not plugged in): not a line and a notice at every run.
            EXPECT_EQ(ErrorLog(), Header());
            EXPECT_TRUE(failures.empty());
        } else {
            EXPECT_EQ(ErrorLog(), Header() + "2011/08/12 09:05\t[DIR] " + target + Sjis("（") +
                                      Sjis(c.Reason) + Sjis("）") + "\r\n");
            EXPECT_EQ(failures, std::vector<std::string>{Sjis("エラー|フォルダを読み込めません（") +
                                                         Sjis(c.Reason) + Sjis("）。\n") + target});
        }
        if (c.Previewed) {
            ASSERT_EQ(previewed.size(), 1u) << "not shown as an empty folder";
            EXPECT_EQ(previewed[0].RelativePath, target);
            EXPECT_FALSE(previewed[0].Goes);
            EXPECT_EQ(previewed[0].Reason,
                      c.Error == ENOENT ? PreviewReason::Missing : PreviewReason::Unreadable);
        }
    }
}

TEST_F(CleanerWalk, TheAgeGuardKeepsFilesWrittenOrRenamedInLately) {
    // The file system stamps a file's status change with the real time; the test's clock is set
    // from that stamp, so nothing depends on when the test runs.
    Make({"sub/written", "sub/renamed-in", "old"});
    struct stat st {};
    ASSERT_EQ(::stat((target + "/old").c_str(), &st), 0);
    const std::timespec created = st.st_ctim;
    const auto atMinutes = [&](int minutes) {
        return std::timespec{created.tv_sec + minutes * 60, 0};
    };
    // Written a moment ago; and a download finished long ago, renamed in now.
    const std::timespec written[2] = {atMinutes(4), atMinutes(4)};
    ASSERT_EQ(::utimensat(AT_FDCWD, (target + "/sub/written").c_str(), written, 0), 0);
    const std::timespec longAgo[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (target + "/sub/renamed-in").c_str(), longAgo, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, (target + "/old").c_str(), longAgo, 0), 0);

    settings.KeepNewerMinutes = 5;
    SetClockForTesting(LocalDateTimeOf(atMinutes(4)));
    Clean("");
    EXPECT_EQ(Tree(target), (std::set<std::string>{"sub/", "sub/written", "sub/renamed-in", "old"}))
        << "every status change is within five minutes";
    SetClockForTesting(LocalDateTimeOf(atMinutes(6)));
    Clean("");
    EXPECT_EQ(Tree(target), (std::set<std::string>{"sub/", "sub/written"}));
    EXPECT_EQ(ErrorLog(), Header()) << "a folder kept by the guard is no failure";
    SetClockForTesting(LocalDateTimeOf(atMinutes(10)));
    Clean("");
    EXPECT_TRUE(Tree(target).empty());
}

// A POSIX time zone one hour east of UTC, two in summer, whose change to summer time (or back to
// winter time) happens at the moment `change`; the other change of the year is months away.
std::string ZoneChangingAt(std::time_t change, bool toSummer) {
    // A rule's day counts from 0 with leap days, its time is local time before the change.
    const std::time_t localBefore = change + (toSummer ? 3600 : 7200);
    std::tm at{};
    ::gmtime_r(&localBefore, &at);
    const int day = at.tm_yday;
    const int otherDay = day < 180 ? day + 150 : day - 150;
    char rule[128];
    if (toSummer)
        std::snprintf(rule, sizeof rule, "STD-1DST-2,%d/%02d:%02d:%02d,%d/03:00", day, at.tm_hour,
                      at.tm_min, at.tm_sec, otherDay);
    else
        std::snprintf(rule, sizeof rule, "STD-1DST-2,%d/02:00,%d/%02d:%02d:%02d", otherDay, day,
                      at.tm_hour, at.tm_min, at.tm_sec);
    return rule;
}

TEST_F(CleanerWalk, TheAgeGuardCountsRealMinutesAcrossADaylightSavingChange) {
    // In local time, twenty minutes before ten past a change to summer time lie in the hour that
    // never happened, and twenty minutes before ten to a change back happened twice: either way
    // the moment landed an hour late and a file written a second ago counted as old.
    Make({"fresh", "old"});
    struct stat st {};
    ASSERT_EQ(::stat((target + "/old").c_str(), &st), 0);
    // Late enough that the files' own status change lies outside the guard.
    const std::time_t now = st.st_ctim.tv_sec + 3600;
    settings.KeepNewerMinutes = 20;
    for (const bool toSummer : {true, false}) {
        SCOPED_TRACE(toSummer ? "after the change to summer time" : "before the change back");
        const std::time_t change = toSummer ? now - 600 : now + 600;
        Make({"fresh", "old"});
        const std::timespec fresh[2] = {{now - 1, 0}, {now - 1, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (target + "/fresh").c_str(), fresh, 0), 0);
        const std::timespec old[2] = {{now - 21 * 60, 0}, {now - 21 * 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (target + "/old").c_str(), old, 0), 0);
        {
            const test::ScopedEnv zone("TZ", ZoneChangingAt(change, toSummer));
            ::tzset();
            SetClockMomentForTesting({now, 0});
            Clean("");
        }
        ::tzset();
        EXPECT_EQ(Tree(target), (std::set<std::string>{"fresh"}));
    }
}

TEST_F(CleanerWalk, ALogThatCannotBeWrittenIsSaidOnceAndTheWalkGoesOn) {
    // Something other than a folder where the log folder belongs: every line fails alike.
    WriteWholeFile(folder / "ClearLog", "not a folder");
    Make({"a.txt", "b.txt", "sub/c.txt"});
    Clean("");
    EXPECT_TRUE(Tree(target).empty()) << "the walk went on";
    EXPECT_EQ(failures,
              std::vector<std::string>{Sjis("エラー|ログファイルに書き込めません（パスの途中に"
                                            "フォルダではないものがあります）。\n") +
                                       folder / "ClearLog"});
    EXPECT_EQ(ErrorLog(), Header()) << "the other log is written";

    // A disk that fills up while the walk writes its logs.
    fs::remove(folder / "ClearLog");
    const std::string small = folder / "small";
    fs::create_directory(small);
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "no private mount of a tmpfs here";
    settings.DataFolder = small + "/";
    for (int i = 0; i < 200; ++i)
        Make({"file-with-a-long-name-" + std::to_string(i) + ".txt"});
    failures.clear();
    Clean("");
    ::umount2(small.c_str(), MNT_DETACH);
    EXPECT_TRUE(Tree(target).empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], Sjis("エラー|ログファイルに書き込めません（ディスクの空き領域が不足して"
                                "います）。\n") +
                               small + "/ClearLog/item.log");
}

TEST_F(CleanerWalk, ThePreviewListsWhatTheRunThenDeletesAndNothingChanges) {
    const std::string outside = folder / "outside";
    fs::create_directories(outside);
    Make({"a.txt", "keep.txt", "sub/b.txt", "sub/c.keep", "deep/x/y.txt", "empty/", "z.dat"});
    fs::create_directory_symlink(outside, target + "/dirlink");
    fs::create_symlink(folder / "nowhere", target + "/dangling");
    fs::permissions(target + "/z.dat", fs::perms::owner_read);
    const std::set<std::string> before = Tree(target);

    PreviewCollector preview;
    PreviewItem(ItemToWalk("item", Cp932FromHostName(target), "keep"), settings, preview);
    std::set<std::string> goes;
    std::set<std::string> stays;
    for (const PreviewEntry& e : preview.TakeFound())
        (e.Goes ? goes : stays).insert(e.RelativePath + (e.IsFolder ? "/" : ""));
    EXPECT_EQ(Tree(target), before) << "the preview changes nothing";
    EXPECT_EQ(fs::status(target + "/z.dat").permissions(), fs::perms::owner_read);
    EXPECT_FALSE(fs::exists(folder / "ClearLog")) << "nor does it log";
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(stays, (std::set<std::string>{"keep.txt", "sub/", "sub/c.keep"}));
    const PreviewTotals totals = preview.Totals();
    EXPECT_EQ(totals.GoCount, goes.size());
    EXPECT_EQ(totals.StayBytes, 2u) << "two kept files of one byte each";

    Clean("keep");
    const std::set<std::string> after = Tree(target);
    std::set<std::string> gone;
    for (const std::string& path : before)
        if (!after.contains(path))
            gone.insert(path);
    EXPECT_EQ(gone, goes);
    EXPECT_EQ(after, stays);
}

TEST_F(CleanerWalk, ThePreviewSaysWhyEachEntryStays) {
    Make({"keep.txt", "sub/x.txt"});
    ClassSettingData s;
    s.NotDeleteSubFolder = 1;
    Use(s);
    PreviewCollector preview;
    PreviewItem(ItemToWalk("item", Cp932FromHostName(target), "zzz;keep"), settings, preview);
    std::map<std::string, PreviewReason> reasons;
    for (const PreviewEntry& e : preview.TakeFound()) {
        if (e.Goes)
            continue;
        reasons[e.RelativePath] = e.Reason;
        if (e.Reason == PreviewReason::Pattern) {
            EXPECT_EQ(e.Pattern, "keep") << "the pattern that matched is named";
        }
    }
    EXPECT_EQ(reasons,
              (std::map<std::string, PreviewReason>{{"keep.txt", PreviewReason::Pattern},
                                                    {"sub", PreviewReason::SubFolderOption}}));

    PreviewCollector refused;
    PreviewItem(ItemToWalk("item", "/proc/self", ""), settings, refused);
    const std::vector<PreviewEntry> found = refused.TakeFound();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Reason, PreviewReason::RefusedTarget);
    EXPECT_EQ(found[0].RelativePath, "/proc/self");
}

TEST_F(CleanerWalk, WithTheTrashOnFilesGoToTheHomeTrashAndTrashesAreNotEmptiedIntoIt) {
    const std::string data = UseTrash();
    const std::string trash = data + "/Trash";
    // Folders that are only named like trashes are a user's folders like any other.
    Make({"a.txt", "sub/b.txt", "keep.txt", ".Trash-2019/work/c.txt", "Trash/files/d.txt",
          "Trash/info/"});
    Clean("keep");
    EXPECT_EQ(Tree(target), (std::set<std::string>{"keep.txt"}));
    // A sub-folder of which nothing stays goes whole: one entry, one record, restored in one step.
    EXPECT_EQ(Tree(trash + "/files"),
              (std::set<std::string>{"a.txt", "sub/", "sub/b.txt", ".Trash-2019/",
                                     ".Trash-2019/work/", ".Trash-2019/work/c.txt", "Trash/",
                                     "Trash/files/", "Trash/files/d.txt", "Trash/info/"}));
    EXPECT_EQ(Tree(trash + "/info"),
              (std::set<std::string>{"a.txt.trashinfo", "sub.trashinfo", ".Trash-2019.trashinfo",
                                     "Trash.trashinfo"}));
    EXPECT_EQ(ReadWholeFile(trash + "/info/sub.trashinfo"),
              "[Trash Info]\nPath=" + PercentEncodedPath(target + "/sub") +
                  "\nDeletionDate=2011-08-12T09:05:30\n");
    EXPECT_NE(DeleteLog().find("\t[File] a.txt\r\n"), std::string::npos) << "logged as today";
    // Each file of a folder that went whole is logged, then the folder, as file by file.
    const std::string log = DeleteLog();
    EXPECT_LT(log.find("\t[File] b.txt\r\n"), log.find("\t[DIR] sub\r\n"));
    EXPECT_NE(log.find("\t[DIR] sub\r\n"), std::string::npos);
    EXPECT_EQ(ErrorLog(), Header());

    // The home trash met on the way is left alone: it may be the very one being filled.
    WriteWholeFile(data + "/e.txt", "e");
    target = data;
    Clean("");
    EXPECT_EQ(Tree(data + "/Trash/files").size(), 11u);
    EXPECT_TRUE(fs::exists(data + "/Trash/files/e.txt"));
    EXPECT_FALSE(fs::exists(data + "/e.txt"));

    // The trash itself as the target is emptied for real, its records with its files; its two
    // folders stay, as the trash window leaves them.
    target = trash;
    Clean("");
    EXPECT_EQ(Tree(trash), (std::set<std::string>{"files/", "info/"}));
    EXPECT_FALSE(fs::exists(trash + "/files/Trash")) << "not moved into itself";
}

TEST_F(CleanerWalk, EmptyingTheTrashFilesFolderTakesTheRecordsOfWhatWent) {
    const std::string data = UseTrash();
    const std::string trash = data + "/Trash";
    Make({"a.txt", "sub/b.txt", "sub/c.txt", "keep.txt"});
    Clean("zzz");
    ASSERT_EQ(Tree(trash + "/info").size(), 3u); // sub/ went whole
    WriteWholeFile(trash + "/info/lost.trashinfo", "a record whose file was lost before");

    // Emptied on purpose, with one entry kept by a pattern: its record stays with it.
    target = trash + "/files";
    Clean("keep");
    EXPECT_EQ(Tree(trash + "/files"), (std::set<std::string>{"keep.txt"}));
    EXPECT_EQ(Tree(trash + "/info"),
              (std::set<std::string>{"keep.txt.trashinfo", "lost.trashinfo"}));
}

TEST_F(CleanerWalk, AFileSwappedForAFolderAtTheMoveIntoTheTrashGoesBackWithEverythingInIt) {
    const std::string data = UseTrash();
    // The folder's files are kept by the pattern: the walk would never move them.
    Make({"a.txt", "swap/x.keep", "swap/y.keep"});
    bool swapped = false;
    hooks.BeforeMovingToTrash = [&](const std::string& name) {
        if (name != "a.txt" || std::exchange(swapped, true))
            return;
        ASSERT_EQ(::renameat2(AT_FDCWD, (target + "/a.txt").c_str(), AT_FDCWD,
                              (target + "/swap").c_str(), RENAME_EXCHANGE),
                  0);
    };
    Clean("keep");
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(fs::is_directory(target + "/a.txt")) << "the folder is back at its name";
    EXPECT_TRUE(fs::exists(target + "/a.txt/x.keep"));
    EXPECT_TRUE(fs::exists(target + "/a.txt/y.keep"));
    for (const auto& e : fs::recursive_directory_iterator(data + "/Trash/files"))
        EXPECT_FALSE(e.path().filename().string().ends_with(".keep")) << e.path();
    EXPECT_FALSE(fs::exists(data + "/Trash/info/a.txt.trashinfo")) << "no record of it stays";
    EXPECT_NE(ErrorLog().find("\t[File] a.txt\r\n"), std::string::npos);
}

TEST_F(CleanerWalk, WithTheTrashOnASubFolderGoesWholeOnlyWhenNothingInItStays) {
    const std::string data = UseTrash();
    const std::string trash = data + "/Trash";
    Make({"whole/a.txt", "whole/deep/b.txt", "mixed/c.txt", "mixed/keep.log", "mixed/inner/d.txt",
          "mixed/inner2/e.keep", "mixed/inner2/f.txt"});

    // The preview shows what goes whole as one line, with its entries and bytes.
    PreviewCollector preview;
    PreviewItem(ItemToWalk("item", Cp932FromHostName(target), "keep"), settings, preview);
    std::set<std::string> goes;
    for (const PreviewEntry& e : preview.TakeFound())
        if (e.Goes)
            goes.insert(e.RelativePath + (e.IsFolder ? "/ " + std::to_string(e.WholeEntries) + " " +
                                                           std::to_string(e.Size)
                                                     : ""));
    EXPECT_EQ(goes, (std::set<std::string>{"whole/ 4 2", "mixed/c.txt", "mixed/inner/ 2 1",
                                           "mixed/inner2/f.txt"}));
    EXPECT_EQ(preview.Totals().GoCount, 8u) << "each entry inside counted";

    Clean("keep");
    EXPECT_EQ(Tree(target), (std::set<std::string>{"mixed/", "mixed/keep.log", "mixed/inner2/",
                                                   "mixed/inner2/e.keep"}));
    // The largest folders that go whole, found by one look at the tree; the rest file by file.
    EXPECT_EQ(Tree(trash + "/info"), (std::set<std::string>{"whole.trashinfo", "c.txt.trashinfo",
                                                            "inner.trashinfo", "f.txt.trashinfo"}));
    EXPECT_TRUE(fs::exists(trash + "/files/whole/deep/b.txt"));
    EXPECT_TRUE(fs::exists(trash + "/files/inner/d.txt"));
    EXPECT_EQ(ReadWholeFile(trash + "/info/inner.trashinfo"),
              "[Trash Info]\nPath=" + PercentEncodedPath(target + "/mixed/inner") +
                  "\nDeletionDate=2011-08-12T09:05:30\n");
    EXPECT_EQ(ErrorLog(), Header());
}

TEST_F(CleanerWalk, AFolderThatChangesOnItsWayIntoTheTrashComesBackAndGoesFileByFile) {
    const std::string data = UseTrash();
    // Each a change between the look at the folder and its move: a file the pattern keeps
    // written into it, and one of its files exchanged for a folder of kept files.
    const std::vector<std::function<void()>> changes{
        [&] { WriteWholeFile(target + "/sub/new.keep", "n"); },
        [&] {
            fs::create_directories(folder / "other");
            WriteWholeFile(folder / "other/x.keep", "x");
            ASSERT_EQ(::renameat2(AT_FDCWD, (target + "/sub/a.txt").c_str(), AT_FDCWD,
                                  (folder / "other").c_str(), RENAME_EXCHANGE),
                      0);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        fs::remove_all(target);
        fs::remove_all(data);
        Make({"sub/a.txt", "sub/b.txt"});
        bool changed = false;
        hooks.BeforeMovingToTrash = [&](const std::string& name) {
            if (name == "sub" && !std::exchange(changed, true))
                changes[i]();
        };
        Clean("keep");
        ASSERT_TRUE(changed);
        for (const auto& e : fs::recursive_directory_iterator(data + "/Trash/files"))
            EXPECT_FALSE(e.path().filename().string().ends_with(".keep")) << e.path();
        EXPECT_FALSE(fs::exists(data + "/Trash/info/sub.trashinfo")) << "no record of it stays";
        EXPECT_TRUE(fs::exists(data + "/Trash/files/b.txt")) << "the rest went file by file";
    }
    EXPECT_EQ(Tree(target), (std::set<std::string>{"sub/", "sub/a.txt/", "sub/a.txt/x.keep"}));
}

TEST_F(CleanerWalk, AFileWrittenIntoAFolderTheCheckHasAlreadyListedSendsTheFolderBack) {
    const std::string data = UseTrash();
    // Each a change at the worst moment: when the check of the folder, moved whole into the
    // trash, lists its last folder, made through a folder listed before it, which its writer holds
    // open (a shell inside it) and so reaches wherever it was moved.
    using Folders = std::map<std::string, int>; // open folders by path below the target
    struct Case {
        const char* Name;
        // Makes the change through the folders, knowing which the check listed first; returns
        // what must stay at its place (besides "sub/").
        std::function<std::set<std::string>(const Folders&, const std::vector<std::string>&)>
            Change;
    };
    const auto write = [](int folderFd, const char* name) {
        const int fd = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "late", 4), 4);
        ::close(fd);
    };
    // "sub" is listed first; the folder listed second has been left behind by the time the
    // fourth is listed.
    const Case cases[] = {
        {"a kept file written into the moved folder itself",
         [&](const Folders& open, const std::vector<std::string>&) {
             write(open.at("sub"), "late.keep");
             return std::set<std::string>{"sub/late.keep"};
         }},
        {"a kept file written into a folder the check has finished",
         [&](const Folders& open, const std::vector<std::string>& listed) {
             write(open.at(listed[1]), "late.keep");
             return std::set<std::string>{listed[1] + "/", listed[1] + "/late.keep"};
         }},
        {"a file of a finished folder renamed to a kept name",
         [&](const Folders& open, const std::vector<std::string>& listed) {
             EXPECT_EQ(::renameat(open.at(listed[1]), "f.txt", open.at(listed[1]), "f.keep"), 0);
             return std::set<std::string>{listed[1] + "/", listed[1] + "/f.keep"};
         }},
        {"a file of a finished folder written to, too new by now",
         [&](const Folders& open, const std::vector<std::string>& listed) {
             write(open.at(listed[1]), "f.txt");
             const std::timespec now = NowMoment();
             const std::timespec written[2] = {now, now};
             EXPECT_EQ(::utimensat(open.at(listed[1]), "f.txt", written, 0), 0);
             return std::set<std::string>{listed[1] + "/", listed[1] + "/f.txt"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(target);
        fs::remove_all(data);
        Make({"sub/w.txt", "sub/a/f.txt", "sub/b/f.txt", "sub/c/f.txt"});
        // The age guard sees every file as old: the test's clock runs ten minutes ahead of them.
        struct stat made {};
        ASSERT_EQ(::stat((target + "/sub/w.txt").c_str(), &made), 0);
        settings.KeepNewerMinutes = 5;
        SetClockMomentForTesting({made.st_ctim.tv_sec + 600, 0});
        Folders open;
        for (const char* path : {"sub", "sub/a", "sub/b", "sub/c"})
            open[path] = ::open((target + "/" + path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::vector<std::string> listed;
        std::set<std::string> stays;
        hooks.AfterCheckListedFolder = [&](const std::string& path) {
            listed.push_back(path);
            if (listed.size() == 4)
                stays = c.Change(open, listed);
        };
        Clean("keep");
        for (const auto& [path, fd] : open)
            ::close(fd);
        ASSERT_EQ(listed.size(), 4u) << "the check listed every folder once";
        stays.insert("sub/");
        EXPECT_EQ(Tree(target), stays) << "the folder is back, and only the change stays";
        EXPECT_FALSE(fs::exists(data + "/Trash/info/sub.trashinfo"));
        for (const auto& e : fs::recursive_directory_iterator(data + "/Trash/files")) {
            EXPECT_FALSE(e.path().filename().string().ends_with(".keep")) << e.path();
            if (e.is_regular_file()) {
                EXPECT_EQ(ReadWholeFile(e.path()).find("late"), std::string::npos) << e.path();
            }
        }
        EXPECT_EQ(ErrorLog(), Header()) << "what stays is kept by the rules; nothing failed";
    }
}

TEST_F(CleanerWalk, PermissionIsGivenOnlyToAFileThatIsTheFoldersAlone) {
    const std::string outside = folder / "outside";
    fs::create_directory(outside);
    Make({"linked.keep", "alone.keep"});
    fs::create_hard_link(target + "/linked.keep", outside + "/linked.keep");
    for (const char* name : {"linked.keep", "alone.keep"})
        fs::permissions(target + "/" + name, fs::perms::owner_read);
    Clean("keep");
    EXPECT_EQ(fs::status(outside + "/linked.keep").permissions(), fs::perms::owner_read)
        << "a hard link shares its mode with a name outside the target";
    EXPECT_EQ(fs::status(target + "/alone.keep").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
} // namespace swh
