// SPDX-License-Identifier: MIT
#pragma once
// With the trash on, a sub-folder of which nothing stays goes into the trash whole, as one entry
// the user restores in one step, instead of as one entry per file. This scan decides which
// sub-folders those are, exactly as the walk would decide file by file: nothing matched by a
// pattern, nothing too new, no mount point, nothing unreadable, no trash, nothing of another
// user's. It also notes what it met, so that the folder can be checked once it is in the trash. No
// Qt.
#include "core/cleaning/AgeGuard.h"
#include "core/cleaning/ExclusionPattern.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace swh {

class ChangeWatch;
class Directory;
class TrashAccess;

// One entry of a sub-folder's tree.
struct ScannedEntry {
    std::string HostName;
    std::string RelativePath; // host path below the target
    bool IsFolder = false;
    std::uint64_t Inode = 0; // of a file, as its folder's listing gave it
    std::uint64_t Size = 0;  // of a file
};

// A folder everything in which goes: its tree in the order the walk reports it, each folder after
// what it holds and the folder itself last.
struct WholeFolder {
    std::vector<ScannedEntry> Entries;
    std::uint64_t Files = 0;
    std::uint64_t Bytes = 0;
};

struct WholeFolderRules {
    const ExclusionList* Exclusions = nullptr;
    std::timespec KeepChangedAfter{};        // 0 seconds: no age guard
    const CapTakenFiles* CapTakes = nullptr; // of the files too new, those going all the same
    const TrashAccess* Trash = nullptr;
    std::function<bool()> StopRequested;
    // A tree larger than this is walked file by file: the scan keeps a note of each entry (about
    // 150 bytes), and a sub-folder of millions would hold hundreds of megabytes.
    std::size_t MostEntries = 200000;
    // When given, each folder is watched from before it is looked at: the scan's finding then
    // holds for the moment the watch is asked, not only for the moment each folder was listed.
    // A folder that cannot be watched is not whole.
    ChangeWatch* Watch = nullptr;
    // Just after a folder is listed, with its host path below the target; tests act here.
    std::function<void(const std::string& relativePath)> AfterListingForTesting;
};

struct FolderScan {
    // The scanned folder itself, when all of it goes.
    std::optional<WholeFolder> Root;
    // Otherwise the largest folders inside it that go whole, by inode.
    std::unordered_map<std::uint64_t, WholeFolder> Inner;
};

// Scans `folder`, open, named `hostName` at `relativePath` below the target.
FolderScan ScanFolder(const Directory& folder, const std::string& hostName,
                      const std::string& relativePath, const WholeFolderRules& rules);

// The same entries (names, places, inodes, kinds), in whatever order a listing gave them.
bool SameTree(const WholeFolder& a, const WholeFolder& b);

} // namespace swh
