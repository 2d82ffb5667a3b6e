// SPDX-License-Identifier: MIT
#pragma once
// The kernel's pseudo file systems (proc, sysfs, devtmpfs, cgroup, debugfs and the like) hold no
// user's files: what looks like a file there is a kernel setting or a device. Nothing on one is
// ever emptied or given a permission.
#include <string_view>

namespace swh {

// True when the open file or folder `fd` lies on a pseudo file system, by its file system magic.
// With `lookUpDeviceFolders`, a tmpfs is also looked up in the mount table, since devtmpfs (the
// device folder) shares the magic of an ordinary tmpfs; that look-up reads /proc/self/mountinfo.
bool IsOnPseudoFileSystem(int fd, bool lookUpDeviceFolders);

// True when `type`, a file system type as the mount table names it ("proc", "devtmpfs", ...),
// is one of the same pseudo file systems.
bool IsPseudoFileSystemType(std::string_view type);

// The same, or an automounter's trigger (which mounts what it stands for as soon as it is looked
// into), huge memory pages or the RPC pipes: nothing the folder tree offers as a place for files.
bool IsNoPlaceForFiles(std::string_view type);

} // namespace swh
