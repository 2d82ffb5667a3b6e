// SPDX-License-Identifier: MIT
#include "system/ExecutableFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;

// A copy of cat started under `path`; it waits on its standard input until the copy goes.
class RunningCopy {
public:
    explicit RunningCopy(const std::string& path) {
        fs::copy_file("/bin/cat", path);
        int input[2];
        if (::pipe(input) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        ::posix_spawn_file_actions_addclose(&actions, input[1]);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        char* envp[] = {nullptr};
        if (::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        input_ = input[1];
    }
    ~RunningCopy() {
        ::close(input_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    std::string ExeLink() const { return "/proc/" + std::to_string(pid_) + "/exe"; }
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

TEST(ExecutableFolder, AnExecutableReplacedWhileItRunsIsNamedByItsOwnPath) {
    // The kernel names a replaced executable ".../sorrelwickhaven (deleted)"; the start-at-login
    // entry written from that name would start nothing.
    test::TempFolder folder;
    const std::string path = folder / "sorrelwickhaven";
    RunningCopy running(path);
    ASSERT_TRUE(running.Started());
    EXPECT_EQ(ExecutablePathOfProcess(running.ExeLink()), path);

    // An upgrade puts the new program beside the old one and renames it over.
    fs::copy_file("/bin/cat", folder / "new");
    fs::rename(folder / "new", path);
    EXPECT_EQ(ExecutablePathOfProcess(running.ExeLink()), path);
    fs::remove(path);
    EXPECT_EQ(ExecutablePathOfProcess(running.ExeLink()), path);

    // A name that really ends so is the program's own name.
    const std::string marked = folder / "sorrelwickhaven (deleted)";
    RunningCopy markedCopy(marked);
    ASSERT_TRUE(markedCopy.Started());
    EXPECT_EQ(ExecutablePathOfProcess(markedCopy.ExeLink()), marked);
}

} // namespace
} // namespace swh
