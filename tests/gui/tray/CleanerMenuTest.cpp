// SPDX-License-Identifier: MIT
#include "core/schedule/ItemSchedule.h"
#include "gui/qt/DesktopOpen.h"
#include "support/CleanerFixture.h"
#include "support/ScopedEnv.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <limits>

namespace swh {
namespace {

using test::Sjis;

class CleanerMenu : public test::CleanerFixture {};

TEST_F(CleanerMenu, ItemsCaptionsAndOrder) {
    Start();
    QStringList shown;
    // Separators have no caption, so they appear as "-" beside their object name; the list pins
    // both the order and the captions.
    for (QAction* action : cleaner->PopupMenu->actions())
        shown << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(shown, QStringList({"ShowMainWindow=メインウィンドウを表示する(&W)", "sep1=-",
                                  "CleanNow=今すぐ削除実行(&R)", "Stop=処理を一時停止(&S)",
                                  "Start=処理を再開(&B)", "UndoLastRun=前回の削除を元に戻す(&U)",
                                  "sep2=-", "OpenDeleteLog=削除ログを開く",
                                  "OpenErrorLog=エラーログを開く", "sep3=-", "Exit=終了(&X)"}));
    // Right after Start every entry is enabled, Undo included, because aboutToShow has not yet
    // run.
    for (QAction* action : cleaner->PopupMenu->actions())
        EXPECT_TRUE(action->isEnabled());
}

TEST_F(CleanerMenu, PauseAndResumeRepeatTheSameSteps) {
    Start();
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive()) << "no list was loaded at start";
    // Each action is taken twice, to show that repeating it neither toggles back nor adds to the
    // tip.
    for (int twice = 0; twice < 2; ++twice) {
        cleaner->StopClick();
        EXPECT_FALSE(cleaner->TimerForCleaner->isActive());
        EXPECT_EQ(cleaner->Notice.Tip, "Sorrelwickhaven [" + Sjis("一時停止") + "]");
    }
    for (int twice = 0; twice < 2; ++twice) {
        cleaner->StartClick();
        EXPECT_TRUE(cleaner->TimerForCleaner->isActive()) << "resume starts the timer anyway";
        EXPECT_EQ(cleaner->Notice.Tip, "Sorrelwickhaven");
    }
}

TEST_F(CleanerMenu, RunNowCleansWhilePaused) {
    Start();
    const std::string target = folder / "target";
    std::filesystem::create_directory(target);
    test::WriteWholeFile(target + "/a.txt", "x");
    cleaner->AddItemFromLine(
        ListItem{"i", Cp932FromUtf8(target), Sjis("間隔指定"), Sjis("1時間"), ""});
    cleaner->StopClick();
    // Run-now cleans even while paused. The cleaning runs on a worker thread, so the test waits
    // for it before looking at the folder.
    cleaner->CleanNowClick();
    cleaner->WaitForCleaning();
    EXPECT_FALSE(std::filesystem::exists(target + "/a.txt"));
    const std::optional<RunTimes> times = cleaner->Schedule().TimesOf(cleaner->Items().front());
    ASSERT_TRUE(times);
    // The item's schedule entry exists, yet its LastRun stays empty.
    EXPECT_EQ(times->LastRun, std::nullopt) << "run-now is no run on schedule";
}

// The last run comes back from the menu, which says beforehand whether there is one to take back.
TEST_F(CleanerMenu, UndoTakesBackTheLastRunAndSaysWhenThereIsNone) {
    // XDG_DATA_HOME points into the test folder for the scope of the test, so the trash lies at
    // folder/data/Trash.
    test::ScopedEnv dataHome("XDG_DATA_HOME", folder / "data");
    ClassSettingData settings;
    settings.MoveToTrash = 1;
    Start(settings);
    QAction* undo = cleaner->PopupMenu->findChild<QAction*>(QStringLiteral("UndoLastRun"));
    ASSERT_NE(undo, nullptr);
    // Undo's state and tip are set when the menu is about to show, so the signal is emitted by
    // hand before each check.
    emit cleaner->PopupMenu->aboutToShow();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(),
              QStringLiteral("ゴミ箱に移動した削除がないため元に戻せるものはありません"));

