// SPDX-License-Identifier: MIT
#pragma once
// The sub-folders of a folder and theirs, two levels deep, as the folder tree shows them: the
// level below an opened node is read ahead, so a folder with sub-folders can be opened in turn.
#include <string>
#include <vector>

namespace swh {

struct FolderNode {
    std::string HostName; // exactly as the file system gave it
    std::vector<FolderNode> Children;
};

// The sub-folders of the folder at `hostPath`, each with its own sub-folders, in the order the
// file system lists them. Hidden folders count; "." and ".." do not. A link is not a folder here,
// whatever it points to: the tree shows every folder at its own place, and a link could lead
// anywhere, round in a loop or onto a slow mount. A sub-folder whose path is one of `leftOut`
// is not listed. A folder that cannot be read yields no children; nothing fails.
std::vector<FolderNode> ReadTwoFolderLevels(const std::string& hostPath,
                                            const std::vector<std::string>& leftOut);

} // namespace swh
