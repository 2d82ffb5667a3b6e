// SPDX-License-Identifier: MIT
#include "desktop/InstanceGuard.h"

#include "system/HomeFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace swh {
namespace {

const char* AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string host(name);
    for (char& c : host)
        if (c == '/')
            c = '_';
    return host;
}

// Splits a lock file path into its folder and its name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Creates the missing levels of `folder` for the user alone (0700); what exists stays as it is.
void CreateFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos)
            return;
    }
}

// A folder where nobody else could take the lock file's name first: a real folder of this user's
// that no one else may write into. The runtime folder must be the user's alone, mode 0700, as the
// desktop's base folders are meant to be; one set to a shared folder (such as a 1777 one) is not.
bool IsOwnFolder(const struct stat& st, bool isRuntimeFolder) {
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return isRuntimeFolder ? (st.st_mode & 07777) == 0700 : (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// $XDG_RUNTIME_DIR, when it names a folder of the user's alone.
const char* RuntimeFolder() {
    const char* runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime != nullptr && ::stat(runtime, &st) == 0 && IsOwnFolder(st, true) ? runtime
                                                                                    : nullptr;
}

// Opens the lock folder and checks it again through the open descriptor, so that a folder
// swapped after the first look is not used either. The fallback folder is made when missing and
// must not be a link.
int OpenLockFolder(const std::string& folder, bool isRuntimeFolder) {
    if (!isRuntimeFolder)
        CreateFolders(folder);
    const int fd = ::open(folder.c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isRuntimeFolder ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !IsOwnFolder(st, isRuntimeFolder)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct LockFile {
    std::string Path; // empty when there is no folder for it
    bool InRuntimeFolder = false;
};

LockFile FindLockFile() {
    if (const char* runtime = RuntimeFolder())
        return {std::string(runtime) + "/ID#SWH3#EXE.lock", true};
    std::string state;
    if (const char* stateHome = AbsoluteVariable("XDG_STATE_HOME"))
        state = stateHome;
    else if (const std::string home = HomeFolder(); !home.empty())
        state = home + "/.local/state";
    else
        return {};
    return {state + "/sorrelwickhaven/ID#SWH3#EXE-" + HostName() + ".lock", false};
}

} // namespace

std::string InstanceGuard::LockFilePath() {
    return FindLockFile().Path;
}

InstanceGuard::InstanceGuard() {
    const LockFile lockFile = FindLockFile();
    if (lockFile.Path.empty())
        return;
    const auto [folder, name] = SplitPath(lockFile.Path);
    const int folderFd = OpenLockFolder(folder, lockFile.InRuntimeFolder);
    if (folderFd < 0)
        return;
    // O_NOFOLLOW: a link at the lock file's name must not redirect the open.
    fd_ = ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    ::close(folderFd);
    if (fd_ < 0)
        return;
    int r;
    do
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0)
        state_ = State::Acquired;
    else if (errno == EWOULDBLOCK)
        state_ = State::AlreadyRunning;
}

InstanceGuard::~InstanceGuard() {
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor releases the lock
}

} // namespace swh
