// SPDX-License-Identifier: MIT
#include "desktop/Trash.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// This is the text that DeletionDate is expected to hold for the fields that DeletionTime encodes.
// The two must agree, or every Record comparison fails.
constexpr const char* Stamp = "2024-03-05T07:08:09";

TDateTime DeletionTime() {
    return EncodeDateTime(CivilDateTime{2024, 3, 5, 7, 8, 9});
}

// Builds the expected .trashinfo text: the header line, then Path and DeletionDate, each line
// ending in a newline.
std::string Record(const std::string& path) {
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + Stamp + "\n";
}

// Uses lstat, not stat, so that a link reports its own mode rather than its target's.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A home trash of the test's own, on the temporary folder's file system.
class TrashTest : public ::testing::Test {
protected:
    std::string Target(const std::string& name, const std::string& content = "data") {
        fs::create_directories(folder / "target");
        WriteWholeFile(folder / "target/" + name, content);
        return folder / "target/" + name;
    }
    // Each call uses a fresh TrashPlacement. It passes the entry both by name within an open
    // Directory and by its full path, the form that goes into the record.
    TrashResult MoveOut(const std::string& name) {
        const Directory target = Directory::Open(folder / "target");
        TrashPlacement placement;
        return placement.Move(target, name, folder / "target/" + name, DeletionTime());
    }
    // The home trash lies below folder/data because dataHome points XDG_DATA_HOME there.
    std::string HomeTrash() const { return folder / "data/Trash"; }

    test::TempFolder folder;
    // Declared after folder because members are built in declaration order, so folder's path
    // already exists when this one is made.
    test::ScopedEnv dataHome{"XDG_DATA_HOME", folder / "data"};
};

// The space, the "%" and the "ü" show that the name stays raw in files/. In the record's Path they
// become %20, %25 and the two UTF-8 bytes %C3%BC.
TEST_F(TrashTest, HomeTrashIsMadeForItsOwnerAndTakesTheFileWithItsRecord) {
    const std::string name = "a b%ü.txt";
    Target(name, "content");
    const TrashResult result = MoveOut(name);
    ASSERT_EQ(result.Outcome, TrashOutcome::Moved) << result.Why.Error();
    EXPECT_EQ(result.TrashFolder, HomeTrash());
    EXPECT_EQ(result.TrashName, name);
    EXPECT_FALSE(fs::exists(folder / "target/" + name));
    EXPECT_EQ(ReadWholeFile(HomeTrash() + "/files/" + name), "content");
    EXPECT_EQ(ReadWholeFile(HomeTrash() + "/info/" + name + ".trashinfo"),
              Record(PercentEncodedPath(folder / "target/") + "a%20b%25%C3%BC.txt"));
    // The empty part checks the trash folder itself as well as files/ and info/.
    for (const std::string part : {"", "/files", "/info"})
        EXPECT_EQ(ModeOf(HomeTrash() + part), 0700u) << part;
}

TEST_F(TrashTest, TakenNamesGetTheNextFreeOneAndNothingInTheTrashIsReplaced) {
    fs::create_directories(HomeTrash() + "/files");
    fs::create_directories(HomeTrash() + "/info");
    // A record without its file, a file without its record (left by a crash), a long run of
    // earlier cleanings of the same name with one gap in it.
    WriteWholeFile(HomeTrash() + "/info/a.txt.trashinfo", "old record");
    // A file alone, with no record, still makes its name taken.
    WriteWholeFile(HomeTrash() + "/files/b.txt", "orphan");
    WriteWholeFile(HomeTrash() + "/info/c.trashinfo", "c");
    // The records c and c.2 to c.40 exist, with c.5 missing, so the first "c" lands in the gap at
    // c.5. The second "c" then finds c.5 taken and goes on to c.41. The rows depend on this order.
    for (int n = 2; n <= 40; ++n)
        if (n != 5)
            WriteWholeFile(HomeTrash() + "/info/c." + std::to_string(n) + ".trashinfo", "c");

    struct Case {
        const char* Name;
        const char* Expected;
    };
    for (const Case c : {Case{"a.txt", "a.txt.2"}, Case{"b.txt", "b.txt.2"}, Case{"c", "c.5"},
                         Case{"c", "c.41"}}) {
        SCOPED_TRACE(c.Name);
        // Each file's content is its expected trash name, so reading files/<expected> proves that
        // the right file landed under that name.
        Target(c.Name, c.Expected);
        const TrashResult result = MoveOut(c.Name);
        ASSERT_EQ(result.Outcome, TrashOutcome::Moved) << result.Why.Error();
        EXPECT_EQ(result.TrashName, c.Expected);
        EXPECT_EQ(ReadWholeFile(HomeTrash() + "/files/" + c.Expected), c.Expected);
        EXPECT_TRUE(fs::exists(HomeTrash() + "/info/" + c.Expected + ".trashinfo"));
    }
    // Entries already in the trash keep their content. Under the taken name b.txt no record is
    // left behind.
    EXPECT_EQ(ReadWholeFile(HomeTrash() + "/info/a.txt.trashinfo"), "old record");
    EXPECT_EQ(ReadWholeFile(HomeTrash() + "/files/b.txt"), "orphan");
    EXPECT_FALSE(fs::exists(HomeTrash() + "/info/b.txt.trashinfo"))
        << "the record claimed for the orphan's name is taken back";
}

