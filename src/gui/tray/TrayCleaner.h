// SPDX-License-Identifier: MIT
#pragma once
// TrayCleaner: the resident form. It is never shown; it owns the tray icon, the runtime items
// loaded from the delete list, its own copy of the settings, and the collaborators it is a shell
// over: the schedule of the items (core/schedule/ItemSchedule.h: when each runs, and the run
// times kept between two starts), the minute tick (core/schedule/MinuteTick.h: when the list is
// looked at), the run queue (gui/tray/RunQueue.h: one cleaning at a time on the worker thread,
// and what waits for it), the notices (gui/tray/TrayNotices.h: what the icon says, with the run
// lines of core/cleaning/RunSummary.h) and the purge of old trash entries. Member functions are
// spread over one file per concern: TrayCleaner.cpp (creation, settings), TrayCleanerNotices.cpp
// (balloons, the tip, next runs), TrayCleanerItems.cpp (runtime items), TrayCleanerTick.cpp (the
// minute tick, due items), TrayCleanerRun.cpp (run-now, what a cleaning shows as it goes, undo and
// purge), TrayCleanerMenu.cpp (the tray menu, pause, resume, exit).
#include "core/cleaning/Item.h"
#include "core/cleaning/RunOutcome.h"
#include "core/list/ListFile.h"
#include "core/list/SettingData.h"
#include "core/schedule/MinuteTick.h"
#include "gui/tray/TrayNotices.h"
#include "system/DateTime.h"

#include <QWidget>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QAction;
class QTimer;

namespace swh {
class ItemSchedule;
class RunQueue;
class TrashPurgeWorker;
class TrayIcon;
} // namespace swh

class TrayCleaner : public QWidget {
    Q_OBJECT
public:
    using ClassSettingData = swh::ClassSettingData;

    using TrayNoticeRecord = swh::TrayNoticeRecord;

    explicit TrayCleaner(QWidget* parent = nullptr);
    ~TrayCleaner() override;

    ClassSettingData* SettingData() { return SettingData_.get(); }
    // Reads setting.ini into the record, once no cleaning runs: a cleaning in progress keeps the
    // settings it began with.
    void ReadSettings();
    // False while setting.ini is there but could not be read: the record then holds defaults,
    // which must neither clean (a trash chosen would become a delete for good) nor be written over
    // the user's file at exit. Each run first reads the file again.
    bool SettingsWereRead() const { return SettingsRead_.Ok(); }
    // Takes the list editor's record as it stands, once no cleaning runs: the options the user
    // chose when setting.ini could not be written.
    void UseSettings(const ClassSettingData& settings);
    // While set, the tip's second line says that the settings are not saved.
    void SetSettingsUnsaved(bool unsaved);

    // Icon record and balloons.
    TrayNoticeRecord Notice;
    // Shows a balloon unless ShowBaloon is 0 at the moment of the call.
    void ShowBalloonMessage(const std::string& title, const std::string& text);
    // Shows a failure the user must see whatever ShowBaloon says: it is not replaced unseen by
    // the balloons that follow it.
    void ShowFailureNotice(const std::string& title, const std::string& text);
    // Sets the tip (gui/tray/TrayNotices.h says what reaches standard error).
    void SetTipText(const std::string& text);
    // The tip anew (TrayNotices::TipText): the cleaning in progress or the item that runs next,
    // and the last run.
    void UpdateTip();
    // What each item's last run did, by item name (CP932), for the life of the program; and the
    // newest as the tip's last line says it ("前回: <name> hh:mm 123件 4.5 MB", CP932).
    const std::map<std::string, swh::ItemOutcome>& LastRuns() const { return LastRuns_; }
    const std::string& LastRunText() const { return LastRunText_; }
    // What the list editor's status bar shows: the tip's line of the cleaning or the next run as
    // it stands, "一時停止中" while paused (CP932; empty when there is nothing to say).
    const std::string& ScheduleStatus() const { return ShownDetail_; }

