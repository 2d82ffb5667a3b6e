// SPDX-License-Identifier: MIT
#pragma once
// The entries of a folder as the list editor shows them: every name but "." and "..", hidden
// ones included, each with whether it is a folder. It only reads; the cleaning walk lists through
// Directory, which never follows a link.
#include <string>
#include <vector>

namespace swh {

struct FolderListingEntry {
    std::string HostName; // the name exactly as the file system gave it
    // A link to a folder counts as a folder, as a file manager shows it: stepping into it in the
    // view only reads.
    bool IsFolder;
};

// The entries of the folder at `hostPath`, in the file system's order. A path that is not
// absolute would depend on the current directory, so it names nothing; a folder that is missing
// or cannot be read gives no entries.
std::vector<FolderListingEntry> ListFolderEntries(const std::string& hostPath);

} // namespace swh
