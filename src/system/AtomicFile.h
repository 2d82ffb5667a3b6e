// SPDX-License-Identifier: MIT
#pragma once
// Replaces a whole file so that a crash or a full disk leaves either the old file or the new one,
// never a mix: temporary file in the same folder, every write checked, fsync, rename, fsync of the
// folder. The new file is always the user's own: a file of another user is never replaced.
#include "system/Result.h"

#include <string>
#include <string_view>

namespace swh {

// What a save does with a symbolic link at the path it was given.
enum class LinkAtPath {
    // The file the link names is replaced and the link kept, but only through a link the kernel
    // would let this user follow where others may plant one: the user's own link, one in a folder
    // that is not both sticky and writable by all, or one owned by that folder's owner.
    Follow,
    // The name itself is replaced: a link there gives way to the new file, and its target is
    // never touched.
    Replace,
};

// How a save went: true when the bytes are now the file's whole content, safely on disk, else the
// errno of the step that failed, for the user to be told why.
using SaveResult = Result;

// Writes `bytes` as the file's whole content; on failure the old file is untouched. A file that
// could not be written in place (no write permission, or read-only even for root), or that
// belongs to another user, is not replaced (EACCES). The new file keeps the old one's permissions,
// and its group where the user may give it that group, else it takes the user's own group.
// A folder that cannot be synced after the rename fails the save too (EIO, ENOSPC, EROFS...): the
// folder then shows the new file, but a crash may still bring the old one back.
SaveResult WriteFileAtomically(const std::string& hostPath, std::string_view bytes,
                               LinkAtPath links = LinkAtPath::Follow);

// Stands in for fsync of the folder after the rename, for tests: a disk that fails just that
// sync is not to be had on demand. Returns 0, or -1 with errno set; null puts fsync back.
using FolderSync = int (*)(int folderFd);
void SetFolderSyncForTesting(FolderSync sync);

// Removes the temporary files that a save of `hostPath` left when the process was killed during
// it (".name.XXXXXX" beside the file, regular files of this user's only).
void RemoveLeftoverTemporaryFiles(const std::string& hostPath);

} // namespace swh