    // Runtime items.
    // The runtime items, in list order.
    const std::vector<swh::Item>& Items() const { return Items_; }
    // Appends an item per valid item line of the list file at the CP932 `path`; true when the
    // file held at least one item line, whatever became of it. A list too large to load is
    // refused whole with a balloon naming it. Raises swh::ConvertError on an unreadable date,
    // leaving the items read before it.
    bool LoadItemList(const std::string& path);
    // Appends the item of one list line, or shows why it cannot run; raises swh::ConvertError on
    // an unreadable date. An item new to the schedule counts its interval from now.
    void AddItemFromLine(const swh::ListItem& fields);
    // The same for an item of the list document, with the rules of its own.
    void AddItem(const swh::ListEntry& entry);
    void ClearItemList();
    // The list editor's hand-over of a saved or opened list, once no cleaning runs: the items are
    // dropped and loaded again from `path`, and the timer starts when the list has items, unless
    // the user paused processing. An item whose name, folder and schedule are unchanged keeps its
    // countdown; a changed or new one counts from now.
    void HandOverList(const std::string& path);

    // The schedule: when each item runs, and when each interval item last ran.
    const swh::ItemSchedule& Schedule() const { return *Schedule_; }
    // Each item's next run on schedule, by item name (CP932), as a local date-time; the earliest
    // where names repeat. An item whose time has passed runs at the next evaluation and gives
    // now. Empty while nothing runs on schedule (paused, or no list started the timer); items
    // switched off and one-time items whose minute has passed are left out. For the list
    // editor's rows; NextRunsChanged says when to ask again.
    std::map<std::string, swh::TDateTime> NextRuns() const;

    // Cleaning. A cleaning (the due items of an evaluation, run-now) runs on a worker thread, one
    // at a time. What must not overlap it waits for its end, in the order it came: the next
    // evaluation (once, however many ticks came), run-now, a hand-over, the settings' re-reading.
    // Balloons and the tip are set here, on the GUI thread.
    bool IsCleaning() const;
    // Waits for the cleaning in progress, and for those that what waited then begins (exit, tests).
    void WaitForCleaning();
    // Runs on the worker just before a walk enters a sub-folder, with its host name; tests hold or
    // change a walk here, and a held walk lets go once its stop has been asked for.
    std::function<void(const std::string& hostName)>& BeforeEnteringSubFolderForTesting();
    bool CleaningStopRequested() const;

    // The minute tick. TimerForCleaner fires it once a second while processing runs; it
    // evaluates the list at each change of the clock's minute and at every sixtieth tick.
    void TimerForCleanerTimer();
    // One evaluation pass at the clock's moment: the items the schedule finds due are cleaned,
    // and, once their cleaning has started, each interval item counts its next interval from
    // now; a one-time date item is removed from the list once it has run.
    void CheckDueItems();
    // Run-now: cleans every item switched on, timer or no timer; no countdown moves, nothing is
    // removed.
    void CleanAllNow();
    // Run-now for the one item of the list named `name` (CP932), alone, switched off or not;
    // false when the list holds none of that name.
    bool CleanNamedItemNow(const std::string& name);
    // Takes back the last run of the items named (CP932; every item when none) that moved
    // something into the trash, once no cleaning runs, and says in a box what came back.
    void TakeBackLastRuns(std::vector<std::string> items);
    // Deletes for good, with their records, the entries this program moved into the trash before
    // `before` (system time) that are still as it moved them, on a thread of its own; logs each
    // and says what could not go. A purge asked for while one runs is dropped: the next hour's
    // takes what it would have.
    void PurgeTrash(std::time_t before);
    // Waits for the purge in progress (the options page's "empty now", exit, tests).
    void WaitForPurge();
    // The option's purge: what has stayed in the trash longer than TrashKeepDays, when set. At
    // start and then once an hour.
    void PurgeOldTrash();
    // Kept for the life of the process, never reset by pause, resume, reload or run-now:
    // 1 to 60 after every tick, and the "nn" minute text of the previous tick.
    int TickCounter() const { return Tick_.Counter(); }
    const std::string& LastMinuteText() const { return Tick_.LastMinuteText(); }

    QTimer* TimerForCleaner = nullptr;

