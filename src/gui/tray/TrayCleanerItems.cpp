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
    const swh::LoadedList list = swh::LoadList(swh::HostPathFromCp932(path));
    UnreadRules_.clear();
    RulesFailureTold_ = false;
    if (list.TooLarge) {
        ShowBalloonMessage(swh::texts::Error(), swh::texts::ListTooLarge() + path);
        return ListLoad::TooLarge;
    }
    Schedule_->BeginList(path);
    // Rules that cannot be read are said at the first run that would need them; lines passed
    // over are said now, whatever the balloon setting: an item may be doing what it should not.
    if (!list.RulesRead)
        UnreadRules_ = list.RulesPath;
    else if (!list.RulesProblems.empty())
        ShowFailureNotice(swh::texts::Attention(),
                          swh::texts::RulesLinesUnread(list.RulesPath, list.RulesProblems));
    std::size_t lines = 0;
    for (const swh::ListEntry& entry : list.Entries) {
        if (swh::TerminationRequested()) // a signal stops the load
            break;
        ++lines;
        AddItem(entry);
    }
    // A load cut short, or a file that could not be read to its end, leaves the run times of the
    // items it did not reach as they are.
    if (lines == list.Entries.size() && list.Read.Ok()) {
        Schedule_->EndList(Items_);
        ShowScheduleNotices();
    }
    return lines > 0 ? ListLoad::Items : ListLoad::NoItems;
}

void TrayCleaner::AddItemFromLine(const swh::ListItem& fields) {
    AddItem(swh::ListEntry{fields, {}});
}

void TrayCleaner::AddItem(const swh::ListEntry& entry) {
    swh::Item item = swh::ReadItem(entry);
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

bool TrayCleaner::RulesReadable(std::vector<swh::Item>& items) {
    if (UnreadRules_.empty())
        return true;
    const swh::RulesFileContents rules = swh::ReadRulesFile(UnreadRules_);
    if (!rules.Read) {
        // Said once until the file can be read again, not at every due minute.
        if (!RulesFailureTold_) {
            RulesFailureTold_ = true;
            ShowFailureNotice(swh::texts::Error(),
                              swh::texts::RulesUnreadable(UnreadRules_, rules.Read) +
                                  swh::Cp932FromUtf8("\n読み込めるまで削除は行いません。"));
        }
        return false;
    }
    if (!rules.Problems.empty())
        ShowFailureNotice(swh::texts::Attention(),
                          swh::texts::RulesLinesUnread(UnreadRules_, rules.Problems));
    const auto give = [&rules](std::vector<swh::Item>& to) {
        for (swh::Item& item : to) {
            const auto found = rules.ByName.find(item.Name());
            item.Rules = found == rules.ByName.end() ? swh::ItemRules{} : found->second;
        }
    };
    give(Items_);
    give(items);
    UnreadRules_.clear();
    RulesFailureTold_ = false;
    return true;
}
