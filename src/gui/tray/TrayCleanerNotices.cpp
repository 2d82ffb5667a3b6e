// SPDX-License-Identifier: MIT
// The icon record, balloons and the tip: the engine's one channel to the user.
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/EngineTexts.h"
#include "core/schedule/ItemSchedule.h"
#include "gui/qt/QtText.h"
#include "gui/tray/CleaningWorker.h"
#include "gui/tray/RunQueue.h"
#include "gui/tray/TrayIcon.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/NumberText.h"

#include <QTimer>

namespace {

// A cleaning asks for the same two balloons thousands of times; convert each text once. The
// result is a copy (QString shares its data, so copying is cheap): a reference into a slot would
// be overwritten when the other text of the same balloon takes that slot.
QString Converted(const std::string& cp932) {
    struct Entry {
        std::string Cp932;
        QString Text;
    };
    static Entry recent[4];
    static unsigned nextSlot = 0;
    for (const Entry& e : recent)
        if (e.Cp932 == cp932 && !e.Text.isNull())
            return e.Text;
    Entry& slot = recent[nextSlot++ % 4];
    slot.Cp932 = cp932;
    slot.Text = swh::QStringFromCp932(cp932);
    return slot.Text;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

void TrayCleaner::ShowBalloonMessage(const std::string& title, const std::string& text) {
    if (SettingData_->ShowBaloon == 0)
        return;
    Notice.InfoTitle = swh::TruncateCp932(title, 63);
    Notice.Info = swh::TruncateCp932(text, 255);
    Notice.Timeout = 5000;
    Tray->ShowBalloon(Converted(Notice.InfoTitle), Converted(Notice.Info),
                      static_cast<int>(Notice.Timeout));
}

void TrayCleaner::ShowFailureNotice(const std::string& title, const std::string& text) {
    Notice.InfoTitle = swh::TruncateCp932(title, 63);
    Notice.Info = swh::TruncateCp932(text, 255);
    Tray->ShowFailure(swh::QStringFromCp932(Notice.InfoTitle), swh::QStringFromCp932(Notice.Info),
                      static_cast<int>(Notice.Timeout));
}

void TrayCleaner::SetTipText(const std::string& text) {
    const std::string before = Notice.Tip;
    Notice.Tip = swh::TruncateCp932(text, 127);
    if (Tray->WritesToStandardError() && FirstLine(before) == FirstLine(Notice.Tip))
        return;
    Tray->SetTip(swh::QStringFromCp932(Notice.Tip));
}

void TrayCleaner::UpdateTip() {
    // Each part appended on its own: GCC 12 at -O3 warns falsely of an overlapping copy in
    // "\n" + text (-Wrestrict).
    std::string tip = "Sorrelwickhaven";
    if (Paused_) {
        tip += " [";
        tip += swh::Cp932FromUtf8("一時停止");
        tip += ']';
    }
    if (SettingsUnsaved_) {
        tip += '\n';
        tip += swh::Cp932FromUtf8("設定が保存されていません");
    }
    const std::string detail = TipDetail();
    if (!detail.empty()) {
        tip += '\n';
        tip += detail;
    }
    // What the last run did comes last: the tip's limit cuts it first.
    if (!LastRunText_.empty()) {
        tip += '\n';
        tip += LastRunText_;
    }
    if (tip != Notice.Tip)
        SetTipText(tip);
    // The list editor's status bar has no first line to say that processing is paused.
    const std::string status =
        Paused_ && detail.empty() ? swh::Cp932FromUtf8("一時停止中") : detail;
    if (status != ShownDetail_) {
        ShownDetail_ = status;
        emit ScheduleStatusChanged(swh::QStringFromCp932(status));
    }
}

std::string TrayCleaner::TipDetail() const {
    if (!IsCleaning())
        return NextRunText();
    const swh::CleaningWorker::Progress progress = Runs_->Worker().CurrentProgress();
    return swh::Cp932FromUtf8("削除中: ") + progress.ItemName + " " +
           swh::GroupedDigits(progress.FilesGone) + swh::Cp932FromUtf8(" 件");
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
        const auto [named, first] = runs.try_emplace(item.Name(), *run);
        if (!first && *run < named->second)
            named->second = *run;
    }
    return runs;
}

void TrayCleaner::AnnounceNextRuns() {
    std::map<std::string, swh::TDateTime> runs = NextRuns();
    if (runs == NextRunsAnnounced_)
        return;
    NextRunsAnnounced_ = std::move(runs);
    emit NextRunsChanged();
}

void TrayCleaner::ShowScheduleNotices() {
    for (const std::string& notice : Schedule_->TakeNotices())
        ShowFailureNotice(swh::texts::Error(), notice);
}
