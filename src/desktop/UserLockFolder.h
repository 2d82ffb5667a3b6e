// SPDX-License-Identifier: MIT
#pragma once
// Where this user's lock files lie: a folder where nobody else could take a lock file's name
// first, or move it aside. That is $XDG_RUNTIME_DIR when it is the user's own folder with mode
// 0700, as the desktop's base folders are meant to be; else a folder under the home folder that
// only the user can write ($XDG_STATE_HOME/sorrelwickhaven, default
// ~/.local/state/sorrelwickhaven), never a shared folder such as /tmp.
#include "system/Directory.h"

#include <cstdint>
#include <string>

namespace swh {

struct LockFileLocation {
    std::string Folder; // host path; empty when there is no folder for it (no home folder)
    std::string Name;
    // The folder is the runtime folder itself, which must be mode 0700; any other is made when
    // missing and must be the user's own with no one else allowed to write into it.
    bool InRuntimeFolder = false;

    std::string Path() const { return Folder.empty() ? std::string() : Folder + "/" + Name; }
};

// The lock of the one running instance: ID#SWH3#EXE.lock in the runtime folder, else
// ID#SWH3#EXE-HOST.lock in the state folder, named after the machine since a home folder may be
// shared by several.
LockFileLocation InstanceLockFile();

// The lock of one target folder while it is cleaned, by its device and inode, so that every
// name of the folder (a link, a bind mount) takes the same lock: in sorrelwickhaven/ of the runtime
// folder, else in the state folder with the machine's name.
LockFileLocation TargetLockFile(std::uint64_t device, std::uint64_t inode);

// The same, the folder and the machine's name looked up once for all the targets of a run.
struct TargetLockFiles {
    LockFileLocation Where; // its folder; no name
    std::string Suffix;     // after the folder's identity: the machine's name in the state folder
    std::string NameOf(std::uint64_t device, std::uint64_t inode) const;
};
TargetLockFiles TargetLockFolder();

// Opens the folder of `location`, making the missing levels of a folder below the runtime folder
// or of the state folder for the user alone, and checks it through the open descriptor, so a folder
// swapped after a first look is not used either. Closed when it is not a safe folder.
Directory OpenLockFolder(const LockFileLocation& location);

} // namespace swh
