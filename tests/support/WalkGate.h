// SPDX-License-Identifier: MIT
#pragma once
// Holds the resident form's cleaning on its worker thread when the walk is about to enter the
// sub-folder named, so that a test can act while a cleaning runs. The walk goes on when the test
// releases it, or when its stop has been asked for (the program is ending).
#include "gui/tray/TrayCleaner.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace swh::test {

class WalkGate {
public:
    WalkGate(TrayCleaner& cleaner, std::string folderName)
        : cleaner_(cleaner), folderName_(std::move(folderName)) {
        cleaner_.BeforeEnteringSubFolderForTesting() = [this](const std::string& name) {
            if (name == folderName_)
                Hold();
        };
    }
    ~WalkGate() {
        Release();
        cleaner_.WaitForCleaning();
        cleaner_.BeforeEnteringSubFolderForTesting() = nullptr;
    }
    WalkGate(const WalkGate&) = delete;
    WalkGate& operator=(const WalkGate&) = delete;

    // Waits until the walk stands at the gate.
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    void Hold() {
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        // The stop is asked for on the GUI thread without a word to the gate, so look again now
        // and then.
        while (!released_ && !cleaner_.CleaningStopRequested())
            changed_.wait_for(lock, std::chrono::milliseconds(5));
    }

    TrayCleaner& cleaner_;
    std::string folderName_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

} // namespace swh::test
