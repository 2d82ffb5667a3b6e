// SPDX-License-Identifier: MIT
#include "system/FolderStatus.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <sstream>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace swh {
namespace {

namespace fs = std::filesystem;

// The three ways a folder's protection is decided: alone, from places taken once with the mount
// table, and from places taken once without it (a kernel that does not tell a folder's mount).
struct Decider {
    const char* Name;
    std::function<FolderProtection(const std::string&)> Decide;
};

FolderProtection AmongPlaces(ProtectedPlaces& places, const std::string& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderProtection::None;
    const FolderProtection protection = places.Of(fd);
    ::close(fd);
    return protection;
}

std::vector<Decider> Deciders() {
    auto withTable = std::make_shared<ProtectedPlaces>();
    auto withoutTable =
        std::make_shared<ProtectedPlaces>(ProtectedPlaces::MountTableUse::IgnoreForTesting);
    return {
        {"alone", [](const std::string& path) { return ProtectionOfFolderPath(path); }},
        {"mount table",
         [withTable](const std::string& path) { return AmongPlaces(*withTable, path); }},
        {"through ..",
         [withoutTable](const std::string& path) { return AmongPlaces(*withoutTable, path); }},
    };
}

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
    for (const Decider& decider : Deciders())
        for (const Case& c : cases)
            EXPECT_EQ(decider.Decide(c.Path), c.Expected) << c.Path << ", " << decider.Name;
}

// Whatever is mounted inside /proc, /sys or /dev (a tmpfs at /sys/fs/cgroup or /dev/shm, say)
// lies inside the pseudo file system's tree, though it is no pseudo file system itself.
TEST(FolderProtection, EveryMountInsideAPseudoFileSystemsTreeIsRefused) {
    std::ifstream table("/proc/self/mounts");
    std::string line;
    int seen = 0;
    const std::vector<Decider> deciders = Deciders();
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
        for (const Decider& decider : deciders)
            EXPECT_EQ(decider.Decide(mountPoint), FolderProtection::PseudoFileSystem)
                << mountPoint << " (" << type << "), " << decider.Name;
    }
    if (seen == 0)
        GTEST_SKIP() << "nothing is mounted inside /proc, /sys or /dev here";
}

// Mounts made after the places were taken: a tmpfs inside a proc file system mounted in a
// plain folder lies in a pseudo file system's tree as much as one inside /proc.
class MadeMounts {
public:
    ~MadeMounts() {
        for (auto point = points_.rbegin(); point != points_.rend(); ++point)
            ::umount2(point->c_str(), MNT_DETACH);
    }
    bool Mount(const char* type, const std::string& point) {
        fs::create_directories(point);
        if (::mount("swh-test", point.c_str(), type, 0, nullptr) != 0)
            return false;
        points_.push_back(point);
        return true;
    }

private:
    std::vector<std::string> points_;
};

TEST(FolderProtection, AMountMadeSinceThePlacesWereTakenIsSeen) {
    test::TempFolder folder;
    ProtectedPlaces places;
    const std::string proc = folder / "proc";
    MadeMounts mounts; // unmounted before the folder goes
    if (!mounts.Mount("proc", proc))
        GTEST_SKIP() << "no permission to mount here";
    ASSERT_TRUE(fs::is_directory(proc + "/sys"));
    ASSERT_TRUE(mounts.Mount("tmpfs", proc + "/sys"));
    fs::create_directory(proc + "/sys/files");
    EXPECT_EQ(AmongPlaces(places, proc + "/sys/files"), FolderProtection::PseudoFileSystem);
    EXPECT_EQ(AmongPlaces(places, folder.Path()), FolderProtection::None);

    // A tmpfs in a plain folder is no pseudo file system, however new.
    ASSERT_TRUE(mounts.Mount("tmpfs", folder / "plain"));
    EXPECT_EQ(AmongPlaces(places, folder / "plain"), FolderProtection::None);
}

} // namespace
} // namespace swh
