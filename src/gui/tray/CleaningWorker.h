// SPDX-License-Identifier: MIT
#pragma once
// Runs cleanings off the GUI thread, one at a time: the window repaints, the tray menu opens and
// dialogs answer while a long walk goes on. The worker gets copies of the items and of the
// settings; what the user must see of the walk (the newest balloon, how far it has got) is kept
// here for the GUI thread to take, and its end is signalled there.
#include "core/cleaning/CleaningRun.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace swh {

class CleaningWorker : public QObject {
    Q_OBJECT
public:
    explicit CleaningWorker(QObject* parent = nullptr);
    // Stops a cleaning in progress at its next entry and waits for it.
    ~CleaningWorker() override;

    // Runs `request` (its items one after another, in order) on a thread of its own. Only while
    // idle.
    void Start(RunRequest request);
    // True from Start until Collect: a cleaning is in progress, or has ended and is not yet
    // collected.
    bool IsRunning() const { return active_; }
    // True once the cleaning's thread has done its work (Finished is on its way).
    bool HasEnded() const { return ended_.load(); }
    // The cleaning stops at its next entry; the items after it are not begun.
    void RequestStop() { stopRequested_.store(true); }
    bool StopRequested() const { return stopRequested_.load(); }
    // Waits for the cleaning's thread to end.
    void Wait();
    // Waits, then takes the ended cleaning off: the worker is idle again.
    void Collect();

    struct Progress {
        std::string ItemName; // CP932; empty before the first item begins
        std::uint64_t FilesGone = 0;
    };
    Progress CurrentProgress() const;
    struct Balloon {
        std::string Title;
        std::string Text;
    };
    // The newest balloon asked for since the last call, if any.
    std::optional<Balloon> TakeBalloon();
    // The failures reported since the last call, in order: each one is shown, none replaced.
    std::vector<Balloon> TakeFailures();
    // What each item's run did, since the last call, in order.
    std::vector<ItemOutcome> TakeRuns();

    // Run on the worker thread at points of the walk; tests hold or change a walk there. Copied
    // when a cleaning starts: setting them later reaches the next cleaning.
    WalkHooks HooksForTesting;

signals:
    // Emitted from the worker thread when a cleaning has ended; delivered on the GUI thread.
    void Finished();

private:
    class Events;
    void Run(RunRequest request);

    std::thread thread_;
    bool active_ = false; // GUI thread only
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> ended_{true};
    std::atomic<std::uint64_t> filesGone_{0};
    mutable std::mutex mutex_; // guards what follows
    std::string itemName_;
    std::optional<Balloon> balloon_;
    std::vector<Balloon> failures_;
    std::vector<ItemOutcome> runs_;
};

} // namespace swh
