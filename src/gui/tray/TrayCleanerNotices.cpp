// SPDX-License-Identifier: MIT
// The engine's one channel to the user, through its notices (gui/tray/TrayNotices.h): balloons,
// failures, and the tip with the next run on schedule.
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/EngineTexts.h"
#include "core/schedule/ItemSchedule.h"
#include "gui/qt/QtText.h"
#include "gui/tray/CleaningWorker.h"
#include "gui/tray/RunQueue.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/NumberText.h"

#include <QTimer>

void TrayCleaner::ShowBalloonMessage(const std::string& title, const std::string& text) {
    // Ordinary balloons obey the user's balloon setting; failure notices below have no such check
    // and are always passed on.
    if (SettingData_->ShowBaloon != 0)
        Notices_->ShowBalloon(title, text);
}

void TrayCleaner::ShowFailureNotice(const std::string& title, const std::string& text) {
    Notices_->ShowFailure(title, text);
}

void TrayCleaner::SetTipText(const std::string& text) {
    Notices_->SetTip(text);
}

void TrayCleaner::UpdateTip() {
    const std::string detail = TipDetail();
    const std::string tip =
        swh::TrayNotices::TipText(Paused_, SettingsUnsaved_, detail, LastRunText_);
    // The tip is handed on only when its text changes, so an unchanged tip costs nothing at each
    // update.
    if (tip != Notice.Tip)
        SetTipText(tip);
    // The list editor's status bar has no first line to say that processing is paused.
    const std::string status =
        Paused_ && detail.empty() ? swh::Cp932FromUtf8("一時停止中") : detail;
    // The status signal is emitted only on a change as well, so the list editor sees no repeats.
    if (status != ShownDetail_) {
        ShownDetail_ = status;
        emit ScheduleStatusChanged(swh::QStringFromCp932(status));
    }
}

std::string TrayCleaner::TipDetail() const {
    // During a cleaning the detail shows its progress, the item name and files removed so far,
    // instead of the next run.
    if (!IsCleaning())
        return NextRunText();
    const swh::CleaningWorker::Progress progress = Runs_->Worker().CurrentProgress();
    return swh::Cp932FromUtf8("削除中: ") + progress.ItemName + " " +
           swh::GroupedDigits(progress.FilesGone) + swh::Cp932FromUtf8("件");
}

std::string TrayCleaner::NextRunText() const {
    // Nothing runs while the timer is off (paused, or no list yet).
    if (!TimerForCleaner->isActive())
        return {};
    const std::timespec now = swh::NowMoment();
    const swh::Item* next = nullptr;
    swh::TDateTime nextRun = 0.0;
    for (const swh::Item& item : Items_) {
        const std::optional<swh::TDateTime> run = Schedule_->NextRun(item, now);
        // The strict less-than keeps the first of equal times in list order: items A and B both
        // due at 10:00 leave A as the one named.
        if (run && (next == nullptr || *run < nextRun)) {
            next = &item;
            nextRun = *run;
        }
    }
    if (next == nullptr)
        return {};
    // A run later than today says its day too.
    const bool today = swh::FormatDateTime("yyyy/mm/dd", swh::LocalDateTimeOf(now)) ==
                       swh::FormatDateTime("yyyy/mm/dd", nextRun);
    return swh::Cp932FromUtf8("次回: ") + next->Name() + " " +
           swh::FormatDateTime(today ? "hh:mm" : "yyyy/mm/dd hh:mm", nextRun);
}

std::map<std::string, swh::TDateTime> TrayCleaner::NextRuns() const {
    std::map<std::string, swh::TDateTime> runs;
    if (!TimerForCleaner->isActive())
        return runs;
    const std::timespec now = swh::NowMoment();
    for (const swh::Item& item : Items_) {
        const std::optional<swh::TDateTime> run = Schedule_->NextRun(item, now);
        if (!run)
            continue;
        // Items sharing a name share one entry holding the earliest run: 10:00 then 09:30 for the
        // same name leave 09:30.
        const auto [named, first] = runs.try_emplace(item.Name(), *run);
        if (!first && *run < named->second)
            named->second = *run;
    }
    return runs;
}

void TrayCleaner::AnnounceNextRuns() {
    std::map<std::string, swh::TDateTime> runs = NextRuns();
    // The signal fires only when some name or time differs from what was last announced.
    if (runs == NextRunsAnnounced_)
        return;
    NextRunsAnnounced_ = std::move(runs);
    emit NextRunsChanged();
}

void TrayCleaner::ShowScheduleNotices() {
    // Taking the notices empties the schedule's store, so each is shown once, as a failure that
    // ignores the balloon setting.
    for (const std::string& notice : Schedule_->TakeNotices())
        ShowFailureNotice(swh::texts::Error(), notice);
}
