// SPDX-License-Identifier: MIT
#pragma once
// Deletes the files of one folder on a thread of its own while the walk empties another: two
// folders are emptied at once, each deletion in the folder's own lock of the file system, where
// one thread alone waits on every deletion in turn. The walk decides everything before (which
// folder, which files go) and reports everything after, in its own order; this only deletes.
// No Qt.
#include "system/Directory.h"
#include "system/Result.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace swh {

// One folder to empty: its listing, which entries go, and what became of each.
struct EmptyingJob {
    Directory Folder;
    std::vector<DirectoryEntry> Entries;
    std::vector<unsigned char> Goes; // by entry: to be deleted
    // By entry, once it was dealt with: its bytes (of one deleted) and why it could not go.
    std::vector<std::uint64_t> Sizes;
    std::vector<Result> Results;
    // Entries [0, Done) were dealt with; a stopped job ends short of them all.
    std::size_t Done = 0;
};

class FolderEmptier {
public:
    FolderEmptier() = default;
    ~FolderEmptier();
    FolderEmptier(const FolderEmptier&) = delete;
    FolderEmptier& operator=(const FolderEmptier&) = delete;

    // Starts on the job; none may be under way.
    void Start(std::unique_ptr<EmptyingJob> job);
    // Waits for the job and gives it back; with `stop`, the thread leaves it at the next entry.
    std::unique_ptr<EmptyingJob> Finish(bool stop);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::unique_ptr<EmptyingJob> job_; // the job, while the thread has it or after
    bool waiting_ = false;             // started, not yet finished by the thread
    bool ending_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace swh