    const std::string target = folder / "target";
    std::filesystem::create_directories(target + "/sub");
    test::WriteWholeFile(target + "/a.txt", "a");
    test::WriteWholeFile(target + "/sub/b.txt", "b");
    cleaner->AddItemFromLine(
        ListItem{"i", Cp932FromUtf8(target), Sjis("間隔指定"), Sjis("1時間"), ""});
    cleaner->CleanNowClick();
    cleaner->WaitForCleaning();
    ASSERT_FALSE(std::filesystem::exists(target + "/a.txt"));
    emit cleaner->PopupMenu->aboutToShow();
    ASSERT_TRUE(undo->isEnabled());
    // Earlier boxes are cleared so that only the undo's report is counted; a.txt and sub/b.txt
    // make the count of two it gives.
    boxes.clear();
    undo->trigger();
    EXPECT_EQ(test::ReadWholeFile(target + "/a.txt"), "a");
    EXPECT_EQ(test::ReadWholeFile(target + "/sub/b.txt"), "b");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("2件を元に戻しました。"));
}

// What the program moved into the trash goes for good once it has stayed long enough, and at once
// when the user empties it; each is logged.
TEST_F(CleanerMenu, APurgeTakesWhatHasStayedLongEnoughAndLogsIt) {
    test::ScopedEnv dataHome("XDG_DATA_HOME", folder / "data");
    ClassSettingData settings;
    settings.MoveToTrash = 1;
    // With TrashKeepDays at 1, a file moved moments ago has not stayed a full day, so
    // PurgeOldTrash leaves it.
    settings.TrashKeepDays = 1;
    Start(settings);
    const std::string target = folder / "target";
    std::filesystem::create_directories(target);
    test::WriteWholeFile(target + "/a.txt", "a");
    cleaner->AddItemFromLine(
        ListItem{"i", Cp932FromUtf8(target), Sjis("間隔指定"), Sjis("1時間"), ""});
    cleaner->CleanNowClick();
    cleaner->WaitForCleaning();
    ASSERT_TRUE(std::filesystem::exists(folder / "data/Trash/files/a.txt"));
    cleaner->PurgeOldTrash();
    cleaner->WaitForPurge();
    EXPECT_TRUE(std::filesystem::exists(folder / "data/Trash/files/a.txt")) << "a day not over";
    // The largest time_t as the moment makes every trashed entry old enough, which stands for
    // emptying the trash at once.
    cleaner->PurgeTrash(std::numeric_limits<std::time_t>::max());
    cleaner->WaitForPurge();
    EXPECT_FALSE(std::filesystem::exists(folder / "data/Trash/files/a.txt"));
    // The purge removes both the file and its .trashinfo, and the log line names the path the file
    // came from, ending in CRLF.
    EXPECT_FALSE(std::filesystem::exists(folder / "data/Trash/info/a.txt.trashinfo"));
    EXPECT_NE(
        test::ReadWholeFile(folder / "PurgeLog/Purge.log").find("[File] " + target + "/a.txt\r\n"),
        std::string::npos);
}

TEST_F(CleanerMenu, LogFoldersOpenWithTheDesktopOnlyWhenTheyExist) {
    Start();
    std::vector<std::string> opened;
    // The opener only records paths, so no desktop program runs; it is set back to nullptr before
    // the checks.
    SetDesktopOpenerForTesting([&](const std::string& path) { opened.push_back(path); });
    // Before the first cleaning there is nothing to open, and the desktop would show an error.
    cleaner->OpenDeleteLogClick();
    cleaner->OpenErrorLogClick();
    EXPECT_TRUE(opened.empty());
    std::filesystem::create_directory(folder / "ClearLog");
    std::filesystem::create_directory(folder / "ErrorLog");
    cleaner->OpenDeleteLogClick();
    cleaner->OpenErrorLogClick();
    SetDesktopOpenerForTesting(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{folder / "ClearLog", folder / "ErrorLog"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CleanerMenu, ExitAsksAndNoKeepsEverythingRunning) {
    Start();
    // The responder records each box and answers No, so the test sees the question without a real
    // dialog.
    SetMessageBoxResponderForTesting([this](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return MessageResult::No;
    });
    bool closed = false;
    QObject::connect(cleaner.get(), &TrayCleaner::Closed, [&] { closed = true; });
    // The timer is started first, so the last check shows that answering No left it running.
    cleaner->StartClick();
    cleaner->ExitClick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].Text,
        "現在実行中の全ての削除処理を中止し、アプリケーションを終了します。\nよろしいですか？");
    EXPECT_EQ(boxes[0].Title, "確認");
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::YesNo);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(cleaner->TimerForCleaner->isActive());
}

} // namespace
} // namespace swh
