// SPDX-License-Identifier: MIT
#pragma once
// Folders where nobody else could take a file's name first or move it aside: the user's own
// folders that no one else may write into. Lock files live only in such folders.
#include "system/Directory.h"

#include <string>

namespace swh {

enum class PrivateFolderRule {
    // The user's own with mode 0700 exactly, as the desktop's runtime folder is meant to be.
    OwnerOnly,
    // The user's own, and neither its group nor others may write into it.
    NoOtherWriters,
};

// True when `hostPath` (links followed) is such a folder.
bool IsPrivateFolder(const std::string& hostPath, PrivateFolderRule rule);

// Opens `hostPath` when it is such a folder, checked through the open descriptor, so a folder
// swapped after a first look is not used either; closed otherwise. With `create`, missing levels
// are made for the user alone (0700) first, and the folder itself must not be a link.
Directory OpenPrivateFolder(const std::string& hostPath, PrivateFolderRule rule, bool create);

// This machine's name, with any "/" made "_" so it may be part of a file name; "localhost" when
// it has none.
std::string MachineName();

} // namespace swh