    // The tray menu and its commands. It is the tray icon's own menu too, which a right press
    // opens at the pointer and a StatusNotifierItem panel shows where it belongs.
    QMenu* PopupMenu = nullptr;
    // Opens the menu at the cursor; the tray icon calls it on a left press under X11. Where the
    // pointer's place is unknown (Wayland), a left press shows the list editor instead.
    void TrayIconNotify(const QPoint& cursor);
    // Pausing switches the timer off and shows the stop icon and tip; resuming the opposite.
    // Neither looks at the current state, so repeating one repeats the same result. A cleaning in
    // progress finishes; an evaluation waiting for it is dropped with the timer.
    void PauseCleaning();
    void ResumeCleaning();
    bool IsPaused() const { return Paused_; }
    // Asked by the tray menu's exit once its question was answered Yes: false keeps the program
    // running (the list editor's user cancelled saving the list's changes). Unset, exit goes on.
    std::function<bool()> ExitAllowed;
    void ShowMainWindowClick();
    void CleanNowClick();
    void UndoLastRunClick();
    void StopClick();
    void StartClick();
    void OpenDeleteLogClick();
    void OpenErrorLogClick();
    void ExitClick();

signals:
    void Closed();
    // The resident form knows the list editor only through these two requests, two notices and
    // ExitAllowed.
    void ShowMainWindowRequested();
    void CloseMainWindowRequested();
    // The tip's second line changed (UTF-8 text; empty when there is none).
    void ScheduleStatusChanged(const QString& text);
    // A cleaning has ended: what it emptied may be looked at again.
    void CleaningEnded();
    // An item's run has ended: LastRuns() and LastRunText() are new (UTF-8 text of the latter).
    void LastRunChanged(const QString& text);
    // NextRuns() has changed: after a load or hand-over, an evaluation, pause and resume.
    void NextRunsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void CreatePopupMenu();
    void LoadDefaultList();
    enum class ListLoad { Items, NoItems, TooLarge };
    ListLoad LoadItems(const std::string& path);

    // False when the cleaning cannot start (nothing to clean, closing, settings unreadable).
    bool StartCleaning(const std::vector<swh::Item>& items);
    void ShowCleaningProgress();
    // The tip's second line: the cleaning in progress, else the item that runs next.
    std::string TipDetail() const;
    void ReadSettingsNow();
    // Reads setting.ini again if the last read failed, and says a failure once; true when the
    // record holds what the file says.
    bool SettingsReadable();
    std::string NextRunText() const;
    // Emits NextRunsChanged when NextRuns() differs from what it said last.
    void AnnounceNextRuns();
    // The schedule's notices of its file, each as a failure.
    void ShowScheduleNotices();

    std::unique_ptr<ClassSettingData> SettingData_;
    std::vector<swh::Item> Items_;
    std::unique_ptr<swh::ItemSchedule> Schedule_;
    std::map<std::string, swh::TDateTime> NextRunsAnnounced_;
    swh::MinuteTick Tick_;
    bool InTimerTick_ = false;
    bool Paused_ = false;
    bool TickWaiting_ = false;
    bool Closing_ = false;
    swh::RunQueue* Runs_ = nullptr;
    std::string ShownDetail_;
    std::map<std::string, swh::ItemOutcome> LastRuns_;
    std::string LastRunText_;
    // The items of the cleaning in progress (or the last one) that have ended, in order.
    std::vector<swh::ItemOutcome> CurrentRun_;
    bool SettingsUnsaved_ = false;
    swh::Result SettingsRead_;
    QTimer* PurgeTimer_ = nullptr;
    swh::TrashPurgeWorker* Purger_ = nullptr;
    bool SettingsFailureTold_ = false;
    // The rules file beside the loaded list, while it could not be read: nothing is cleaned
    // (an item's trash would become a delete for good) until it reads again.
    std::string UnreadRules_;
    bool RulesFailureTold_ = false;
    // Reads the rules file again if the last read failed, and says a failure once; true when the
    // items have the rules the file gives them. `items` (copies about to be cleaned) get them too.
    bool RulesReadable(std::vector<swh::Item>& items);
    swh::TrayIcon* Tray = nullptr;
    std::unique_ptr<swh::TrayNotices> Notices_;
};

extern TrayCleaner* TheTrayCleaner;
