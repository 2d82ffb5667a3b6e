// SPDX-License-Identifier: MIT
#pragma once
// How a step that touches the disk went: nothing to say when it worked, else the errno and the
// step that failed. Every layer hands failures on in this one form, from the system call to the
// message, the log line or the exit status, so what the user is told is the reason the kernel
// gave, and a test or the fault sweep can check which one that was.
#include <cerrno>
#include <cstdint>

namespace swh {

enum class Step : std::uint8_t {
    None,
    Open,   // opening a file or folder, or finding the folder a file lies in
    List,   // reading a folder's entries
    Read,   // reading a file's contents
    Status, // looking at an entry (stat)
    Check,  // what was found is not what may be acted on (another's file, a link, a folder)
    Create, // making a file or folder
    Write,
    Sync, // syncing a file's contents
    Close,
    Rename,
    Remove,     // deleting a file or removing a folder
    SyncFolder, // syncing the folder after a rename, so the rename is on disk
    Lock,
};

class [[nodiscard]] Result {
public:
    constexpr Result() = default;
    // A failure of `step`; an errno of 0 (a call that failed without saying why) counts as EIO,
    // so a failure is never taken for success.
    static constexpr Result Failed(Step step, int error) {
        return Result(step, error != 0 ? error : EIO);
    }
    // A failure of `step` with the errno the last call left.
    static Result FromErrno(Step step) { return Failed(step, errno); }

    constexpr bool Ok() const { return error_ == 0; }
    constexpr explicit operator bool() const { return Ok(); }
    // errno of the failure; 0 when it worked.
    constexpr int Error() const { return error_; }
    constexpr Step FailedStep() const { return step_; }

    constexpr bool operator==(const Result&) const = default;

private:
    constexpr Result(Step step, int error) : error_(error), step_(step) {}
    int error_ = 0;
    Step step_ = Step::None;
};

// The step's name in English, for lines meant for developers (the fault sweep, tests).
const char* StepName(Step step);

} // namespace swh
