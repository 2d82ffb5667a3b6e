// SPDX-License-Identifier: MIT
#pragma once
// The resident form's cleanings, one at a time on the worker thread (gui/tray/CleaningWorker.h),
// and what must not overlap one (the next evaluation, run-now, a hand-over, the settings'
// re-reading), which waits for its end and then runs in the order it came. While a cleaning runs
// it says so a few times a second, and once more at its end, so that the tip and the balloons
// follow it on the GUI thread.
#include "core/cleaning/CleaningRun.h"

#include <QObject>
#include <deque>
#include <functional>

class QTimer;

namespace swh {

class CleaningWorker;

class RunQueue : public QObject {
    Q_OBJECT
public:
    explicit RunQueue(QObject* parent = nullptr);

    bool IsCleaning() const;
    // Runs `operation` now when no cleaning runs and nothing waits, else after what waits.
    void WhenIdle(std::function<void()> operation);
    // Starts the cleaning of `request`: only where nothing runs (within an operation WhenIdle
    // runs, or right after checking IsCleaning).
    void Start(RunRequest request);
    // Waits for the cleaning in progress, and for those that what waited then begins (exit,
    // tests).
    void WaitForCleaning();
    // What waits is dropped, and the cleaning in progress stops at its next entry.
    void DropWaitingAndStop();
    // The cleaning in progress stops at its next entry; waits for its thread, but tells nothing
    // more of it (the form is going).
    void StopAndWait();
    bool StopRequested() const;

    // The cleaning's progress, balloons and outcomes to take, and the test's hooks.
    CleaningWorker& Worker() { return *Worker_; }
    const CleaningWorker& Worker() const { return *Worker_; }

signals:
    // A few times a second while a cleaning runs, and once at its end: there may be balloons,
    // outcomes and progress to show.
    void Progress();
    // A cleaning has ended, after its last Progress; what waited for it runs right after.
    void Ended();

private:
    void Finished();
    void RunWaiting();

    CleaningWorker* Worker_ = nullptr;
    QTimer* ProgressTimer_ = nullptr;
    std::deque<std::function<void()>> Waiting_;
};

} // namespace swh
