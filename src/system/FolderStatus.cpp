// SPDX-License-Identifier: MIT
#include "system/FolderStatus.h"

#include "system/PseudoFileSystem.h"

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

bool StatFolder(const std::string& hostPath, struct stat& st) {
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameFolder(const struct stat& a, const char* otherHostPath) {
    struct stat other {};
    return otherHostPath != nullptr && otherHostPath[0] == '/' &&
           StatFolder(otherHostPath, other) && a.st_dev == other.st_dev && a.st_ino == other.st_ino;
}

// The user's home folder as the desktop names it and as the password database does: they differ
// where HOME was changed (a sudo keeping it, a session script), and either may be emptied by a
// list that names it.
bool IsHomeFolder(const struct stat& folder) {
    if (SameFolder(folder, std::getenv("HOME")))
        return true;
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && SameFolder(folder, entry->pw_dir);
}

bool IsRootFolder(const struct stat& folder) {
    return SameFolder(folder, "/");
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
    struct stat st {};
    if (::fstat(folderFd, &st) != 0)
        return FolderProtection::PseudoFileSystem; // unknown: not ours to empty
    if (IsRootFolder(st) || IsHomeFolder(st))
        return FolderProtection::RootOrHome;
    if (IsInsidePseudoFileSystem(folderFd))
        return FolderProtection::PseudoFileSystem;
    return FolderProtection::None;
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

} // namespace swh
