// SPDX-License-Identifier: MIT
#pragma once
// What a target folder must be before anything in it is deleted: the item editor asks before it
// accepts a folder, and the cleaning walk asks again before it empties one, whatever list named it.
#include "system/MountTree.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace swh {

// True when `hostPath` is absolute and names an existing folder. Links in the path are followed:
// the user named it. A relative path would depend on the current directory, so it names nothing.
bool IsExistingFolder(const std::string& hostPath);

// Why a folder may never be emptied, if so. Emptying the root folder or a home folder is never
// what a user meant, and what looks like a file inside a kernel pseudo file system's tree (/proc,
// /sys, /dev), whatever is mounted there, is a kernel setting or a device.
enum class FolderProtection {
    None,
    RootOrHome,       // "/" or the user's home folder ($HOME, and the password database's)
    PseudoFileSystem, // on a pseudo file system, or below one
};

// The protection of the open folder `folderFd`, by device and inode, so a link to a protected
// folder or a bind mount of one counts too. The folders above it are looked at through "..", so
// a tmpfs mounted inside /sys is still inside /sys; a folder whose ancestors cannot be looked at
// counts as inside a pseudo file system, since nothing tells that it is not.
FolderProtection ProtectionOfFolder(int folderFd);

// The same for the folder at `hostPath` (links followed); None when it names no folder.
FolderProtection ProtectionOfFolderPath(const std::string& hostPath);

// The same decision for many folders, from what is taken once: the identities of the root and
// home folders and the process's mount tree, in which a folder's mount and the mounts it lies on
// are what ".." would lead through. A mount made, moved or gone since is noticed (the kernel marks
// the table changed) and the table read again; a folder whose mount the table does not know is
// looked at through "..". One thread's: the cleaning takes one for all the items of a run.
class ProtectedPlaces {
public:
    // Without the mount table, every folder is looked at through "..", as when the table cannot
    // be read.
    enum class MountTableUse { Read, IgnoreForTesting };
    explicit ProtectedPlaces(MountTableUse use = MountTableUse::Read);
    ~ProtectedPlaces();
    ProtectedPlaces(const ProtectedPlaces&) = delete;
    ProtectedPlaces& operator=(const ProtectedPlaces&) = delete;

    FolderProtection Of(int folderFd);

private:
    struct Identity {
        dev_t Device;
        ino_t Inode;
    };
    void ReadMountTable();
    bool MountTableChanged() const;
    std::optional<bool> InsidePseudoFileSystemByMounts(int folderFd);

    std::vector<Identity> rootAndHomes_;
    int mountTableFd_ = -1;
    MountTree mounts_;
};

} // namespace swh