// 1 + 83 × 3 = 250 bytes, and adding the 10 bytes of ".trashinfo" gives 260, over NAME_MAX.
// Keeping 82 characters would give 1 + 246 + 10 = 257, which is still over. With 81 characters it
// is 244 + 10 = 254, so the cut falls on a character boundary, not within a three-byte sequence.
TEST_F(TrashTest, NameTooLongForItsRecordIsShortenedAtACharacterAndKeptWholeInThePath) {
    // 250 bytes: "x" then 83 three-byte characters; with ".trashinfo" the record's name would
    // pass the file system's limit.
    std::string name = "x";
    for (int i = 0; i < 83; ++i)
        name += "あ";
    ASSERT_EQ(name.size(), 250u);
    Target(name);
    const TrashResult result = MoveOut(name);
    ASSERT_EQ(result.Outcome, TrashOutcome::Moved) << result.Why.Error();
    // The 10 is the length of ".trashinfo".
    EXPECT_LE(result.TrashName.size() + 10, static_cast<std::size_t>(NAME_MAX));
    EXPECT_EQ(result.TrashName, name.substr(0, 1 + 81 * 3));
    // The Path line still ends in the whole encoded name, not the shortened one.
    EXPECT_NE(ReadWholeFile(HomeTrash() + "/info/" + result.TrashName + ".trashinfo")
                  .find(PercentEncodedPath(name) + "\n"),
              std::string::npos);
}

// The link itself moves, with its text unchanged, and the file it points to stays where it was
// with its content.
TEST_F(TrashTest, LinkIsMovedAsALinkAndItsTargetStays) {
    WriteWholeFile(folder / "precious", "keep me");
    fs::create_directories(folder / "target");
    fs::create_symlink(folder / "precious", folder / "target/link");
    ASSERT_EQ(MoveOut("link").Outcome, TrashOutcome::Moved);
    EXPECT_TRUE(fs::is_symlink(HomeTrash() + "/files/link"));
    EXPECT_EQ(fs::read_symlink(HomeTrash() + "/files/link"), folder / "precious");
    EXPECT_EQ(ReadWholeFile(folder / "precious"), "keep me");
}

TEST_F(TrashTest, FailedMoveLeavesNoRecordAndAnUnusableHomeTrashMovesNothing) {
    // The entry vanished between the listing and the move.
    fs::create_directories(folder / "target");
    // The entry was never made. Why carries the errno of the failed move, and Outcome is NotMoved
    // rather than NoTrash, because the trash itself was usable.
    const TrashResult gone = MoveOut("gone");
    EXPECT_EQ(gone.Outcome, TrashOutcome::NotMoved);
    EXPECT_EQ(gone.Why.Error(), ENOENT);

    // A home trash that is a file, or whose files/ is a link, takes nothing.
    Target("a.txt");
    fs::create_directories(folder / "data");
    // Making the home trash a regular file leaves no trash to use.
    WriteWholeFile(HomeTrash(), "not a folder");
    EXPECT_EQ(MoveOut("a.txt").Outcome, TrashOutcome::NoTrash);
    fs::remove(HomeTrash());
    fs::create_directories(HomeTrash() + "/info");
    fs::create_directories(folder / "elsewhere");
    // files/ is made a link to elsewhere. The empty elsewhere and the empty info/ below show that
    // nothing went through the link and that no record was written before the check.
    fs::create_directory_symlink(folder / "elsewhere", HomeTrash() + "/files");
    EXPECT_EQ(MoveOut("a.txt").Outcome, TrashOutcome::NoTrash);
    EXPECT_TRUE(fs::exists(folder / "target/a.txt"));
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    EXPECT_TRUE(fs::is_empty(HomeTrash() + "/info"));
}

