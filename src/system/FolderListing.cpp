// SPDX-License-Identifier: MIT
#include "system/FolderListing.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swh {
namespace {

// Whether the entry is a folder, following a link; a stat only where the type is not given.
bool IsFolderEntry(int folderFd, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    return ::fstatat(folderFd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::vector<FolderListingEntry> ListFolderEntries(const std::string& hostPath) {
    std::vector<FolderListingEntry> entries;
    if (hostPath.empty() || hostPath.front() != '/')
        return entries;
    // O_NONBLOCK: a path typed into the editor may name a pipe, which must not hold the window.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return entries;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            entries.push_back(FolderListingEntry{name, IsFolderEntry(fd, *entry)});
    }
    // A read that failed part-way shows what was read: the view only displays.
    ::closedir(dir);
    return entries;
}

} // namespace swh
