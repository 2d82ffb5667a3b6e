// SPDX-License-Identifier: MIT
#include "system/AtomicFile.h"

#include "system/WriteAll.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace swh {
namespace {

FolderSync folderSyncForTesting = nullptr;

// Syncs the folder, so the rename itself is on disk. A file system that cannot sync a folder at
// all (EINVAL) has nothing to wait for; any other failure means the rename may be lost.
int SyncFolder(int folderFd) {
    const int synced =
        folderSyncForTesting != nullptr ? folderSyncForTesting(folderFd) : ::fsync(folderFd);
    if (synced == 0 || errno == EINVAL)
        return 0;
    return errno != 0 ? errno : EIO;
}

// A descriptor closed when it goes out of scope.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// The file a save acts on: its folder, held open, and its name there. Everything after the
// folder is found happens relative to it, so a folder swapped for a link midway cannot redirect
// the save.
struct FileInFolder {
    OwnedFd Folder;
    std::string Name;
};

// Opens the folder part of `path` (relative paths from `base`) and keeps the last name. The
// kernel resolves the folder part, its own rules for links included.
bool OpenFolderOf(int base, const std::string& path, FileInFolder& file) {
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = EISDIR;
        return false;
    }
    const int fd = ::openat(base, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    file.Folder = OwnedFd(fd);
    file.Name = std::move(name);
    return true;
}

// The kernel's protected-symlinks rule: in a folder that is sticky and writable by all, anyone
// may plant a link, so only a link of the user's own or of the folder's owner is followed there.
// Applied whatever the kernel's setting, since this resolution never asks the kernel.
bool MayFollow(const struct stat& link, const struct stat& folder) {
    constexpr mode_t SharedFolder = S_ISVTX | S_IWOTH;
    return link.st_uid == ::geteuid() || (folder.st_mode & SharedFolder) != SharedFolder ||
           folder.st_uid == link.st_uid;
}

// Finds the file a save of `hostPath` replaces: with `Follow`, the end of the links at the path
// (up to the kernel's own limit of hops); a dangling link names the file it would point to.
// False when a link may not be followed or cannot be read.
bool LocateFile(const std::string& hostPath, LinkAtPath links, FileInFolder& file) {
    if (!OpenFolderOf(AT_FDCWD, hostPath, file))
        return false;
    if (links == LinkAtPath::Replace)
        return true;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::fstatat(file.Folder.Get(), file.Name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(link.st_mode))
            return true;
        struct stat folder {};
        if (::fstat(file.Folder.Get(), &folder) != 0)
            return false;
        if (!MayFollow(link, folder)) {
            errno = EACCES;
            return false;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlinkat(file.Folder.Get(), file.Name.c_str(), target, sizeof target);
        if (n < 0)
            return false;
        if (n == 0 || static_cast<std::size_t>(n) >= sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        FileInFolder next;
        if (!OpenFolderOf(file.Folder.Get(), std::string(target, static_cast<std::size_t>(n)),
                          next))
            return false;
        file = std::move(next);
    }
    errno = ELOOP;
    return false;
}

// Whether the file could be written where it stands: the user's own permission to write it, and
// for root, who may write anything, at least one write bit, so that a read-only file stays
// read-only. 0, else EACCES, or EROFS for a file system mounted read-only, which is what to tell.
int InPlaceWriteError(const FileInFolder& file, const struct stat& st) {
    if (::faccessat(file.Folder.Get(), file.Name.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EROFS ? EROFS : EACCES;
    return (st.st_mode & 0222) != 0 ? 0 : EACCES;
}

// The temporary name of a save: "." + the file's name + "." + six random letters or digits.
std::string TemporaryPrefix(const std::string& base) {
    return "." + base + ".";
}
constexpr std::size_t TemporarySuffixLength = 6;

// Creates the temporary file beside `file` with a name nobody can guess; O_EXCL and O_NOFOLLOW
// make a name taken first, or a link planted there, fail the open instead of redirecting it.
// `mode` is given to the kernel, which takes the umask off it.
OwnedFd CreateTemporaryFile(const FileInFolder& file, mode_t mode, std::string& name) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[TemporarySuffixLength];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return OwnedFd();
        name = TemporaryPrefix(file.Name);
        for (unsigned char r : random)
            name += Letters[r % (sizeof Letters - 1)];
        const int fd = ::openat(file.Folder.Get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return OwnedFd(fd);
    }
    return OwnedFd();
}

// Gives the new file the old one's group. A user who may not give a file that group (not a
// member of it) saves the file with the user's own group rather than not at all; in a folder
// that hands its group to new files the new file would otherwise get the folder's.
bool TakeGroup(int fd, gid_t oldGroup) {
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return false;
    if (created.st_gid == oldGroup || ::fchown(fd, static_cast<uid_t>(-1), oldGroup) == 0)
        return true;
    return created.st_gid == ::getegid() || ::fchown(fd, static_cast<uid_t>(-1), ::getegid()) == 0;
}

} // namespace

SaveResult WriteFileAtomically(const std::string& hostPath, std::string_view bytes,
                               LinkAtPath links) {
    FileInFolder file;
    if (hostPath.empty())
        return Result::Failed(Step::Open, ENOENT);
    if (!LocateFile(hostPath, links, file))
        return Result::FromErrno(Step::Open);
    const int folder = file.Folder.Get();

    struct stat old {};
    bool hadOld = ::fstatat(folder, file.Name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!hadOld && errno != ENOENT)
        return Result::FromErrno(Step::Status);
    if (hadOld) {
        // Whatever stands at the name must be the user's own: replacing another user's file
        // would take it from them, and keeping its owner would hand them what this user saves.
        if (old.st_uid != ::geteuid())
            return Result::Failed(Step::Check, EACCES);
        if (S_ISLNK(old.st_mode)) {
            if (links != LinkAtPath::Replace)
                return Result::Failed(Step::Check, ELOOP);
            hadOld = false; // the link gives way to a new file
        } else if (S_ISDIR(old.st_mode)) {
            return Result::Failed(Step::Check, EISDIR);
        } else if (!S_ISREG(old.st_mode)) {
            return Result::Failed(Step::Check, EACCES);
        } else if (const int error = InPlaceWriteError(file, old); error != 0) {
            return Result::Failed(Step::Check, error);
        }
    }

    // A new file gets what the umask leaves of 0666 from the kernel: the umask is the whole
    // process's, and setting it to read it would widen what other threads create meanwhile. A
    // replacement starts private and takes the old file's mode once its group is right.
    std::string temp;
    OwnedFd fd = CreateTemporaryFile(file, hadOld ? 0600 : 0666, temp);
    if (fd.Get() < 0)
        return Result::FromErrno(Step::Create);
    // The mode comes after the group, since a change of group may clear the set-id bits.
    Result result;
    if (hadOld &&
        !(TakeGroup(fd.Get(), old.st_gid) && ::fchmod(fd.Get(), old.st_mode & 07777) == 0))
        result = Result::FromErrno(Step::Create);
    if (result)
        result = WriteAll(fd.Get(), bytes);
    if (result && ::fsync(fd.Get()) != 0)
        result = Result::FromErrno(Step::Sync);
    if (::close(fd.Release()) != 0 && result)
        result = Result::FromErrno(Step::Close);
    if (result && ::renameat(folder, temp.c_str(), folder, file.Name.c_str()) != 0)
        result = Result::FromErrno(Step::Rename);
    if (!result) {
        ::unlinkat(folder, temp.c_str(), 0);
        return result;
    }
    if (const int error = SyncFolder(folder); error != 0)
        return Result::Failed(Step::SyncFolder, error);
    return {};
}

void SetFolderSyncForTesting(FolderSync sync) {
    folderSyncForTesting = sync;
}

void RemoveLeftoverTemporaryFiles(const std::string& hostPath) {
    FileInFolder file;
    if (hostPath.empty() || !LocateFile(hostPath, LinkAtPath::Follow, file))
        return;
    const std::string prefix = TemporaryPrefix(file.Name);
    const int listFd = ::dup(file.Folder.Get());
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (dir == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + TemporarySuffixLength || !name.starts_with(prefix))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace swh