// Each case spoils one part of an otherwise sound home trash, and every case must end in NoTrash
// with the target still in place. Changing a folder's owner needs root, so that case is flagged.
TEST_F(TrashTest, PartsOfTheHomeTrashThatOthersCouldReachTakeNothing) {
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Spoil; // given the trash's path
        bool NeedsRoot;
    };
    const Case cases[] = {
        {"files/ writable by all",
         [](const std::string& t) { ::chmod((t + "/files").c_str(), 0777); }, false},
        {"info/ writable by the group",
         [](const std::string& t) { ::chmod((t + "/info").c_str(), 0770); }, false},
        {"info/ a link",
         [&](const std::string& t) {
             // elsewhere is made afresh before Spoil runs, so the link has a real folder to point
             // at.
             fs::remove(t + "/info");
             fs::create_directory_symlink(folder / "elsewhere", t + "/info");
         },
         false},
        {"files/ another user's",
         [](const std::string& t) { ASSERT_EQ(::chown((t + "/files").c_str(), 65534, 65534), 0); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsRoot && ::geteuid() != 0)
            continue;
        // Each case rebuilds the trash from scratch. The chmod to 0700 is needed because
        // create_directories leaves the mode to the umask.
        fs::remove_all(HomeTrash());
        fs::remove_all(folder / "elsewhere");
        fs::create_directories(folder / "elsewhere");
        for (const char* part : {"/files", "/info"}) {
            fs::create_directories(HomeTrash() + part);
            ::chmod((HomeTrash() + part).c_str(), 0700);
        }
        c.Spoil(HomeTrash());
        Target("a.txt");
        EXPECT_EQ(MoveOut("a.txt").Outcome, TrashOutcome::NoTrash);
        EXPECT_TRUE(fs::exists(folder / "target/a.txt"));
        EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    }
}

// Unreserved letters, digits, "-", "_", ".", "~" and "/" stay as they are. Every other byte
// becomes "%" and two upper-case hex digits, including each byte of a multi-byte character.
TEST(TrashPath, OnlyUnreservedBytesAndSlashesStayAsTheyAre) {
    EXPECT_EQ(PercentEncodedPath("/a-Z_0.~/b c"), "/a-Z_0.~/b%20c");
    EXPECT_EQ(PercentEncodedPath("/%+?#=\n\x7f"), "/%25%2B%3F%23%3D%0A%7F");
    EXPECT_EQ(PercentEncodedPath("/\xe3\x81\x82"), "/%E3%81%82");
}

// A second file system: a tmpfs mounted in a mount namespace of this test process's own, so
// nothing of it is seen outside and it goes with the process.
class TopTrashTest : public TrashTest {
protected:
    // unshare gives the process its own mount namespace. Remounting "/" recursively private keeps
    // the tmpfs from propagating outward. Any failure, such as lacking the privilege, skips the
    // test instead of failing it.
    void SetUp() override {
        top = folder / "mnt";
        fs::create_directories(top);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", top.c_str(), "tmpfs", 0, "mode=0755") != 0)
            GTEST_SKIP() << "no private mount of a tmpfs here: " << std::strerror(errno);
        // Set only after every mount step has worked, so TearDown unmounts only what this test
        // mounted.
        mounted = true;
        fs::create_directories(top + "/sub");
        WriteWholeFile(top + "/sub/a.txt", "on tmpfs");
    }
    void TearDown() override {
        // MNT_DETACH detaches the mount even while something below it is still in use.
        if (mounted)
            ::umount2(top.c_str(), MNT_DETACH);
    }
    // The administrator is whoever runs the test, who made the shared .Trash, unless told.
    TrashResult MoveFromTop(const std::string& name = "a.txt",
                            std::optional<uid_t> administrator = std::nullopt) {
        const Directory sub = Directory::Open(top + "/sub");
        TrashPlacement placement;
        // By default the test's own uid counts as the administrator, so a shared .Trash that the
        // test made passes the owner check. A case can name another uid to fail that check.
        placement.AdministratorUidForTesting = administrator.value_or(::geteuid());
        return placement.Move(sub, name, top + "/sub/" + name, DeletionTime());
    }
    std::string Uid() const { return std::to_string(::geteuid()); }

