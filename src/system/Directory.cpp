// SPDX-License-Identifier: MIT
#include "system/Directory.h"

#include "system/PseudoFileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace swh {

namespace {

// O_NOFOLLOW makes a child that is a link fail to open, and O_DIRECTORY does the same for one that
// is not a folder; O_CLOEXEC keeps the descriptor out of started programs.
constexpr int ChildFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

} // namespace

// A handle whose fd_ is below 0 was never opened or has been moved from, and it owns nothing.
Directory::~Directory() {
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left at -1, so its destructor closes nothing; its error travels along with the
// descriptor.
Directory::Directory(Directory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

Directory& Directory::operator=(Directory&& other) noexcept {
    // Without this check, a self-move would close the descriptor that it then keeps.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

Directory Directory::Open(const std::string& hostPath, LastLevel last) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC |
                                                (last == LastLevel::NoFollow ? O_NOFOLLOW : 0));
    // errno is taken at once, before anything can overwrite it, so Opened() can later tell why the
    // open failed.
    return Directory(fd, fd < 0 ? errno : 0);
}

Directory Directory::OpenChild(const std::string& name) const {
    return OpenChildOf(fd_, name);
}

Directory Directory::OpenChildOf(int folderFd, const std::string& name) {
    if (folderFd < 0)
        return Directory(-1, EBADF);
    int fd;
    do
        fd = ::openat(folderFd, name.c_str(), ChildFlags);
    while (fd < 0 && errno == EINTR);
    return Directory(fd, fd < 0 ? errno : 0);
}

Directory Directory::OpenParent() const {
    if (fd_ < 0)
        return Directory(-1, EBADF);
    const int fd = ::openat(fd_, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return Directory(fd, fd < 0 ? errno : 0);
}

FolderProtection Directory::Protection(ProtectedPlaces* places) const {
    // A folder that could not be opened is treated as protected, so it is never emptied.
    if (fd_ < 0)
        return FolderProtection::PseudoFileSystem;
    return places != nullptr ? places->Of(fd_) : ProtectionOfFolder(fd_);
}

bool Directory::IsOnPseudoFileSystem() const {
    // A closed handle also counts as pseudo, so it is not entered.
    return fd_ < 0 || swh::IsOnPseudoFileSystem(fd_, false);
}

bool Directory::IsMountPointBelow(const Directory& parent) const {
    struct statx self {};
    // When the kernel reports the mount-root attribute, its answer is final; it also catches a
    // bind mount, which shares the parent's device.
    if (::statx(fd_, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO, &self) == 0 &&
        (self.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (self.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // Kernels without the mount-root attribute: another device means another file system.
    struct stat mine {
    }, theirs{};
    if (::fstat(fd_, &mine) != 0 || ::fstat(parent.fd_, &theirs) != 0)
        return true; // unknown: do not enter
    return mine.st_dev != theirs.st_dev;
}

Result Directory::ReadEntries(std::vector<DirectoryEntry>& entries) const {
    entries.clear();
    if (fd_ < 0)
        return Result::Failed(Step::Open, error_ != 0 ? error_ : EBADF);
    // Read straight from the folder's own descriptor, from its beginning: a directory stream
    // would cost a copy of the descriptor and four calls more for every folder.
    if (::lseek(fd_, 0, SEEK_SET) != 0)
        return Result::FromErrno(Step::List);
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        // The buffer fills with records of varying length, and d_reclen steps from one to the
        // next; 0 bytes read means the end, which is a success.
        const ssize_t got = ::getdents64(fd_, buffer, sizeof buffer);
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Result::FromErrno(Step::List);
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            unsigned char type = entry->d_type;
            // Some file systems leave the type unfilled. The entry is then looked at without
            // following it, and anything that is neither a folder nor a link counts as Other.
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(fd_, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue; // gone since it was listed
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
            }
            const EntryKind kind = type == DT_DIR   ? EntryKind::Folder
                                   : type == DT_LNK ? EntryKind::Link
                                                    : EntryKind::Other;
            entries.push_back(DirectoryEntry{name, kind, static_cast<std::uint64_t>(entry->d_ino)});
        }
    }
}

namespace {

EntryStatus StatusFrom(const struct stat& st) {
    return EntryStatus{static_cast<std::uint64_t>(st.st_size),
                       st.st_mtim,
                       st.st_ctim,
                       static_cast<std::uint64_t>(st.st_dev),
                       static_cast<std::uint64_t>(st.st_ino),
                       static_cast<unsigned>(st.st_uid)};
}

} // namespace

std::optional<EntryStatus> Directory::StatusOf(const std::string& name) const {
    struct stat st {};
    if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return StatusFrom(st);
}

std::optional<EntryStatus> Directory::Status() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return std::nullopt;
    return StatusFrom(st);
}

Result Directory::DeleteEntry(const std::string& name) const {
    if (fd_ < 0)
        return Result::Failed(Step::Remove, EBADF);
    // With flags 0, unlinkat refuses a folder, so only non-folder entries are deleted here.
    if (::unlinkat(fd_, name.c_str(), 0) != 0)
        return Result::FromErrno(Step::Remove);
    return {};
}

Result Directory::RemoveFolder(const std::string& name) const {
    if (fd_ < 0)
        return Result::Failed(Step::Remove, EBADF);
    // AT_REMOVEDIR removes only an empty folder; a folder that still has entries fails with
    // ENOTEMPTY.
    if (::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) != 0)
        return Result::FromErrno(Step::Remove);
    return {};
}

void Directory::GiveOwnerWrite(const std::string& name) const {
    if (fd_ < 0)
        return;
    // Pin the entry itself without following it, then change the pinned inode through /proc:
    // an entry swapped for a link in between is seen as a link and left alone.
    const int pinned = ::openat(fd_, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (pinned < 0)
        return;
    struct statx file {};
    struct stat folder {};
    // O_PATH needs no read permission, and with O_NOFOLLOW a link is opened as itself, so statx
    // reports a link and S_ISREG fails.
    const bool known = ::statx(pinned, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW,
                               STATX_TYPE | STATX_MODE | STATX_NLINK, &file) == 0 &&
                       ::fstat(fd_, &folder) == 0;
    const bool mountRoot = (file.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                           (file.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    const bool sameDevice = makedev(file.stx_dev_major, file.stx_dev_minor) == folder.st_dev;
    // Each test excludes one case: a file that is not regular, one the owner can already write, a
    // hard-linked one, a mount root, or one on another device than the folder. known comes first
    // because the fields stay zero when a look failed.
    if (known && S_ISREG(file.stx_mode) && (file.stx_mode & S_IWUSR) == 0 && file.stx_nlink == 1 &&
        !mountRoot && sameDevice) {
        // chmod through the /proc link acts on the pinned inode, not on whatever the name holds
        // now. Mode 0444 becomes 0644, and the set-id and sticky bits are kept.
        const std::string viaProc = "/proc/self/fd/" + std::to_string(pinned);
        ::chmod(viaProc.c_str(), (file.stx_mode & 07777) | S_IWUSR);
    }
    ::close(pinned);
}

} // namespace swh
