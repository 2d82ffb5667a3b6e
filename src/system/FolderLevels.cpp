// SPDX-License-Identifier: MIT
#include "system/FolderLevels.h"

#include "system/Directory.h"

#include <algorithm>

namespace swh {
namespace {

// The root needs no extra slash: "/" with "usr" gives "/usr", not "//usr", and "/home" with "a"
// gives "/home/a".
std::string ChildPath(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "" : folder) + "/" + name;
}

// An exact byte comparison, so "/a/" in the list does not match the path "/a".
bool IsLeftOut(const std::string& path, const std::vector<std::string>& leftOut) {
    return std::find(leftOut.begin(), leftOut.end(), path) != leftOut.end();
}

// The sub-folders of `folder` at `folderPath`, with their own sub-folders when `levels` is 2.
std::vector<FolderNode> ReadLevels(const Directory& folder, const std::string& folderPath,
                                   int levels, const std::vector<std::string>& leftOut) {
    std::vector<FolderNode> nodes;
    std::vector<DirectoryEntry> entries;
    // A folder whose entries cannot be read contributes no nodes rather than an error.
    if (!folder.ReadEntries(entries))
        return nodes;
    for (DirectoryEntry& entry : entries) {
        if (entry.Kind != EntryKind::Folder)
            continue;
        const std::string path = ChildPath(folderPath, entry.HostName);
        // The empty check skips the search when nothing is left out.
        if (!leftOut.empty() && IsLeftOut(path, leftOut))
            continue;
        // The name is moved out of the entry, so later steps must use node.HostName.
        FolderNode node{std::move(entry.HostName), {}};
        // From ReadTwoFolderLevels, levels is 2, and each child is read with levels 1, which adds
        // no deeper call. The tree is therefore at most two levels deep.
        if (levels > 1) {
            // The child is opened relative to the already open folder, not by its path string. A
            // child that cannot be opened keeps an empty Children list.
            const Directory child = folder.OpenChild(node.HostName);
            if (child.IsOpen())
                node.Children = ReadLevels(child, path, levels - 1, leftOut);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

} // namespace

std::vector<FolderNode> ReadTwoFolderLevels(const std::string& hostPath,
                                            const std::vector<std::string>& leftOut) {
    const Directory folder = Directory::Open(hostPath);
    if (!folder.IsOpen())
        return {};
    return ReadLevels(folder, hostPath, 2, leftOut);
}

} // namespace swh