    std::string top;
    bool mounted = false;
};

// Only a sticky shared .Trash made by the administrator gets .Trash/<uid>. One made by another
// user, one without the sticky bit, or a link to a sticky folder all fall back to .Trash-<uid>.
TEST_F(TopTrashTest, FileGoesToTheTrashAtTheTopOfItsOwnFileSystem) {
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Prepare;
        std::string Trash;                                 // below the top
        std::optional<uid_t> Administrator = std::nullopt; // else whoever runs the test
    };
    const auto sharedSticky = [](const std::string& t) {
        fs::create_directory(t + "/.Trash");
        ::chmod((t + "/.Trash").c_str(), 01777);
    };
    const Case cases[] = {
        {"no shared folder", [](const std::string&) {}, ".Trash-" + Uid()},
        {"shared folder with the sticky bit", sharedSticky, ".Trash/" + Uid()},
        // Its owner could move our trash in it aside, and our files with it.
        {"shared folder that a user made, not the administrator", sharedSticky, ".Trash-" + Uid(),
         ::geteuid() + 1},
        {"shared folder without the sticky bit",
         [](const std::string& t) {
             fs::create_directory(t + "/.Trash");
             ::chmod((t + "/.Trash").c_str(), 0777);
         },
         ".Trash-" + Uid()},
        {"shared folder is a link to a sticky folder",
         [](const std::string& t) {
             fs::create_directory(t + "/sticky");
             ::chmod((t + "/sticky").c_str(), 01777);
             fs::create_directory_symlink(t + "/sticky", t + "/.Trash");
         },
         ".Trash-" + Uid()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case moved a.txt and may have made any of these names, so each case starts
        // clean.
        for (const std::string& name :
             {std::string(".Trash"), ".Trash-" + Uid(), std::string("sticky")})
            fs::remove_all(top + "/" + name);
        WriteWholeFile(top + "/sub/a.txt", "on tmpfs");
        c.Prepare(top);

        const TrashResult result = MoveFromTop("a.txt", c.Administrator);
        ASSERT_EQ(result.Outcome, TrashOutcome::Moved) << result.Why.Error();
        EXPECT_EQ(result.TrashFolder, top + "/" + c.Trash);
        EXPECT_EQ(ReadWholeFile(top + "/" + c.Trash + "/files/a.txt"), "on tmpfs");
        // On a top trash the Path is relative to the top of the file system, here "sub/a.txt".
        EXPECT_EQ(ReadWholeFile(top + "/" + c.Trash + "/info/a.txt.trashinfo"), Record("sub/a.txt"))
            << "the path is relative to the top";
        EXPECT_EQ(ModeOf(top + "/" + c.Trash), 0700u);
        EXPECT_FALSE(fs::exists(top + "/sticky/" + Uid())) << "a link is never followed";
        // .Trash/<uid> should exist only in the row that uses it.
        EXPECT_EQ(fs::exists(top + "/.Trash/" + Uid()), c.Trash == ".Trash/" + Uid())
            << "a shared folder passed over holds nothing of ours";
        EXPECT_FALSE(fs::exists(HomeTrash())) << "the home trash is on another file system";
    }
}

// A .Trash-<uid> that is a link, or that another user owns, is refused. Its contents and the
// source file are left untouched.
TEST_F(TopTrashTest, NoUsableTrashOnTheFileSystemKeepsTheFile) {
    // The user's own trash folder there is a link, or belongs to someone else.
    fs::create_directory(top + "/other");
    fs::create_directory_symlink(top + "/other", top + "/.Trash-" + Uid());
    EXPECT_EQ(MoveFromTop().Outcome, TrashOutcome::NoTrash);
    EXPECT_TRUE(fs::is_empty(top + "/other"));
    fs::remove(top + "/.Trash-" + Uid());
    fs::create_directory(top + "/.Trash-" + Uid());
    ASSERT_EQ(::chown((top + "/.Trash-" + Uid()).c_str(), ::geteuid() + 1, ::getegid()), 0);
    EXPECT_EQ(MoveFromTop().Outcome, TrashOutcome::NoTrash);
    EXPECT_EQ(ReadWholeFile(top + "/sub/a.txt"), "on tmpfs");
    EXPECT_TRUE(fs::is_empty(top + "/.Trash-" + Uid()));
}

