// SPDX-License-Identifier: MIT
#pragma once
// Looks up the sizes of a folder's files on a thread of its own, ahead of the thread that deletes
// them: the bytes a run frees are counted from a look at each file that goes, which would
// otherwise cost the deleting thread a call a file beside the deletion itself. Sizes only: what a
// rule decides by is looked at by the deciding thread itself, at the moment it decides.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace swh {

class SizeLookAhead {
public:
    SizeLookAhead() = default;
    ~SizeLookAhead();
    SizeLookAhead(const SizeLookAhead&) = delete;
    SizeLookAhead& operator=(const SizeLookAhead&) = delete;

    // Starts on `names` in the folder open as `folderFd` (the thread takes a copy of the
    // descriptor), in their order; an empty name is passed over. The folder started before is let
    // go first.
    void Start(int folderFd, std::vector<std::string> names);
    // The size of names[index] of the folder started last, once it has been looked up; nothing
    // before that, or where the look failed (the caller looks itself).
    std::optional<std::uint64_t> SizeOf(std::size_t index) const;
    // Lets go of the folder: returns once the thread looks at it no more.
    void Stop();

private:
    struct Job;
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<Job> job_;     // the folder of the last Start, as its caller sees it
    std::shared_ptr<Job> waiting_; // handed to the thread, not taken up yet
    bool busy_ = false;            // the thread is at a job
    bool ending_ = false;
    std::thread thread_;
};

} // namespace swh
