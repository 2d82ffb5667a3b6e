// SPDX-License-Identifier: MIT
#include "gui/tray/TrayCleaner.h"

#include "core/cleaning/EngineTexts.h"
#include "core/list/SettingsFile.h"
#include "core/schedule/ItemSchedule.h"
#include "desktop/DataFolder.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/tray/ProgramIcons.h"
#include "gui/tray/RunQueue.h"
#include "gui/tray/TrashPurgeWorker.h"
#include "gui/tray/TrayIcon.h"
#include "system/AtomicFile.h"
#include "system/FileOps.h"
#include "system/HostPath.h"

#include <QCloseEvent>
#include <QIcon>
#include <QTimer>

TrayCleaner* TheTrayCleaner = nullptr;

TrayCleaner::TrayCleaner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormCleaner"));
    setWindowTitle(QStringLiteral("Sorrelwickhaven"));
    TimerForCleaner = new QTimer(this);
    TimerForCleaner->setObjectName(QStringLiteral("TimerForCleaner"));
    TimerForCleaner->setInterval(1000);
    connect(TimerForCleaner, &QTimer::timeout, this, &TrayCleaner::TimerForCleanerTimer);
    Runs_ = new swh::RunQueue(this);
    connect(Runs_, &swh::RunQueue::Progress, this, &TrayCleaner::ShowCleaningProgress);
    connect(Runs_, &swh::RunQueue::Ended, this, &TrayCleaner::CleaningEnded);
    Purger_ = new swh::TrashPurgeWorker(this);
    connect(Purger_, &swh::TrashPurgeWorker::Finished, this,
            [this](const swh::PurgeReport& report) {
                if (report.Failure && !Closing_)
                    ShowFailureNotice(swh::texts::Error(), *report.Failure);
            });
    PurgeTimer_ = new QTimer(this);
    PurgeTimer_->setInterval(60 * 60 * 1000);
    connect(PurgeTimer_, &QTimer::timeout, this, &TrayCleaner::PurgeOldTrash);
    FormCreate();
}

TrayCleaner::~TrayCleaner() {
    Closing_ = true;
    Purger_->Wait();
    Runs_->StopAndWait();
    ClearItemList();
}

void TrayCleaner::FormCreate() {
    SettingData_ = std::make_unique<ClassSettingData>();
    // The resident form is created once per process, after the single-instance guard: no save of
    // this user's is running, so temporary files of a save are leftovers of a killed one.
    swh::RemoveLeftoverTemporaryFiles(swh::SettingsFilePath());
    ReadSettings();
    hide();

    Notice.Tip = "Sorrelwickhaven";
    CreatePopupMenu();
    Tray = new swh::TrayIcon(RunIcon(), QStringLiteral("Sorrelwickhaven"), this);
    connect(Tray, &swh::TrayIcon::Pressed, this, &TrayCleaner::TrayIconNotify);
    connect(Tray, &swh::TrayIcon::Activated, this, &TrayCleaner::ShowMainWindowClick);
    Tray->SetMenu(PopupMenu);
    Tray->Add();
    Notices_ = std::make_unique<swh::TrayNotices>(Notice, *Tray);
    // The run times are there before any item is loaded, whatever becomes of the settings.
    Schedule_ = std::make_unique<swh::ItemSchedule>(swh::ItemSchedule::PathIn(swh::DataFolder()));
    ShowScheduleNotices();

    // Settings that could not be read name no list to load: that is what is said.
    if (!SettingsReadable())
        return;
    // What has stayed in the trash long enough goes once the start is over, then once an hour.
    PurgeTimer_->start();
    QTimer::singleShot(0, this, &TrayCleaner::PurgeOldTrash);
    // An unreadable date stops the load with the standard error display; the icon is there
    // already, so the program stays reachable, and the timer stays off.
    swh::RunHandler([this] { LoadDefaultList(); });
}

void TrayCleaner::LoadDefaultList() {
    const std::string& path = SettingData_->DefaultList;
    if (!path.empty())
        swh::RemoveLeftoverTemporaryFiles(swh::HostPathFromCp932(path));
    if (path.empty() || !swh::FileExists(swh::HostPathFromCp932(path))) {
        ShowBalloonMessage(swh::texts::Attention(), swh::texts::ListUnreadable());
        return;
    }
    switch (LoadItems(path)) {
    case ListLoad::Items:
        TimerForCleaner->start();
        UpdateTip();
        AnnounceNextRuns();
        break;
    case ListLoad::NoItems:
        ShowBalloonMessage(swh::texts::Attention(), swh::texts::ListWithoutItems());
        break;
    case ListLoad::TooLarge: // told already
        break;
    }
}

void TrayCleaner::ReadSettings() {
    Runs_->WhenIdle([this] { ReadSettingsNow(); });
}

void TrayCleaner::ReadSettingsNow() {
    SettingsRead_ = swh::ReadSettings(swh::SettingsFilePath(), *SettingData_);
    if (SettingsRead_)
        SettingsFailureTold_ = false;
}

bool TrayCleaner::SettingsReadable() {
    if (!SettingsRead_)
        ReadSettingsNow();
    if (SettingsRead_)
        return true;
    // Said once until the file can be read again, not at every due minute.
    if (!SettingsFailureTold_) {
        SettingsFailureTold_ = true;
        ShowFailureNotice(swh::texts::Error(),
                          swh::texts::SettingsUnreadable(swh::SettingsFilePath(), SettingsRead_));
    }
    return false;
}

void TrayCleaner::UseSettings(const ClassSettingData& settings) {
    Runs_->WhenIdle([this, settings] {
        *SettingData_ = settings;
        // The user's choice now stands where the file could not be read.
        SettingsRead_ = swh::Result();
    });
}

void TrayCleaner::SetSettingsUnsaved(bool unsaved) {
    SettingsUnsaved_ = unsaved;
    UpdateTip();
}

// Closing stops a cleaning in progress at its next entry and drops what waited for it, then
// removes the icon and frees the items. It may run twice at exit (the list editor closes the
// resident form, then the exit command closes it again); the second run finds nothing to do.
void TrayCleaner::closeEvent(QCloseEvent* event) {
    Closing_ = true;
    TimerForCleaner->stop();
    Runs_->DropWaitingAndStop();
    Runs_->WaitForCleaning();
    Purger_->Wait();
    Tray->Remove();
    ClearItemList();
    event->accept();
    emit Closed();
}
