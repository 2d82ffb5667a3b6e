// SPDX-License-Identifier: MIT
#pragma once
// The roots of the folder tree: the mounted file systems as /proc/self/mounts lists them, in place
// of drive letters. The kernel's pseudo file systems hold no files of a user's and are left out,
// with everything mounted inside them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swh {

// What kind of drive a mount stands for, told by its file system type, its source and its place.
enum class MountKind { Removable, Local, Network, Optical, Ram };

struct MountRoot {
    std::string Path; // the mount point, host bytes, escapes of the table decoded
    MountKind Kind;
};

struct FolderTreeMounts {
    // One root per mount point, "/" first, the rest in byte order of their paths; a mount point
    // listed twice (mounted over) takes the kind of its last, visible mount.
    std::vector<MountRoot> Roots;
    // The mount points left out, so that folders listed below a root skip them too.
    std::vector<std::string> LeftOut;
};

// Reads the text of a mounts table: "source mount-point type options dump pass" per line, with
// space, tab, line feed and backslash in a field written as octal escapes ("\040"). A line with
// fewer than three fields or a mount point that is not absolute is skipped.
FolderTreeMounts ParseMountTable(std::string_view text);

// The process's own mount table, or the text a test has set; no roots when it cannot be read.
FolderTreeMounts ReadMountTable();
void SetMountTableForTesting(std::optional<std::string> text);

} // namespace swh
