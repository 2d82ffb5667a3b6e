// SPDX-License-Identifier: MIT
// Runtime items: the items read from a list file, with their validation and warnings.
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/CleaningWalk.h"
#include "core/cleaning/EngineTexts.h"
#include "core/schedule/ItemSchedule.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/qt/TerminationSignals.h"
#include "gui/tray/RunQueue.h"
#include "system/Clock.h"
#include "system/ConvertError.h"
#include "system/Cp932.h"
#include "system/HostPath.h"

#include <QTimer>

bool TrayCleaner::LoadItemList(const std::string& path) {
    return LoadItems(path) == ListLoad::Items;
}

TrayCleaner::ListLoad TrayCleaner::LoadItems(const std::string& path) {
    Items_.clear();
    const swh::ListFileContents list = swh::LoadListFile(swh::HostPathFromCp932(path));
    if (list.TooLarge) {
        ShowBalloonMessage(swh::texts::Error(), swh::texts::ListTooLarge() + path);
        return ListLoad::TooLarge;
    }
    Schedule_->BeginList(path);
    std::size_t lines = 0;
    for (const swh::ListItem& fields : list.Items) {
        if (swh::TerminationRequested()) // a signal stops the load
            break;
        ++lines;
        AddItemFromLine(fields);
    }
    // A load cut short, or a file that could not be read to its end, leaves the run times of the
    // items it did not reach as they are.
    if (lines == list.Items.size() && list.Read.Ok()) {
        Schedule_->EndList(Items_);
        ShowScheduleNotices();
    }
    return lines > 0 ? ListLoad::Items : ListLoad::NoItems;
}

void TrayCleaner::AddItemFromLine(const swh::ListItem& fields) {
    swh::Item item = swh::ReadItem(fields);
    // An unreadable date is shown by the standard error display, and the load ends there.
    if (item.DateFault)
        throw swh::ConvertError(*item.DateFault);
    if (item.Due && *item.Due < swh::Now()) {
        ShowBalloonMessage(swh::texts::Attention(), swh::texts::DueDatePassed());
        return;
    }
    // A folder that could only be walked from somewhere unintended is no item at all.
    if (!item.HasSchedule() || !swh::CleaningWalk::IsWalkableFolderPath(item.FolderPath())) {
        ShowBalloonMessage(swh::texts::Error(), swh::texts::InvalidItem());
        return;
    }
    Items_.push_back(std::move(item));
    Schedule_->Track(Items_.back(), swh::NowMoment().tv_sec);
}

void TrayCleaner::HandOverList(const std::string& path) {
    Runs_->WhenIdle([this, path] {
        ClearItemList();
        // An unreadable date in the file is shown like any other; the items before it stand.
        bool hasItems = false;
        swh::RunHandler([&] { hasItems = LoadItemList(path); });
        // A new user's first list starts the schedule; a paused one stays paused.
        if (hasItems && !Paused_)
            TimerForCleaner->start();
        UpdateTip();
        AnnounceNextRuns();
    });
}

void TrayCleaner::ClearItemList() {
    Items_.clear();
}
