#include "platform/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

// Follows symbolic links at `path` (up to the kernel's own limit) to the file they name, so that
// replacing it keeps the link. A dangling link resolves to the path of the file it would name.
std::string ResolveLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target)
            return path;
        std::string next(target, static_cast<std::size_t>(n));
        if (next.front() != '/') {
            const auto slash = path.rfind('/');
            next = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + next;
        }
        path = std::move(next);
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file could be written where it stands: the user's own permission to write it, and for root,
// who may write anything, at least one write bit, so that a read-only file stays read-only.
bool WritableInPlace(const std::string& path, const struct stat& st) {
    return ::access(path.c_str(), W_OK) == 0 && (st.st_mode & 0222) != 0;
}

// The temporary name of a save: "." + the file's name + "." + six characters of mkostemp.
std::string TemporaryPrefix(const std::string& base) {
    return "." + base + ".";
}
constexpr std::size_t TemporarySuffixLength = 6;

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes) {
    if (hostPath.empty())
        return false;
    const std::string target = ResolveLinks(hostPath);
    const std::string folder = FolderOf(target);
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    if (hadOld && (!S_ISREG(old.st_mode) || !WritableInPlace(target, old)))
        return false;

    // mkostemp opens with O_CREAT | O_EXCL, so it never follows a planted link.
    std::string temp = (folder == "/" ? "" : folder) + "/" + TemporaryPrefix(base) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The new file must not change who may read it: same owner and group, or no replacement.
    // The mode comes after, since a change of owner clears the set-id bits.
    const bool sameOwners = !hadOld || (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) ||
                            ::fchown(fd, old.st_uid, old.st_gid) == 0;
    const mode_t mode = hadOld ? (old.st_mode & 07777) : NewFileMode();
    bool ok = sameOwners && ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void RemoveLeftoverTemporaryFiles(const std::string& hostPath) {
    if (hostPath.empty())
        return;
    const std::string target = ResolveLinks(hostPath);
    const auto slash = target.rfind('/');
    const std::string prefix =
        TemporaryPrefix(slash == std::string::npos ? target : target.substr(slash + 1));
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (dir == nullptr)
        return;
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