// Runs as Nobody against a tmpfs whose top is mode 0755 and owned by root, so .Trash-65534 cannot
// be made there. The result names the trash it tried, together with EACCES.
TEST_F(TopTrashTest, TopThatTheUserCannotWriteKeepsTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // A user's folder on a drive whose top only root may write, as on a shared disk.
    constexpr uid_t Nobody = 65534;
    ASSERT_EQ(::chown((top + "/sub").c_str(), Nobody, Nobody), 0);
    // Opens the test's folder so that Nobody can pass through it to the mount below.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    TrashResult result;
    {
        // The group is dropped before the user, because once the effective uid is no longer 0 the
        // process could not change its effective gid.
        ASSERT_EQ(::setegid(Nobody), 0);
        ASSERT_EQ(::seteuid(Nobody), 0);
        result = MoveFromTop();
        const int back = ::seteuid(0) | ::setegid(0);
        ASSERT_EQ(back, 0);
    }
    EXPECT_EQ(result.Outcome, TrashOutcome::NoTrash);
    EXPECT_EQ(result.Why.Error(), EACCES);
    EXPECT_EQ(result.TrashFolder, top + "/.Trash-65534");
    EXPECT_TRUE(fs::exists(top + "/sub/a.txt"));
    EXPECT_FALSE(fs::exists(top + "/.Trash-65534"));
}

// A bind mount of folder/source lies on the same file system as the home trash, but it is another
// mount. The trash is made at the bind mount's top, and reading it through source shows that it
// landed on the underlying file system.
TEST_F(TopTrashTest, SecondMountOfTheHomeTrashFileSystemUsesTheTopOfItsOwnMount) {
    // The same file system as the home trash, mounted a second time: a rename cannot cross from
    // one mount to the other, so the top of the entry's mount takes it.
    const std::string bound = folder / "bound";
    fs::create_directories(folder / "source/sub");
    fs::create_directories(bound);
    WriteWholeFile(folder / "source/sub/b.txt", "bound");
    ASSERT_EQ(::mount((folder / "source").c_str(), bound.c_str(), nullptr, MS_BIND, nullptr), 0);
    TrashResult result;
    {
        // The inner scope ends the Directory and the placement before the bind mount is detached.
        const Directory sub = Directory::Open(bound + "/sub");
        TrashPlacement placement;
        result = placement.Move(sub, "b.txt", bound + "/sub/b.txt", DeletionTime());
    }
    ::umount2(bound.c_str(), MNT_DETACH);
    ASSERT_EQ(result.Outcome, TrashOutcome::Moved) << result.Why.Error();
    EXPECT_EQ(result.TrashFolder, bound + "/.Trash-" + Uid());
    EXPECT_EQ(ReadWholeFile(folder / "source/.Trash-" + Uid() + "/files/b.txt"), "bound");
    EXPECT_EQ(ReadWholeFile(folder / "source/.Trash-" + Uid() + "/info/b.txt.trashinfo"),
              Record("sub/b.txt"));
    EXPECT_TRUE(fs::is_empty(HomeTrash() + "/info")) << "no record left in the home trash";
}

// What counts as a trash, with and without a file system's top among the folders: the top
// trashes are looked for below the tmpfs of TopTrashTest; without a private mount only the home
// trash and the names that do not count are tried.
struct TrashPlaceCase {
    // Relative to the root that ExpectTrashPlaces is given.
    const char* Path; // below the given root
    bool Inside;      // LiesInsideTrash
    bool Itself;      // IsTrashFolder, the folder met by its name in its parent as a walk meets it
};

