// SPDX-License-Identifier: MIT
#include "system/FolderStatus.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace swh {
namespace {

namespace fs = std::filesystem;

TEST(FolderProtection, RootHomeAndPseudoFileSystemsByIdentity) {
    test::TempFolder folder;
    const std::string home = folder / "home";
    fs::create_directories(home);
    fs::create_directories(folder / "plain");
    fs::create_directory_symlink("/", folder / "rootlink");
    fs::create_directory_symlink(home, folder / "homelink");
    const test::ScopedEnv homeVariable("HOME", home);
    const struct passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);

    struct Case {
        std::string Path;
        FolderProtection Expected;
    };
    const Case cases[] = {
        {"/", FolderProtection::RootOrHome},
        {folder / "rootlink", FolderProtection::RootOrHome},
        {home, FolderProtection::RootOrHome},
        {home + "/./", FolderProtection::RootOrHome},
        {folder / "homelink", FolderProtection::RootOrHome},
        // The password database's home counts too, though $HOME names another folder.
        {user->pw_dir, FolderProtection::RootOrHome},
        {"/proc", FolderProtection::PseudoFileSystem},
        {"/proc/self/fdinfo", FolderProtection::PseudoFileSystem},
        {"/sys", FolderProtection::PseudoFileSystem},
        {"/dev", FolderProtection::PseudoFileSystem},
        {folder / "plain", FolderProtection::None},
        {folder / "missing", FolderProtection::None},
        {"", FolderProtection::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProtectionOfFolderPath(c.Path), c.Expected) << c.Path;
}

// Whatever is mounted inside /proc, /sys or /dev (a tmpfs at /sys/fs/cgroup or /dev/shm, say)
// lies inside the pseudo file system's tree, though it is no pseudo file system itself.
TEST(FolderProtection, EveryMountInsideAPseudoFileSystemsTreeIsRefused) {
    std::ifstream table("/proc/self/mounts");
    std::string line;
    int seen = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string source, mountPoint, type;
        fields >> source >> mountPoint >> type;
        const bool inside = mountPoint.starts_with("/proc/") || mountPoint.starts_with("/sys/") ||
                            mountPoint.starts_with("/dev/");
        // An automounter's trigger would mount what it stands for when looked at.
        if (!inside || type == "autofs" || !fs::is_directory(mountPoint))
            continue;
        ++seen;
        EXPECT_EQ(ProtectionOfFolderPath(mountPoint), FolderProtection::PseudoFileSystem)
            << mountPoint << " (" << type << ")";
    }
    if (seen == 0)
        GTEST_SKIP() << "nothing is mounted inside /proc, /sys or /dev here";
}

} // namespace
} // namespace swh
