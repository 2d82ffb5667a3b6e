// SPDX-License-Identifier: MIT
#include "core/cleaning/FolderEmptier.h"

#include <utility>

namespace swh {

// The stop flag is raised before taking the lock, so a job under way leaves off at its next entry.
// The wait below then lets the thread finish that job before it is told to end.
FolderEmptier::~FolderEmptier() {
    // A job still under way ends at its next entry.
    stop_.store(true, std::memory_order_relaxed);
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_; });
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void FolderEmptier::Start(std::unique_ptr<EmptyingJob> job) {
    // Sizes and Results are sized here, so Work can write them by index without growing them.
    job->Sizes.assign(job->Entries.size(), 0);
    job->Results.assign(job->Entries.size(), Result());
    job->Done = 0;
    // The flag is cleared before the job is published, so a stop asked of the last job does not
    // end this one at once.
    stop_.store(false, std::memory_order_relaxed);
    {
        const std::lock_guard lock(mutex_);
        job_ = std::move(job);
        waiting_ = true;
    }
    // The thread is made on the first Start only and serves every later job.
    if (!thread_.joinable())
        thread_ = std::thread([this] { Work(); });
    changed_.notify_all();
}

std::unique_ptr<EmptyingJob> FolderEmptier::Finish(bool stop) {
    if (stop)
        stop_.store(true, std::memory_order_relaxed);
    std::unique_lock lock(mutex_);
    // The job is returned only after the thread has cleared waiting_ and no longer touches it.
    // job_ stays null until the next Start.
    changed_.wait(lock, [this] { return !waiting_; });
    return std::move(job_);
}

void FolderEmptier::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || waiting_; });
        if (ending_)
            return;
        EmptyingJob& job = *job_;
        // The job is used without the lock, since no other method touches it while waiting_ is
        // true.
        lock.unlock();
        std::size_t i = 0;
        for (; i < job.Entries.size() && !stop_.load(std::memory_order_relaxed); ++i) {
            if (!job.Goes[i])
                continue;
            const std::string& name = job.Entries[i].HostName;
            // The bytes a run frees are counted from what it removes.
            if (const std::optional<EntryStatus> status = job.Folder.StatusOf(name))
                job.Sizes[i] = status->Size;
            job.Results[i] = job.Folder.DeleteEntry(name);
        }
        // i stops short of Entries.size() only when a stop was seen, leaving the later entries
        // undealt with.
        job.Done = i;
        lock.lock();
        waiting_ = false;
        changed_.notify_all();
    }
}

} // namespace swh
