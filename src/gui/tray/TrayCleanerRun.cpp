// SPDX-License-Identifier: MIT
// The cleaning in progress: it runs on the worker thread while this form keeps the GUI thread
// free, shows its balloons and progress a few times a second, and, when it ends, lets what waited
// for it go on in the order it came.
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/EngineTexts.h"
#include "desktop/CleaningSetup.h"
#include "desktop/Trash.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/QtText.h"
#include "gui/tray/CleaningWorker.h"
#include "gui/tray/RunQueue.h"
#include "gui/tray/RunUndo.h"
#include "gui/tray/TrashPurge.h"
#include "gui/tray/TrashPurgeWorker.h"
#include "system/Cp932.h"
#include "system/DateTime.h"
#include "system/ErrorText.h"
#include "system/NumberText.h"

#include <algorithm>
#include <iterator>

bool TrayCleaner::IsCleaning() const {
    return Runs_->IsCleaning();
}

void TrayCleaner::CleanAllNow() {
    Runs_->WhenIdle([this] {
        std::vector<swh::Item> switchedOn;
        std::copy_if(Items_.begin(), Items_.end(), std::back_inserter(switchedOn),
                     [](const swh::Item& item) { return item.Rules.IsEnabled(); });
        StartCleaning(switchedOn);
    });
}

std::string TrayCleaner::LastRunLine(const swh::ItemOutcome& run) {
    const std::string begun = run.ItemName + " " + swh::FormatDateTime("hh:mm", run.Started) + " ";
    // A folder that is not there, cannot be read or was left for another process is what the run
    // has to say: "0件 0 B" would pass for an empty folder.
    switch (run.Target) {
    case swh::TargetState::Missing:
    case swh::TargetState::Unreadable:
        return begun + swh::ErrorReasonText(run.TargetWhy.Error());
    case swh::TargetState::Busy:
        return begun + swh::Cp932FromUtf8("別の処理が削除中");
    case swh::TargetState::Refused:
        return begun + swh::Cp932FromUtf8("空にできないフォルダ");
    default:
        break;
    }
    std::string line = begun + swh::GroupedDigits(run.FilesGone) + swh::Cp932FromUtf8("件 ") +
                       swh::ByteSizeText(run.BytesGone);
    if (run.FilesTrashed > 0)
        line += swh::Cp932FromUtf8("（ゴミ箱へ ") + swh::GroupedDigits(run.FilesTrashed) +
                swh::Cp932FromUtf8("件）");
    if (run.FilesOverCap > 0)
        line += swh::Cp932FromUtf8("（容量の上限で ") + swh::GroupedDigits(run.FilesOverCap) +
                swh::Cp932FromUtf8("件）");
    return line;
}

std::string TrayCleaner::RunTotalsLine(const std::vector<swh::ItemOutcome>& runs) {
    std::uint64_t gone = 0, trashed = 0, bytes = 0;
    for (const swh::ItemOutcome& run : runs) {
        gone += run.FilesGone;
        trashed += run.FilesTrashed;
        bytes += run.BytesGone;
    }
    std::string line = swh::GroupedDigits(runs.size()) + swh::Cp932FromUtf8(" アイテム ") +
                       swh::FormatDateTime("hh:mm", runs.front().Started) + " " +
                       swh::GroupedDigits(gone) + swh::Cp932FromUtf8("件 ") +
                       swh::ByteSizeText(bytes);
    if (trashed > 0)
        line += swh::Cp932FromUtf8("（ゴミ箱へ ") + swh::GroupedDigits(trashed) +
                swh::Cp932FromUtf8("件）");
    return line;
}

bool TrayCleaner::CleanNamedItemNow(const std::string& name) {
    const auto item = std::find_if(Items_.begin(), Items_.end(),
                                   [&name](const swh::Item& each) { return each.Name() == name; });
    if (item == Items_.end())
        return false;
    Runs_->WhenIdle([this, one = *item] { StartCleaning({one}); });
    return true;
}

void TrayCleaner::TakeBackLastRuns(std::vector<std::string> items) {
    // Not while a cleaning moves entries into the trash: it waits for its end, as run-now does;
    // nor beside a purge, which could take what it puts back.
    Runs_->WhenIdle([this, items = std::move(items)] {
        Purger_->Wait();
        swh::TrashJournal journal = swh::ProgramTrashJournal();
        const swh::UndoOutcome undone = swh::UndoLastRuns(journal, swh::DesktopTrash(), items);
        const bool allBack = undone.AllBack() && !undone.NothingToUndo();
        swh::ShowMessageBox(swh::UndoReport(undone), allBack ? tr("確認") : tr("エラー"),
                            swh::MessageButtons::Ok);
    });
}

void TrayCleaner::PurgeTrash(std::time_t before) {
    // Beside a cleaning is fine: it moves new entries, the purge takes old ones, and each writes
    // its own lines of the record.
    if (!Closing_)
        Purger_->Start(before);
}

void TrayCleaner::WaitForPurge() {
    Purger_->Wait();
}

void TrayCleaner::PurgeOldTrash() {
    if (SettingData_->TrashKeepDays > 0 && SettingsWereRead())
        PurgeTrash(swh::PurgeMoment(SettingData_->TrashKeepDays));
}

std::function<void(const std::string&)>& TrayCleaner::BeforeEnteringSubFolderForTesting() {
    return Runs_->Worker().HooksForTesting.BeforeEnteringSubFolder;
}

bool TrayCleaner::CleaningStopRequested() const {
    return Runs_->StopRequested();
}

bool TrayCleaner::StartCleaning(const std::vector<swh::Item>& asked) {
    std::vector<swh::Item> items = asked;
    if (items.empty() || Closing_ || !SettingsReadable() || !RulesReadable(items))
        return false;
    CurrentRun_.clear();
    Runs_->Start(swh::RunRequest{std::move(items), swh::CleaningSettingsFor(*SettingData_), {}});
    UpdateTip();
    return true;
}

void TrayCleaner::WaitForCleaning() {
    Runs_->WaitForCleaning();
}

void TrayCleaner::ShowCleaningProgress() {
    for (const swh::CleaningWorker::Balloon& failure : Runs_->Worker().TakeFailures())
        ShowFailureNotice(failure.Title, failure.Text);
    const std::vector<swh::ItemOutcome> runs = Runs_->Worker().TakeRuns();
    for (const swh::ItemOutcome& run : runs) {
        LastRuns_[run.ItemName] = run;
        CurrentRun_.push_back(run);
    }
    if (!runs.empty())
        LastRunText_ = swh::Cp932FromUtf8("前回: ") + (CurrentRun_.size() == 1
                                                           ? LastRunLine(CurrentRun_.front())
                                                           : RunTotalsLine(CurrentRun_));
    if (!runs.empty())
        emit LastRunChanged(swh::QStringFromCp932(LastRunText_));
    if (const auto balloon = Runs_->Worker().TakeBalloon())
        ShowBalloonMessage(balloon->Title, balloon->Text);
    UpdateTip();
}
