// SPDX-License-Identifier: MIT
#include "desktop/UserLockFolder.h"

#include "system/HomeFolder.h"
#include "system/PrivateFolder.h"

#include <cstdlib>
#include <utility>

namespace swh {
namespace {

const char* AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

// $XDG_RUNTIME_DIR, when it names a folder of the user's alone.
const char* RuntimeFolder() {
    const char* runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    return runtime != nullptr && IsPrivateFolder(runtime, PrivateFolderRule::OwnerOnly) ? runtime
                                                                                        : nullptr;
}

// The state folder's sorrelwickhaven/; empty without a home folder.
std::string StateFolder() {
    if (const char* stateHome = AbsoluteVariable("XDG_STATE_HOME"))
        return std::string(stateHome) + "/sorrelwickhaven";
    if (const std::string home = HomeFolder(); !home.empty())
        return home + "/.local/state/sorrelwickhaven";
    return {};
}

} // namespace

LockFileLocation InstanceLockFile() {
    if (const char* runtime = RuntimeFolder())
        return {runtime, "ID#SWH3#EXE.lock", true};
    const std::string state = StateFolder();
    if (state.empty())
        return {};
    return {state, "ID#SWH3#EXE-" + MachineName() + ".lock", false};
}

std::string TargetLockFiles::NameOf(std::uint64_t device, std::uint64_t inode) const {
    return "target-" + std::to_string(device) + "-" + std::to_string(inode) + Suffix + ".lock";
}

TargetLockFiles TargetLockFolder() {
    if (const char* runtime = RuntimeFolder())
        return {{std::string(runtime) + "/sorrelwickhaven", {}, false}, {}};
    const std::string state = StateFolder();
    if (state.empty())
        return {};
    std::string suffix = "-";
    suffix += MachineName();
    return {{state, {}, false}, std::move(suffix)};
}

LockFileLocation TargetLockFile(std::uint64_t device, std::uint64_t inode) {
    TargetLockFiles files = TargetLockFolder();
    if (files.Where.Folder.empty())
        return {};
    files.Where.Name = files.NameOf(device, inode);
    return files.Where;
}

Directory OpenLockFolder(const LockFileLocation& location) {
    if (location.Folder.empty())
        return Directory();
    // The runtime folder was named by the desktop and is never made here; a folder below it and
    // the state folder are made when missing, and must not be links.
    return location.InRuntimeFolder
               ? OpenPrivateFolder(location.Folder, PrivateFolderRule::OwnerOnly, false)
               : OpenPrivateFolder(location.Folder, PrivateFolderRule::NoOtherWriters, true);
}

} // namespace swh
