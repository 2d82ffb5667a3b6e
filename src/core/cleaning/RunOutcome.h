// SPDX-License-Identifier: MIT
#pragma once
// What a run did, item by item: what went (deleted or into the trash), what stayed, what failed
// and why, and what became of the target folder itself. The tray, the editor and the command line
// show it each in their own way; none of them counts for itself. No Qt.
#include "system/DateTime.h"
#include "system/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swh {

// What became of an item's target folder.
enum class TargetState {
    Cleaned,     // walked to its end (single entries may still have failed)
    Missing,     // not there (may be meant: a removable disk, a folder made later)
    Unreadable,  // could not be opened or listed
    Refused,     // the root, a home folder or a pseudo file system: never emptied
    Busy,        // another process was cleaning it: left for this time
    Stopped,     // a stop was asked for before or during its walk
    Interrupted, // its walk ended by an error of its own (out of memory)
    NotWalkable, // its path is empty, relative or cannot be held by a host path
};

// One entry that could not go.
struct EntryFailure {
    std::string Name;         // CP932, as the logs write it
    std::string RelativePath; // host path below the target, where the walk follows paths
    bool IsFolder = false;
    Result Why;
};

struct ItemOutcome {
    std::string ItemName; // CP932
    std::string Folder;   // CP932, as the list holds it
    TDateTime Started = 0.0;
    TargetState Target = TargetState::Cleaned;
    Result TargetWhy;               // why the target is Missing or Unreadable
    std::uint64_t FilesGone = 0;    // deleted or into the trash
    std::uint64_t FilesTrashed = 0; // of those, into the trash
    std::uint64_t FilesOverCap = 0; // of those, kept by age but taken by the size cap
    std::uint64_t FilesKept = 0;
    std::uint64_t BytesGone = 0;
    // Entries that could not go, in walk order, and logs that could not be written.
    std::vector<EntryFailure> Failed;
    std::uint64_t LogFailures = 0;
    // Lines of the record of moved entries that could not be written (the first is told as a
    // log failure): what they name stays in the trash, unrecorded.
    std::uint64_t RecordFailures = 0;

    // True when something the user must hear of went wrong: an entry that could not go, a log
    // that could not be written, a target that could not be read, was busy, or whose walk ended
    // early by an error. A missing target and a refused one are the list's own state, said apart.
    bool HasFailures() const {
        return !Failed.empty() || LogFailures != 0 || Target == TargetState::Unreadable ||
               Target == TargetState::Busy || Target == TargetState::Interrupted ||
               Target == TargetState::NotWalkable;
    }
};

struct RunOutcome {
    std::vector<ItemOutcome> Items; // in the order they ran; items never begun are not here
    bool Stopped = false;           // a stop ended the run before its end

    bool HasFailures() const;
    std::uint64_t FilesGone() const;
    std::uint64_t FilesTrashed() const;
    std::uint64_t FilesKept() const;
    std::uint64_t BytesGone() const;
    std::uint64_t Failures() const; // entries that could not go, and logs not written
};

} // namespace swh
