// SPDX-License-Identifier: MIT
// The minute tick: when the item list is looked at (at each change of the clock's minute and at
// every sixtieth tick), which items are due then, and what becomes of an item after its run.
#include "gui/tray/TrayCleaner.h"

#include "core/schedule/ItemSchedule.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/tray/RunQueue.h"
#include "system/Clock.h"

#include <QScopedValueRollback>
#include <QTimer>

void TrayCleaner::TimerForCleanerTimer() {
    // A box shown while a tick runs (the error display) runs a nested loop in which the timer
    // goes on firing. Such a tick is dropped like a late one: two evaluations must never walk the
    // list at once, since each may free the node the other stands on.
    if (InTimerTick_)
        return;
    // A tick during a cleaning waits for its end, once however many come, as the system's late
    // ticks do: the evaluation after the cleaning is not made up for the minutes it took. Pausing
    // meanwhile drops it with the timer.
    if (IsCleaning()) {
        if (!TickWaiting_) {
            TickWaiting_ = true;
            Runs_->WhenIdle([this] {
                TickWaiting_ = false;
                if (TimerForCleaner->isActive())
                    TimerForCleanerTimer();
            });
        }
        return;
    }
    const QScopedValueRollback<bool> inTick(InTimerTick_, true);

    // An error raised while evaluating ends this tick only, with a box of its own.
    swh::RunHandler([this] {
        if (Tick_.Tick(swh::Now()))
            CheckDueItems();
    });
}

void TrayCleaner::CheckDueItems() {
    // The due items are cleaned together, in list order, once the pass has looked at them all;
    // each is cleaned from a copy, so a one-time item can leave the list at once.
    std::vector<swh::Item> due;
    const std::timespec now = swh::NowMoment();
    Schedule_->ClampToClock(now);
    for (auto item = Items_.begin(); item != Items_.end();) {
        if (!Schedule_->IsDue(*item, now)) {
            ++item;
            continue;
        }
        due.push_back(*item);
        if (item->RunsOnce()) {
            item = Items_.erase(item);
            continue;
        }
        ++item;
    }
    // A run that could not start (the settings unreadable) is still owed: its interval counts
    // from the evaluation that starts it.
    if (StartCleaning(due)) {
        for (const swh::Item& item : due)
            Schedule_->RecordRun(item, now);
        Schedule_->SaveIfChanged();
        ShowScheduleNotices();
    }
    UpdateTip();
    AnnounceNextRuns();
}
