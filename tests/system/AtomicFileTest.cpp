// SPDX-License-Identifier: MIT
#include "system/AtomicFile.h"

#include "support/TempFolder.h"
#include "system/FileOps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's umask, set through this stand-in, holds each new value a while before the caller
// goes on: a moment in which it was wider, and files made by another thread with it, lasts long
// enough to be seen every time instead of once in a thousand saves.
extern "C" mode_t umask(mode_t mask) noexcept {
    const auto old = static_cast<mode_t>(::syscall(SYS_umask, mask));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return old;
}

namespace swh {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions) {
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    ASSERT_TRUE(WriteFileAtomically(path, "one\r\n"));
    EXPECT_EQ(test::ReadWholeFile(path), "one\r\n");

    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "two\r\n"));
    EXPECT_EQ(test::ReadWholeFile(path), "two\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file may stay behind";
}

TEST(AtomicFile, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
    test::TempFolder folder;
    fs::create_directory(folder / "real");
    test::WriteWholeFile(folder / "real/list.lst", "old");
    fs::create_symlink("real/list.lst", folder / "link.lst");

    ASSERT_TRUE(WriteFileAtomically(folder / "link.lst", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.lst"));
    EXPECT_EQ(test::ReadWholeFile(folder / "real/list.lst"), "new");
}

TEST(AtomicFile, FailureLeavesTheOldFileWhole) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder folder;
    const std::string sub = folder / "locked";
    fs::create_directory(sub);
    test::WriteWholeFile(sub + "/setting.ini", "old");
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    EXPECT_FALSE(WriteFileAtomically(sub + "/setting.ini", "new"));
    EXPECT_EQ(test::ReadWholeFile(sub + "/setting.ini"), "old");
}

TEST(AtomicFile, AReadOnlyFileStaysAsItIs) {
    // Read-only for everyone, root included: the user made it so that it would not change.
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    test::WriteWholeFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// Runs `save` in a child process as the user `uid` of group `gid` (and no other group); true when
// the save succeeded there. Needs root.
bool SavesAs(uid_t uid, gid_t gid, const std::function<bool()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
                             ::setresuid(uid, uid, uid) == 0;
        ::_exit(dropped ? (save() ? 0 : 1) : 2);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    EXPECT_NE(WEXITSTATUS(status), 2) << "could not become the other user";
    return WEXITSTATUS(status) == 0;
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

constexpr uid_t OtherUser = 4242;
constexpr gid_t OtherUsersGroup = 4242;
constexpr gid_t AGroupOfNoOne = 4343;

TEST(AtomicFile, TheReplacementKeepsTheFilesGroupWhereTheUserMaySetIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give files away and act as another user here";
    test::TempFolder folder;
    const std::string path = folder / "list.lst";
    test::WriteWholeFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 0, AGroupOfNoOne), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new")) << "root may set any group";
    EXPECT_EQ(StatOf(path).st_gid, AGroupOfNoOne);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0664u);

    // A user outside the file's group saves it all the same, with the user's own group.
    ASSERT_EQ(::chown(folder.Path().c_str(), OtherUser, OtherUsersGroup), 0);
    ASSERT_EQ(::chown(path.c_str(), OtherUser, AGroupOfNoOne), 0);
    EXPECT_TRUE(SavesAs(OtherUser, OtherUsersGroup,
                        [&] { return static_cast<bool>(WriteFileAtomically(path, "mine")); }));
    EXPECT_EQ(test::ReadWholeFile(path), "mine");
    EXPECT_EQ(StatOf(path).st_uid, OtherUser);
    EXPECT_EQ(StatOf(path).st_gid, OtherUsersGroup);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AnotherUsersFileIsNeverReplaced) {
    // Replaced, it would stay theirs (and they could fill it with what this user then trusts),
    // or be taken from them.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user here";
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    test::WriteWholeFile(path, "theirs");
    ASSERT_EQ(::chown(path.c_str(), OtherUser, OtherUsersGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    for (const LinkAtPath links : {LinkAtPath::Follow, LinkAtPath::Replace}) {
        EXPECT_FALSE(WriteFileAtomically(path, "root's", links));
        EXPECT_EQ(test::ReadWholeFile(path), "theirs");
        EXPECT_EQ(StatOf(path).st_uid, OtherUser);
        EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    }
}

TEST(AtomicFile, FollowsALinkOnlyWhereTheKernelWouldLetTheUserFollowIt) {
    // In a sticky folder that everyone may write into, anyone can plant a link; root saving
    // through another user's link there would overwrite whatever it names.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's link here";
    struct Case {
        const char* Name;
        mode_t FolderMode;
        uid_t FolderOwner;
        uid_t LinkOwner;
        bool ThroughOwnLink; // the user's own link elsewhere leads to the one in the folder
        bool Followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky folder writable by all", 01777, 0, OtherUser, false,
         false},
        {"the same, reached through a link of the user's own", 01777, 0, OtherUser, true, false},
        {"the user's own link there", 01777, 0, 0, false, true},
        {"the folder owner's link there", 01777, OtherUser, OtherUser, false, true},
        {"another user's link in a folder writable by all but not sticky", 0777, 0, OtherUser,
         false, true},
        {"another user's link in a sticky folder others may not write", 01755, 0, OtherUser, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder folder;
        const std::string secret = folder / "root-only";
        test::WriteWholeFile(secret, "secret");
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        const std::string shared = folder / "shared";
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.FolderOwner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.FolderMode), 0);
        const std::string planted = shared + "/list.lst";
        ASSERT_EQ(::symlink(secret.c_str(), planted.c_str()), 0);
        ASSERT_EQ(::lchown(planted.c_str(), c.LinkOwner, c.LinkOwner), 0);
        std::string saved = planted;
        if (c.ThroughOwnLink) {
            saved = folder / "mine.lst";
            ASSERT_EQ(::symlink(planted.c_str(), saved.c_str()), 0);
        }

        EXPECT_EQ(static_cast<bool>(WriteFileAtomically(saved, "list")), c.Followed);
        EXPECT_EQ(test::ReadWholeFile(secret), c.Followed ? "list" : "secret");
        EXPECT_TRUE(fs::is_symlink(planted));
        EXPECT_EQ(EntriesIn(shared), 1u);
    }
}

TEST(AtomicFile, ReplacingTheNameItselfNeverWritesALinksTarget) {
    test::TempFolder folder;
    const std::string outside = folder / "outside.txt";
    test::WriteWholeFile(outside, "outside");
    fs::create_directory(folder / "autostart");
    const std::string entry = folder / "autostart/entry.desktop";
    for (const std::string& target : {outside, folder / "missing.txt"}) {
        SCOPED_TRACE(target);
        fs::remove(entry);
        fs::create_symlink(target, entry);
        ASSERT_TRUE(WriteFileAtomically(entry, "[Desktop Entry]\n", LinkAtPath::Replace));
        EXPECT_FALSE(fs::is_symlink(entry));
        EXPECT_EQ(test::ReadWholeFile(entry), "[Desktop Entry]\n");
        EXPECT_EQ(test::ReadWholeFile(outside), "outside");
        EXPECT_FALSE(fs::exists(folder / "missing.txt"));
    }
}

TEST(AtomicFile, ASaveBesideFilesMadeOnAnotherThreadLeavesTheirModesToTheUmask) {
    // The umask belongs to the whole process: a save that set it to 0 for a moment gave the logs
    // and folders that the cleaning thread made meanwhile every permission.
    test::TempFolder folder;
    const mode_t oldMask = ::umask(022);
    std::atomic<bool> saving{true};
    std::atomic<int> widest{0};
    std::thread logs([&] {
        // Files and folders that leave their modes to the umask, made as fast as can be.
        for (int n = 0; saving.load(std::memory_order_relaxed); ++n) {
            const std::string made = folder / ("made" + std::to_string(n % 256));
            struct stat st {};
            if (n % 2 == 0) {
                const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
                if (fd >= 0 && ::fstat(fd, &st) == 0)
                    widest.fetch_or(static_cast<int>(st.st_mode & 0777));
                if (fd >= 0)
                    ::close(fd);
                ::unlink(made.c_str());
            } else if (CreateFolder(made, 0777)) {
                if (::stat(made.c_str(), &st) == 0)
                    widest.fetch_or(static_cast<int>(st.st_mode & 0777));
                ::rmdir(made.c_str());
            }
        }
    });
    for (int n = 0; n < 50; ++n) {
        const std::string saved = folder / ("new" + std::to_string(n % 8) + ".ini");
        ::unlink(saved.c_str());
        ASSERT_TRUE(WriteFileAtomically(saved, "x"));
        struct stat st {};
        ASSERT_EQ(::stat(saved.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << "a new file takes the umask";
    }
    saving.store(false);
    logs.join();
    ::umask(oldMask);
    EXPECT_EQ(widest.load() & 022, 0) << "nothing was made wider than the umask allows";
}

TEST(AtomicFile, LeftoverTemporaryFilesOfASaveAreRemoved) {
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    for (const char* name : {"setting.ini", ".setting.ini.a1B2c3", ".setting.ini.a1B2",
                             ".list.lst.a1B2c3", ".setting.ini.a1B2c3d"})
        test::WriteWholeFile(folder / name, "x");
    fs::create_directory(folder / ".setting.ini.Folder");
    RemoveLeftoverTemporaryFiles(path);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"setting.ini", ".setting.ini.a1B2", ".list.lst.a1B2c3",
                                           ".setting.ini.a1B2c3d", ".setting.ini.Folder"}));
}

