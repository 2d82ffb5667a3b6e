// SPDX-License-Identifier: MIT
#pragma once
// A folder held open by its descriptor. Everything the cleaning walk does happens relative to
// such a handle: entering a sub-folder never follows a link, classifying an entry never follows
// a link, deleting acts on the name inside this very folder. So a folder swapped for a link while
// the walk is inside its parent cannot redirect the walk, and no long path is ever built.
#include "system/FolderStatus.h"
#include "system/Result.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace swh {

enum class EntryKind {
    Folder,
    Link,  // a symbolic link, whatever it points to: removed itself, never followed
    Other, // a regular file, or a pipe, socket or device node: deleted by its name
};

struct DirectoryEntry {
    std::string HostName; // the name exactly as the file system gave it
    EntryKind Kind;
    // Its inode as the listing gave it: the same entry gives the same number from one listing to
    // the next (it may differ from what a look at the entry says, on an overlay file system).
    std::uint64_t ListedInode = 0;
};

// What the cleaning asks of an entry beyond its kind: its size, its times, who it is and whose.
struct EntryStatus {
    std::uint64_t Size = 0;
    std::timespec Modified{}; // the content was last written
    std::timespec Changed{};  // the entry itself last changed (written, renamed in, re-moded)
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    unsigned Owner = 0; // user id
};

class Directory {
public:
    Directory() = default;
    ~Directory();
    Directory(Directory&& other) noexcept;
    Directory& operator=(Directory&& other) noexcept;
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    // Opens a folder by its path. Links in the path are followed (the user named it), but for the
    // last level itself with LastLevel::NoFollow.
    enum class LastLevel { Follow, NoFollow };
    static Directory Open(const std::string& hostPath, LastLevel last = LastLevel::Follow);
    // Opens the sub-folder `name` of this folder; never follows a link (an entry swapped for a
    // link fails to open).
    Directory OpenChild(const std::string& name) const;
    // Opens the sub-folder `name` of the folder `folderFd` alike.
    static Directory OpenChildOf(int folderFd, const std::string& name);
    // Opens the folder above this one ("..", which is never a link).
    Directory OpenParent() const;

    bool IsOpen() const { return fd_ >= 0; }
    // The folder's descriptor, for the platform units that act relative to it; -1 when closed.
    int Descriptor() const { return fd_; }
    // How the open went: why it failed, when it did.
    Result Opened() const { return fd_ >= 0 ? Result() : Result::Failed(Step::Open, error_); }

    // Why this folder may never be emptied as a target, if so (system/FolderStatus.h): decided
    // from `places` when given, else from what is looked up now.
    FolderProtection Protection(ProtectedPlaces* places = nullptr) const;
    // True when this folder lies on one of the kernel's pseudo file systems (proc, sysfs,
    // devtmpfs, ...), which hold no files of the user's: asked of each sub-folder of a target
    // that Protection() has let through, so the device folders' look-up is not needed.
    bool IsOnPseudoFileSystem() const;
    // True when this folder is the root of a mount (another file system, or a bind mount of the
    // same one) and so must not be entered from `parent`.
    bool IsMountPointBelow(const Directory& parent) const;

    // The status of the entry `name` itself (a link is not followed); nothing when it is gone.
    std::optional<EntryStatus> StatusOf(const std::string& name) const;
    // The status of this folder itself.
    std::optional<EntryStatus> Status() const;

    // Lists the entries but "." and ".."; fails when the folder cannot be read to its end. A
    // listing cut short fails too, though `entries` holds what was read: what it left out is not
    // known, so nothing may be decided as if the folder held only those.
    Result ReadEntries(std::vector<DirectoryEntry>& entries) const;

    // Deletes the non-folder entry `name`; fails when it is still there.
    Result DeleteEntry(const std::string& name) const;
    // Removes the empty sub-folder `name`; fails when it cannot be removed (not empty, a mount
    // point, a link, no permission).
    Result RemoveFolder(const std::string& name) const;
    // Gives the regular file `name` its owner's write permission. Only a file that is this
    // folder's alone: one link, on this folder's own mount and not a mount root itself; a hard
    // link or a bind-mounted file would carry the change outside. Links and others are left alone.
    void GiveOwnerWrite(const std::string& name) const;

private:
    explicit Directory(int fd, int error) : fd_(fd), error_(error) {}
    int fd_ = -1;
    int error_ = 0;
};

} // namespace swh
