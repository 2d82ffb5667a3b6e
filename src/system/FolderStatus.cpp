// SPDX-License-Identifier: MIT
#include "system/FolderStatus.h"

#include "system/HomeFolder.h"
#include "system/PseudoFileSystem.h"
#include "system/ReadAll.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

bool StatFolder(const std::string& hostPath, struct stat& st) {
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRootFolder(const struct stat& folder) {
    struct stat root {};
    return StatFolder("/", root) && folder.st_dev == root.st_dev && folder.st_ino == root.st_ino;
}

// Whether `folderFd` or a folder above it lies on a pseudo file system. ".." of a mount root
// leads into the file system it is mounted on, so every mount on the way up is seen. Descriptors
// are opened with O_PATH, which needs no read permission on the folders above.
bool IsInsidePseudoFileSystem(int folderFd) {
    int fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    // A path is finite, but a file system may lie about "..": give up (and refuse) after a depth
    // that no real path reaches.
    for (int depth = 0; fd >= 0 && depth < 4096; ++depth) {
        struct stat st {};
        if (IsOnPseudoFileSystem(fd, true) || ::fstat(fd, &st) != 0) {
            ::close(fd);
            return true;
        }
        if (IsRootFolder(st)) {
            ::close(fd);
            return false;
        }
        const int parent = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
    }
    if (fd >= 0)
        ::close(fd);
    return true;
}

} // namespace

bool IsExistingFolder(const std::string& hostPath) {
    struct stat st {};
    return !hostPath.empty() && hostPath.front() == '/' && StatFolder(hostPath, st);
}

FolderProtection ProtectionOfFolder(int folderFd) {
    return ProtectedPlaces().Of(folderFd);
}

FolderProtection ProtectionOfFolderPath(const std::string& hostPath) {
    if (hostPath.empty())
        return FolderProtection::None;
    const int fd = ::open(hostPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderProtection::None;
    const FolderProtection protection = ProtectionOfFolder(fd);
    ::close(fd);
    return protection;
}

ProtectedPlaces::ProtectedPlaces(MountTableUse use) {
    // The user's home folder as the desktop names it and as the password database does: they
    // differ where HOME was changed (a sudo keeping it, a session script), and either may be
    // emptied by a list that names it.
    const char* home = std::getenv("HOME");
    for (const std::string& path :
         {std::string("/"), std::string(home != nullptr ? home : ""), PasswordDatabaseHome()}) {
        struct stat st {};
        if (!path.empty() && path.front() == '/' && StatFolder(path, st))
            rootAndHomes_.push_back(Identity{st.st_dev, st.st_ino});
    }
    if (use != MountTableUse::Read)
        return;
    mountTableFd_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    ReadMountTable();
}

ProtectedPlaces::~ProtectedPlaces() {
    if (mountTableFd_ >= 0)
        ::close(mountTableFd_);
}

void ProtectedPlaces::ReadMountTable() {
    mounts_ = MountTree();
    std::string text;
    // Without the table, every folder is looked at through "..".
    if (mountTableFd_ >= 0 && ReadAll(mountTableFd_, text) == 0)
        mounts_ = MountTree::Parse(text);
}

bool ProtectedPlaces::MountTableChanged() const {
    // The kernel marks the open table with POLLPRI once the mounts have changed since it was last
    // polled; the poll itself takes the mark away.
    pollfd table{mountTableFd_, POLLPRI, 0};
    return mountTableFd_ >= 0 && ::poll(&table, 1, 0) > 0 && (table.revents & POLLPRI) != 0;
}

std::optional<bool> ProtectedPlaces::InsidePseudoFileSystemByMounts(int folderFd) {
    if (mountTableFd_ < 0)
        return std::nullopt;
    struct statx mount {};
    if (::statx(folderFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &mount) != 0 ||
        (mount.stx_mask & STATX_MNT_ID) == 0)
        return std::nullopt; // a kernel that does not tell a folder's mount
    if (MountTableChanged())
        ReadMountTable();
    return mounts_.LiesInPseudoFileSystem(mount.stx_mnt_id);
}

FolderProtection ProtectedPlaces::Of(int folderFd) {
    struct stat st {};
    if (::fstat(folderFd, &st) != 0)
        return FolderProtection::PseudoFileSystem; // unknown: not ours to empty
    for (const Identity& place : rootAndHomes_)
        if (st.st_dev == place.Device && st.st_ino == place.Inode)
            return FolderProtection::RootOrHome;
    if (IsOnPseudoFileSystem(folderFd, false))
        return FolderProtection::PseudoFileSystem;
    const std::optional<bool> inside = InsidePseudoFileSystemByMounts(folderFd);
    if (inside ? *inside : IsInsidePseudoFileSystem(folderFd))
        return FolderProtection::PseudoFileSystem;
    return FolderProtection::None;
}

} // namespace swh