TEST(AtomicFile, RefusesToReplaceAFolder) {
    test::TempFolder folder;
    fs::create_directory(folder / "setting.ini");
    EXPECT_FALSE(WriteFileAtomically(folder / "setting.ini", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "setting.ini"));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    // A file size limit makes write() fail part way with EFBIG, as a full disk fails it with
    // ENOSPC, and works for root too.
    test::TempFolder folder;
    const std::string path = folder / "list.lst";
    test::WriteWholeFile(path, "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult written = WriteFileAtomically(path, std::string(5000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(written.Error(), EFBIG) << "the reason is told";
    EXPECT_EQ(written.FailedStep(), Step::Write);
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "the temporary file must be removed";
}

TEST(AtomicFile, AFolderSyncThatFailsAfterTheRenameFailsTheSave) {
    // The rename is in the folder's view, but not yet on disk: the save is not done.
    test::TempFolder folder;
    const std::string path = folder / "setting.ini";
    struct Case {
        FolderSync Sync;
        int Error; // what the save says
    };
    const Case cases[] = {
        {[](int) { return (errno = EIO), -1; }, EIO},
        {[](int) { return (errno = ENOSPC), -1; }, ENOSPC},
        {[](int) { return (errno = EROFS), -1; }, EROFS},
        {[](int) { return (errno = EINVAL), -1; }, 0}, // no sync of folders there at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        SetFolderSyncForTesting(c.Sync);
        const SaveResult saved = WriteFileAtomically(path, "new");
        SetFolderSyncForTesting(nullptr);
        EXPECT_EQ(saved.Error(), c.Error);
        if (c.Error != 0) {
            EXPECT_EQ(saved.FailedStep(), Step::SyncFolder);
        }
        EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file stays behind";
    }
}

} // namespace
} // namespace swh
