// SPDX-License-Identifier: MIT
// The cleaning in progress: it runs on the worker thread while this form keeps the GUI thread
// free, shows its balloons and progress a few times a second, and, when it ends, lets what waited
// for it go on in the order it came.
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/EngineTexts.h"
#include "core/cleaning/RunSummary.h"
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
                                                           ? swh::ItemRunLine(CurrentRun_.front())
                                                           : swh::RunTotalsLine(CurrentRun_));
    if (!runs.empty())
        emit LastRunChanged(swh::QStringFromCp932(LastRunText_));
    if (const auto balloon = Runs_->Worker().TakeBalloon())
        ShowBalloonMessage(balloon->Title, balloon->Text);
    UpdateTip();
}
