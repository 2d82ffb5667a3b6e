/*
 * Answers two questions about a path by stat, which follows links. IsExistingFolder asks whether
 * the path is an absolute path to a folder. IsRootOrHomeFolder asks whether it is the same folder
 * as "/" or the home folder, compared by device and inode. HomeFolder takes $HOME when it is set
 * and not empty, otherwise the password entry of the real user id.
 */
#include "platform/FolderStatus.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

bool StatFolder(const std::string& hostPath, struct stat& st) {
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameFolder(const struct stat& a, const std::string& otherHostPath) {
    struct stat other {};
    // An empty path never matches, so a home folder that could not be found compares false.
    return !otherHostPath.empty() && StatFolder(otherHostPath, other) && a.st_dev == other.st_dev &&
           a.st_ino == other.st_ino;
}

// $HOME as the desktop sees it; the password database when it is unset.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

bool IsExistingFolder(const std::string& hostPath) {
    struct stat st {};
    return !hostPath.empty() && hostPath.front() == '/' && StatFolder(hostPath, st);
}

bool IsRootOrHomeFolder(const std::string& hostPath) {
    struct stat st {};
    if (!StatFolder(hostPath, st))
        return false;
    return SameFolder(st, "/") || SameFolder(st, HomeFolder());
}

} // namespace swh
