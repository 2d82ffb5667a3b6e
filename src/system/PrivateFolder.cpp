// SPDX-License-Identifier: MIT
#include "system/PrivateFolder.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

// Owned by the effective user and a folder, or false. OwnerOnly compares all twelve mode bits, so
// 0701 or a sticky 01700 fails; NoOtherWriters looks only at the group and other write bits, so
// 0755 passes.
bool IsPrivate(const struct stat& st, PrivateFolderRule rule) {
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return rule == PrivateFolderRule::OwnerOnly ? (st.st_mode & 07777) == 0700
                                                : (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates the missing levels of `folder` for the user alone (0700); what exists stays as it is.
void CreateFolders(const std::string& folder) {
    // Starting after the leading slash, each prefix is made in turn: "/a/b/c" makes "/a", "/a/b",
    // then the whole path once find gives npos. Failures, such as a level that already exists, are
    // ignored; the open that follows tells.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos)
            return;
    }
}

} // namespace

bool IsPrivateFolder(const std::string& hostPath, PrivateFolderRule rule) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && IsPrivate(st, rule);
}

Directory OpenPrivateFolder(const std::string& hostPath, PrivateFolderRule rule, bool create) {
    if (create)
        CreateFolders(hostPath);
    // With create, the last level must not be a link, since a link there would lead outside the
    // levels just made.
    Directory folder = Directory::Open(hostPath, create ? Directory::LastLevel::NoFollow
                                                        : Directory::LastLevel::Follow);
    struct stat st {};
    if (!folder.IsOpen() || ::fstat(folder.Descriptor(), &st) != 0 || !IsPrivate(st, rule))
        return Directory();
    return folder;
}

std::string MachineName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte short of the buffer, so the zeroed last byte stays a terminator even when the name
    // is cut short; an empty name counts as none.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string machine(name);
    for (char& c : machine)
        if (c == '/')
            c = '_';
    return machine;
}

} // namespace swh