// For each path, this makes the folder and checks LiesInsideTrash on the folder opened by its
// path. It then checks IsTrashFolder on the same folder, opened by name from its parent.
void ExpectTrashPlaces(const std::string& root, std::initializer_list<TrashPlaceCase> cases) {
    for (const TrashPlaceCase& c : cases) {
        SCOPED_TRACE(c.Path);
        fs::create_directories(root + "/" + c.Path);
        EXPECT_EQ(LiesInsideTrash(Directory::Open(root + "/" + c.Path)), c.Inside);
        const fs::path path = fs::path(root + "/" + c.Path);
        const Directory parent = Directory::Open(path.parent_path());
        const std::string name = path.filename();
        EXPECT_EQ(IsTrashFolder(parent.OpenChild(name), name), c.Itself);
    }
}

// Through link-to-trash, files still lies inside the home trash, because it is found by identity.
// Folders that merely carry a trash's name count as nothing, and a folder that cannot be opened
// does not lie inside a trash.
TEST_F(TrashTest, ATrashIsTheHomeTrashByIdentityNotAFolderThatIsNamedLikeOne) {
    fs::create_directories(HomeTrash() + "/files/sub");
    fs::create_directory_symlink(HomeTrash(), folder / "link-to-trash");
    ExpectTrashPlaces(folder.Path(), {
                                         {"data/Trash", true, true},
                                         {"data/Trash/files/sub", true, false},
                                         {"link-to-trash/files", true, false},
                                         {"data", false, false},
                                         // A user's own folders that only bear a trash's name.
                                         {"Projects/.Trash-2019/work", false, false},
                                         {"Projects/.Trash-2019", false, false},
                                         {"Projects/.Trash", false, false},
                                         {"Projects/Trash/files", false, false},
                                         {"Projects/Trash", false, false},
                                     });
    EXPECT_FALSE(LiesInsideTrash(Directory::Open(folder / "missing")));
    // The home trash before it has its parts yet is still the home trash.
    fs::remove_all(HomeTrash() + "/files");
    // Trash is still recognized after its files/ part has been removed.
    const Directory data = Directory::Open(folder / "data");
    EXPECT_TRUE(IsTrashFolder(data.OpenChild("Trash"), "Trash"));
}

// At the top, .Trash-1000 and .Trash count, along with anything below them. The same names under
// sub do not, and neither does .Trash-old.
TEST_F(TopTrashTest, ATopTrashIsKnownOnlyAtTheTopOfItsFileSystem) {
    ExpectTrashPlaces(top, {
                               {".Trash-1000", true, true},
                               {".Trash-1000/files", true, false},
                               {".Trash", true, true},
                               {".Trash/1000/files/x", true, false},
                               {"sub/.Trash-1000", false, false},
                               {"sub/.Trash/1000/files", false, false},
                               {".Trash-old", false, false},
                           });
}

// TrashRecordsOf returns the opened info/ folder beside a recognized trash's files/ folder. For a
// trash below the top, for an info/ given in place of files/, and for a plain folder, it returns
// an unopened Directory. Matching inode numbers show that the right folder was opened.
TEST_F(TopTrashTest, TheRecordsOfATrashAreThoseBesideItsFilesFolder) {
    for (const char* path : {".Trash-1000/files", ".Trash-1000/info", ".Trash/7/files",
                             ".Trash/7/info", "sub/.Trash-1000/files", "sub/.Trash-1000/info"})
        fs::create_directories(top + "/" + path);
    fs::create_directories(HomeTrash() + "/files");
    fs::create_directories(HomeTrash() + "/info");
    struct Case {
        std::string Files;
        std::string Info; // empty: no records
    };
    const Case cases[] = {
        {HomeTrash() + "/files", HomeTrash() + "/info"},
        {top + "/.Trash-1000/files", top + "/.Trash-1000/info"},
        {top + "/.Trash/7/files", top + "/.Trash/7/info"},
        {top + "/sub/.Trash-1000/files", ""},
        {HomeTrash() + "/info", ""},
        {top + "/sub", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Files);
        const Directory records = TrashRecordsOf(Directory::Open(c.Files));
        ASSERT_EQ(records.IsOpen(), !c.Info.empty());
        if (!records.IsOpen())
            continue;
        struct stat got {
        }, want{};
        ASSERT_EQ(::fstat(records.Descriptor(), &got), 0);
        ASSERT_EQ(::stat(c.Info.c_str(), &want), 0);
        EXPECT_EQ(got.st_ino, want.st_ino);
    }
}

} // namespace
} // namespace swh
