// SPDX-License-Identifier: MIT
#include "system/SizeLookAhead.h"

#include "system/OwnedFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace swh {

// Shared by the caller and the thread. Sizes and Known are sized before the hand-off, so the
// thread only writes by index and never resizes; Known holds a byte per name, each its own memory,
// so the thread writes one while the caller reads lower ones.
struct SizeLookAhead::Job {
    OwnedFd Folder;
    std::vector<std::string> Names;
    std::vector<std::uint64_t> Sizes;
    std::vector<unsigned char> Known;
    // How many names have been looked at: what lies below it is written and may be read.
    std::atomic<std::size_t> Done{0};
    std::atomic<bool> Cancelled{false};
};

// The job first, then ending_ under the lock, so the waiting thread wakes, returns, and can be
// joined.
SizeLookAhead::~SizeLookAhead() {
    Stop();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SizeLookAhead::Start(int folderFd, std::vector<std::string> names) {
    Stop();
    auto job = std::make_shared<Job>();
    // A copy of its own: the walk may close the folder while a look is still under way.
    job->Folder.Reset(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    // job_ stays empty here, so SizeOf gives nothing for every index.
    if (job->Folder.Get() < 0)
        return; // no look-ahead: the caller looks at each file itself
    job->Sizes.resize(names.size());
    job->Known.resize(names.size());
    job->Names = std::move(names);
    {
        const std::lock_guard lock(mutex_);
        job_ = job;
        waiting_ = std::move(job);
    }
    // One thread, started at the first Start and reused for each later job.
    if (!thread_.joinable())
        thread_ = std::thread([this] { Work(); });
    changed_.notify_all();
}

std::optional<std::uint64_t> SizeLookAhead::SizeOf(std::size_t index) const {
    // No lock: the acquire load pairs with the release store in Work, so every entry below Done is
    // written. With Done at 3, indices 0 to 2 may answer.
    if (!job_ || index >= job_->Done.load(std::memory_order_acquire) || !job_->Known[index])
        return std::nullopt;
    return job_->Sizes[index];
}

void SizeLookAhead::Stop() {
    std::unique_lock lock(mutex_);
    if (!job_)
        return;
    job_->Cancelled.store(true, std::memory_order_relaxed);
    // A job not yet taken up is dropped; one under way stops at its next name, and the wait lasts
    // until busy_ falls.
    waiting_.reset();
    changed_.wait(lock, [this] { return !busy_; });
    job_.reset();
}

void SizeLookAhead::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || waiting_ != nullptr; });
        if (ending_)
            return;
        const std::shared_ptr<Job> job = std::move(waiting_);
        // Set under the lock before it is let go, so a Stop that takes the lock afterwards waits
        // for this job.
        busy_ = true;
        lock.unlock();
        for (std::size_t i = 0; i < job->Names.size(); ++i) {
            if (job->Cancelled.load(std::memory_order_relaxed))
                break;
            struct stat st {};
            if (!job->Names[i].empty() && ::fstatat(job->Folder.Get(), job->Names[i].c_str(), &st,
                                                    AT_SYMLINK_NOFOLLOW) == 0) {
                job->Sizes[i] = static_cast<std::uint64_t>(st.st_size);
                job->Known[i] = 1;
            }
            // Advanced even when the look failed, so that name's Known stays 0 and SizeOf answers
            // nothing for it.
            job->Done.store(i + 1, std::memory_order_release);
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace swh
