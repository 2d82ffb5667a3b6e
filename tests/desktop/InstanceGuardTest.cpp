// SPDX-License-Identifier: MIT
#include "desktop/InstanceGuard.h"
#include "desktop/UserTargetLocks.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

// Points the guard's lock file into a folder of the test's own.
class InstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
    test::TempFolder folder;
};

TEST_F(InstanceGuardTest, SecondGuardSeesTheFirstUntilItIsReleased) {
    EXPECT_EQ(InstanceGuard::LockFilePath(), folder / "ID#SWH3#EXE.lock");
    auto first = std::make_unique<InstanceGuard>();
    EXPECT_EQ(first->GetState(), InstanceGuard::State::Acquired);
    {
        InstanceGuard second;
        EXPECT_EQ(second.GetState(), InstanceGuard::State::AlreadyRunning);
    }
    first.reset();
    InstanceGuard third;
    EXPECT_EQ(third.GetState(), InstanceGuard::State::Acquired);
}

// Two processes cleaning one folder would race for its files: a target's lock is held by one at a
// time, kept in a folder of the user's alone below the runtime folder, and another folder's lock is
// another lock.
TEST_F(InstanceGuardTest, ATargetFolderIsLockedByOneCleaningAtATime) {
    const UserTargetLocks locks;
    FileLock first = locks.Lock(7, 42);
    ASSERT_EQ(first.GetState(), FileLock::State::Held);
    EXPECT_EQ(locks.Lock(7, 42).GetState(), FileLock::State::Busy);
    EXPECT_EQ(locks.Lock(7, 43).GetState(), FileLock::State::Held);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "sorrelwickhaven").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    first = FileLock();
    EXPECT_EQ(locks.Lock(7, 42).GetState(), FileLock::State::Held);
}

// Without a runtime folder of the user's alone, the lock lies under the home folder, in a folder of
// the user's own.
class InstanceGuardWithoutRuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_STATE_HOME");
        const char* home = std::getenv("HOME");
        savedHome = home != nullptr ? home : "";
        ::setenv("HOME", folder.Path().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("HOME", savedHome.c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    std::string LockFolder() const { return folder / ".local/state/sorrelwickhaven"; }
    std::string LockFile() const {
        const std::string path = InstanceGuard::LockFilePath();
        return path.substr(path.rfind('/') + 1);
    }

    test::TempFolder folder;
    std::string savedHome;
};

TEST_F(InstanceGuardWithoutRuntimeFolder, LocksInAFolderOnlyTheUserCanWrite) {
    ASSERT_EQ(InstanceGuard::LockFilePath().rfind(LockFolder() + "/ID#SWH3#EXE-", 0), 0u);
    auto first = std::make_unique<InstanceGuard>();
    EXPECT_EQ(first->GetState(), InstanceGuard::State::Acquired);
    struct stat st {};
    ASSERT_EQ(::stat(LockFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    InstanceGuard second;
    EXPECT_EQ(second.GetState(), InstanceGuard::State::AlreadyRunning);
}

TEST_F(InstanceGuardWithoutRuntimeFolder, AFolderOthersCouldWriteIntoIsNotUsed) {
    struct Case {
        const char* Name;
        std::function<void()> Make;
    };
    const Case cases[] = {
        {"group-writable", [&] { ::chmod(LockFolder().c_str(), 0770); }},
        {"writable by all", [&] { ::chmod(LockFolder().c_str(), 0707); }},
        {"a link to a folder of the user's own",
         [&] {
             ::mkdir((folder / "elsewhere").c_str(), 0700);
             ::rmdir(LockFolder().c_str());
             ::symlink((folder / "elsewhere").c_str(), LockFolder().c_str());
         }},
        // Giving the folder away needs root; without it the case cannot be made.
        {"owned by another user", [&] { ASSERT_EQ(::chown(LockFolder().c_str(), 65534, 0), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (std::string(c.Name) == "owned by another user" && ::geteuid() != 0)
            continue;
        std::filesystem::remove_all(folder / ".local");
        std::filesystem::create_directories(LockFolder());
        ::chmod(LockFolder().c_str(), 0700);
        c.Make();
        InstanceGuard guard;
        EXPECT_EQ(guard.GetState(), InstanceGuard::State::Unguarded);
        EXPECT_FALSE(std::filesystem::exists(LockFolder() + "/" + LockFile()));
    }
}

TEST_F(InstanceGuardWithoutRuntimeFolder, ARuntimeFolderNotTheUsersAloneIsPassedOver) {
    // Another user holding the lock file's name in a shared folder would keep the program from
    // ever starting.
    const std::string runtime = folder / "runtime";
    struct Case {
        const char* Name;
        std::function<void()> Make;
    };
    const Case cases[] = {
        {"missing", [] {}},
        {"shared with everyone (1777)", [&] { ::mkdir(runtime.c_str(), 01777); }},
        {"open to the group", [&] { ::mkdir(runtime.c_str(), 0750); }},
        {"a file", [&] { test::WriteWholeFile(runtime, ""); }},
        // Giving the folder away needs root; without it the case cannot be made.
        {"owned by another user",
         [&] {
             ::mkdir(runtime.c_str(), 0700);
             ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
         }},
    };
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (std::string(c.Name) == "owned by another user" && ::geteuid() != 0)
            continue;
        std::filesystem::remove_all(runtime);
        const mode_t mask = ::umask(0);
        c.Make();
        ::umask(mask);
        // Someone else holds the lock file there; it must not matter.
        int taken = -1;
        if (std::filesystem::is_directory(runtime)) {
            taken =
                ::open((runtime + "/ID#SWH3#EXE.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            ASSERT_GE(taken, 0);
            ASSERT_EQ(::flock(taken, LOCK_EX | LOCK_NB), 0);
        }
        EXPECT_EQ(InstanceGuard::LockFilePath().rfind(LockFolder() + "/ID#SWH3#EXE-", 0), 0u);
        {
            InstanceGuard guard;
            EXPECT_EQ(guard.GetState(), InstanceGuard::State::Acquired);
        }
        if (taken >= 0)
            ::close(taken);
    }
    std::filesystem::remove_all(runtime);
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    EXPECT_EQ(InstanceGuard::LockFilePath(), runtime + "/ID#SWH3#EXE.lock")
        << "the user's own 0700 folder is used";
}

} // namespace
} // namespace swh
