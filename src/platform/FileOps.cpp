/*
 * Thin wrappers over POSIX file calls, each reporting success as a bool. AppendToFile opens
 * through OpenRegularFile and loops until every byte is written. CreateFolderWithParents creates
 * each level of the path in turn. FileExists and FolderExists use stat, which follows links.
 */
#include "platform/FileOps.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {

bool AppendToFile(const std::string& hostPath, std::string_view bytes) {
    // A link at a log's name is not followed: the line goes into the log folder or nowhere.
    const int fd = OpenRegularFile(hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool ok = true;
    // write may take only part of the bytes, so the rest is offered again. An interrupted call is
    // retried; a zero or an error ends the loop as a failure.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // The descriptor is closed even after a failed write, and a failed close also makes the append
    // fail.
    return (::close(fd) == 0) && ok;
}

bool CreateFolder(const std::string& hostPath) {
    return ::mkdir(hostPath.c_str(), 0777) == 0;
}

bool CreateFolderWithParents(const std::string& hostPath, unsigned mode) {
    // The search starts at index 1, so a leading '/' never asks for an empty path: "/a/b/c" makes
    // "/a", then "/a/b", then "/a/b/c".
    for (std::size_t slash = hostPath.find('/', 1); slash != std::string::npos;
         slash = hostPath.find('/', slash + 1))
        ::mkdir(hostPath.substr(0, slash).c_str(), static_cast<mode_t>(mode));
    ::mkdir(hostPath.c_str(), static_cast<mode_t>(mode));
    // The mkdir results are ignored, since levels that already exist fail too; success is whether
    // the folder exists at the end.
    return FolderExists(hostPath);
}

bool DeleteFile(const std::string& hostPath) {
    return ::unlink(hostPath.c_str()) == 0;
}

bool FileExists(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace swh
