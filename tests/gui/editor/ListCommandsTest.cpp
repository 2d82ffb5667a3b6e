// SPDX-License-Identifier: MIT
#include "support/EditorFixture.h"

#include "gui/dialogs/Homepage.h"
#include "gui/dialogs/OptionsDialog.h"
#include "gui/dialogs/VersionDialog.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/TerminationSignals.h"
#include "support/ScopedEnv.h"
#include "system/AtomicFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <cerrno>

namespace swh {
namespace {

using test::Sjis;

// Tests of the editor's list commands (menus, Save As, Overwrite, Open, New, Run Now and help) on
// the editor fixture, with two helpers: one reads the saved settings back from disk, one writes
// list files into the test's temporary folder.
class ListCommands : public test::EditorFixture {
protected:
    // Reads setting.ini afresh, so a test can check that the current list reached the disk and not
    // only the settings in memory; a failed read is recorded as a test failure, and DefaultList is
    // then whatever the read left.
    std::string SettingsDefaultList() {
        ClassSettingData read;
        EXPECT_TRUE(ReadSettings(folder / "setting.ini", read));
        return read.DefaultList;
    }
    // One list file in the test's folder with the items named.
    std::string WriteList(const std::string& name, const std::vector<std::string>& items) {
        // Every record gets the test folder as its target, the interval mode and a one-minute
        // time, so the named items differ only in their names.
        std::vector<ListItem> records;
        for (const std::string& item : items)
            records.push_back(
                {item, Cp932FromUtf8(folder.Path()), Sjis("間隔指定"), Sjis("1分"), ""});
        // The path is returned even when writing failed; the calling test then goes on, but it has
        // already failed here.
        EXPECT_TRUE(WriteListFile(folder / name, records));
        return folder / name;
    }
};

// Turns actions into "objectName=text" strings, with "-" for separators, so one assertion compares
// a whole menu's order, names and captions; e.g. the exit action gives "MenuFileExit=終了(&X)".
QStringList Describe(const QList<QAction*>& actions) {
    QStringList shown;
    for (QAction* action : actions)
        shown << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
    return shown;
}

TEST_F(ListCommands, MenusAndToolBarAsLaidOut) {
    Start();
    // The menu bar's own entries carry no object name, so each string starts with "=".
    EXPECT_EQ(Describe(editor->menuBar()->actions()),
              QStringList({"=ファイル(&F)", "=ツール(&T)", "=ヘルプ(&H)"}));
    EXPECT_EQ(Describe(editor->MenuFile->actions()),
              QStringList({"MenuFileNewList=削除リストの新規作成(&N)", "MenuFileSeparater1=-",
                           "MenuFileOpenList=削除リストを開く(&O)...", "MenuFileSeparater2=-",
                           "MenuFileListOverwrite=削除リストの上書き保存(&S)",
                           "MenuFileListSave=削除リストに名前を付けて保存(&A)...",
                           "MenuFileSeparater3=-", "MenuFileExit=終了(&X)"}));
    EXPECT_EQ(
        Describe(editor->MenuTool->actions()),
        QStringList({"MenuToolRunNow=今すぐ削除実行(&R)", "MenuToolPreview=削除のプレビュー(&P)",
                     "MenuToolLog=ログの表示(&L)", "MenuToolUndo=前回の削除を元に戻す(&U)", "N1=-",
                     "MenuOptionEnv=環境設定(&E)"}));
    EXPECT_EQ(Describe(editor->MenuHelp->actions()),
              QStringList({"MenuHelpHelp=Sorrelwickhavenヘルプ(&H)",
                           "MenuHelpHomepage=Orvandelworksホームページ(&G)", "MenuHelpSeparater1=-",
                           "MenuHelpVersion=バージョン情報(&A)"}));
    // Ctrl+S is checked on the overwrite command only; the four list commands must carry images
    // and Exit must carry none.
    EXPECT_EQ(editor->MenuFileListOverwrite->shortcut(), QKeySequence("Ctrl+S"));
    for (QAction* withImage : {editor->MenuFileNewList, editor->MenuFileOpenList,
                               editor->MenuFileListOverwrite, editor->MenuFileListSave})
        EXPECT_FALSE(withImage->icon().isNull()) << withImage->objectName().toStdString();
    EXPECT_TRUE(editor->MenuFileExit->icon().isNull());

    // Tool buttons are icon-only, so both the tool tip and the text are compared; they differ,
    // e.g. ToolButtonSave has the tip "削除リスト上書き保存" and the text "上書き保存".
    QStringList tools;
    for (QAction* action : editor->ToolBar1->actions())
        tools << action->objectName() + "=" +
                     (action->isSeparator() ? "-" : action->toolTip() + "/" + action->text());
    EXPECT_EQ(tools,
              QStringList({"ToolButtonNewFile=削除リストの新規作成/新規作成",
                           "ToolButtonOpenFile=削除リストを開く/ファイルを開く",
                           "ToolButtonSave=削除リスト上書き保存/上書き保存", "ToolButtonSep1=-",
                           "ToolButtonStop=削除一時停止/一時停止", "ToolButtonStart=削除再開/再開",
                           "ToolButtonRunNow=今すぐ削除実行/今すぐ削除実行"}));
    EXPECT_EQ(editor->ToolBar1->iconSize(), QSize(24, 24));
    EXPECT_EQ(editor->ToolBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(ListCommands, SaveListAsAppendsTheSuffixOnlyWhereTheNameLacksIt) {
    // Each case pairs the name chosen in the dialog with the file expected on disk: ".lst" is
    // appended unless the name already ends in lower-case ".lst", so "UPPER.LST" becomes
    // "UPPER.LST.lst" and "a.lst.bak" gets the suffix too, while "in.lst/work" shows that only the
    // last component is checked.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"work", "work.lst"},
        {"done.lst", "done.lst"},
        {"a.lst.bak", "a.lst.bak.lst"},
        {"UPPER.LST", "UPPER.LST.lst"},
        {"in.lst/work", "in.lst/work.lst"},
    };
    // The folder "in.lst" must exist for the last case, or the save into it would fail for a
    // missing folder.
    std::filesystem::create_directory(folder / "in.lst");
    Start();
    Register("i", MakeFolder("t"), "1分");
    // Each pass saves the same registered item again; dialogs is cleared so every pass must show
    // exactly one Save dialog, opened on the test folder with a trailing slash and filtered to
    // list files.
    for (const auto& [chosen, saved] : cases) {
        dialogs.clear();
        chosenFiles = {QString::fromStdString(folder / chosen)};
        editor->SaveListAs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Kind, FileDialogKind::Save);
        EXPECT_EQ(dialogs[0].Folder, QString::fromStdString(folder.Path() + "/"));
        EXPECT_EQ(dialogs[0].Filter, "削除リストファイル(*.lst)");
        const std::string path = folder / saved;
        ASSERT_TRUE(std::filesystem::exists(path)) << chosen;
        EXPECT_EQ(ReadListFile(path).size(), 1u) << chosen;
        // A successful Save As makes the file the current list in memory, in setting.ini and in
        // the status bar.
        EXPECT_EQ(editor->SettingData()->DefaultList, path) << chosen;
        EXPECT_EQ(SettingsDefaultList(), path) << chosen;
        EXPECT_EQ(editor->StatusBarPanel1->text(), QString::fromStdString(path)) << chosen;
    }
    EXPECT_TRUE(boxes.empty());
    // No file may ever appear under the bare chosen name, not even before the suffix is added.
    EXPECT_FALSE(std::filesystem::exists(folder / "work")) << "nothing under the bare name";
}

TEST_F(ListCommands, AnExistingFileIsReplacedOnlyOnYesAppendedSuffixOrNot) {
    // work.lst already holds the item "old"; its bytes are kept to prove that answering No leaves
    // the file untouched.
    const std::string existing = WriteList("work.lst", {"old"});
    const std::string before = test::ReadWholeFile(existing);
    Start();
    Register("new", MakeFolder("t"), "1分");

    // "work" and "work.lst" both resolve to the existing work.lst, so the overwrite question names
    // the suffixed path either way.
    for (const char* chosen : {"work", "work.lst"}) {
        boxes.clear();
        // boxes is cleared so each pass sees only its own question, and No is queued as its
        // answer.
        answers = {MessageResult::No};
        chosenFiles = {QString::fromStdString(folder / chosen)};
        editor->SaveListAs();
        EXPECT_EQ(BoxTexts(), QStringList({QString::fromStdString(existing) +
                                           " は既に存在します。\n上書きしますか？"}));
        EXPECT_EQ(boxes[0].Title, "確認");
        EXPECT_EQ(boxes[0].Buttons, MessageButtons::YesNo);
        EXPECT_EQ(test::ReadWholeFile(existing), before);
        // A refused overwrite neither makes the file current nor hands any item to the engine.
        EXPECT_TRUE(editor->SettingData()->DefaultList.empty());
        EXPECT_TRUE(EngineItemNames().empty());
    }

    chosenFiles = {QString::fromStdString(folder / "work")};
    editor->SaveListAs(); // answered Yes
    EXPECT_EQ(ReadListFile(existing).at(0).Name, "new");
    EXPECT_EQ(editor->SettingData()->DefaultList, existing);
}

// No file is queued in chosenFiles, so both dialogs end cancelled; neither may write the settings
// nor change the grid.
TEST_F(ListCommands, CancelledDialogsChangeNothing) {
    Start();
    Register("i", MakeFolder("t"), "1分");
    const std::string settings = test::ReadWholeFile(folder / "setting.ini");
    editor->SaveListAs();
    answers = {MessageResult::No}; // not to save the registered item first
    editor->OpenList();
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].Kind, FileDialogKind::Open);
    // The grid still holds the registered item and the empty trailing row.
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(test::ReadWholeFile(folder / "setting.ini"), settings);
}

TEST_F(ListCommands, OverwriteWithoutAnExistingCurrentListSavesUnderAName) {
    // Runs twice: without a current list, and with a current list whose file never existed; both
    // times Overwrite falls back to a Save dialog and the chosen "named" gets ".lst".
    for (const bool deleted : {false, true}) {
        ClassSettingData settings;
        if (deleted)
            settings.DefaultList = folder / "gone.lst";
        Start(settings);
        dialogs.clear();
        chosenFiles = {QString::fromStdString(folder / "named")};
        editor->OverwriteList();
        EXPECT_EQ(dialogs.size(), 1u) << deleted;
        EXPECT_EQ(editor->SettingData()->DefaultList, folder / "named.lst") << deleted;
        // The missing current list is not recreated by Overwrite.
        EXPECT_FALSE(std::filesystem::exists(folder / "gone.lst"));
        // named.lst is removed so the second pass does not find it and ask to overwrite it.
        std::filesystem::remove(folder / "named.lst");
    }
}

TEST_F(ListCommands, OverwriteWritesTheCurrentListAndHandsItOver) {
    ClassSettingData settings;
    // current.lst with "a" is the current list, so Overwrite writes it in place without a dialog
    // and hands the engine both "a" and "b".
    settings.DefaultList = WriteList("current.lst", {"a"});
    Start(settings);
    EXPECT_EQ(EngineItemNames(), std::vector<std::string>{"a"});
    Register("b", MakeFolder("t"), "5分");
    editor->OverwriteList();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(EngineItemNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(editor->StatusBarPanel1->text(), QString::fromStdString(settings.DefaultList));
}

TEST_F(ListCommands, OpenReplacesTheGridCompletelyAndHandsTheListOver) {
    ClassSettingData settings;
    settings.DefaultList = WriteList("first.lst", {"a", "b", "c"});
    const std::string second = WriteList("second.lst", {"x"});
    Start(settings);
    // Text typed into the trailing row and a half-edited item name show what Open throws away and
    // what it keeps.
    editor->SetCellText(3, 4, "typed in the trailing row");
    editor->EditItemName->setText("editing");

    chosenFiles = {QString::fromStdString(second)};
    editor->OpenList();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0][0], "x");
    // The typed trailing row is gone; a fresh row of six empty cells follows the loaded item.
    EXPECT_EQ(Rows()[1], QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(editor->EditItemName->text(), "editing") << "the editor is not cleared";
    EXPECT_EQ(editor->SettingData()->DefaultList, second);
    EXPECT_EQ(SettingsDefaultList(), second);
    EXPECT_EQ(editor->StatusBarPanel1->text(), QString::fromStdString(second));
    EXPECT_EQ(EngineItemNames(), std::vector<std::string>{"x"});

    // A name that does not exist: an empty grid, the current list anyway, an engine without items.
    chosenFiles = {QString::fromStdString(folder / "none.lst")};
    // Opening a missing file is not refused: the grid is left with its trailing row only and the
    // engine with no items.
    editor->OpenList();
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(editor->SettingData()->DefaultList, folder / "none.lst");
    EXPECT_TRUE(EngineItemNames().empty());
}

// A new user starts without a list, so the timer is off; the first list saved or opened must run
// on schedule without a visit to the tray, unless the user paused processing.
TEST_F(ListCommands, HandOverStartsTheScheduleUnlessPaused) {
    // Without a current list the timer starts off, so the checks below see the hand-over start it.
    Start();
    ASSERT_FALSE(cleaner->TimerForCleaner->isActive()) << "no list at start";
    Register("a", MakeFolder("t"), "1分");
    chosenFiles = {QString::fromStdString(folder / "l.lst")};
    editor->SaveListAs();
    EXPECT_EQ(EngineItemNames(), std::vector<std::string>{"a"});
    EXPECT_TRUE(cleaner->TimerForCleaner->isActive()) << "saved: runs on schedule";
    // The tray tip names the item due next and its time.
    EXPECT_EQ(cleaner->Notice.Tip, "Sorrelwickhaven\n" + Sjis("次回: a 09:06"));

    // Paused before the next hand-over: Overwrite still gives the engine both items but leaves the
    // timer stopped, and the tip shows the paused state.
    editor->ToolButtonStopClick();
    Register("b", MakeFolder("t"), "5分");
    editor->OverwriteList();
    EXPECT_EQ(EngineItemNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive()) << "paused stays paused";
    EXPECT_EQ(cleaner->Notice.Tip, Sjis("Sorrelwickhaven [一時停止]"));
    chosenFiles = {QString::fromStdString(folder / "l.lst")};
    editor->OpenList();
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive()) << "opened while paused";

    // Opening a list while paused kept the pause; starting again gives a running timer for the
    // last part.
    EXPECT_TRUE(cleaner->IsPaused());
    editor->ToolButtonStartClick();
    ASSERT_TRUE(cleaner->TimerForCleaner->isActive());
    // After NewList the grid is no longer tied to a file, so Overwrite asks for a name and takes
    // empty.lst; that empty list leaves the engine without items but the timer running.
    chosenFiles = {QString::fromStdString(folder / "empty.lst")};
    editor->NewList();
    editor->OverwriteList();
    EXPECT_TRUE(EngineItemNames().empty());
    EXPECT_TRUE(cleaner->TimerForCleaner->isActive()) << "an empty list leaves the timer alone";
    editor->ToolButtonStopClick();
    EXPECT_FALSE(cleaner->TimerForCleaner->isActive());
}

// Run Now cleans what the engine holds, which is the saved list; an item only registered in the
// grid is not run.
TEST_F(ListCommands, RunNowCleansTheSavedListOnly) {
    Start();
    const QString target = MakeFolder("t");
    test::WriteWholeFile(folder / "t/a.txt", "x");
    Register("a", target, "1時間");
    editor->MenuToolRunNowClick();
    // Each run is waited for before the file is checked, so the check does not race the cleaning.
    cleaner->WaitForCleaning();
    EXPECT_TRUE(std::filesystem::exists(folder / "t/a.txt")) << "registered, not yet saved";
    chosenFiles = {QString::fromStdString(folder / "l.lst")};
    editor->SaveListAs();
    editor->MenuToolRunNowClick();
    cleaner->WaitForCleaning();
    EXPECT_FALSE(std::filesystem::exists(folder / "t/a.txt"));
}

TEST_F(ListCommands, TheGridsRunNowCleansTheRowsItemAloneAsTheSavedListHoldsIt) {
    Start();
    for (const char* name : {"a", "b"}) {
        const QString target = MakeFolder(name);
        test::WriteWholeFile(folder / (std::string(name) + "/x.txt"), "x");
        Register(name, target, "1時間");
    }
    EXPECT_TRUE(editor->StringGridItemList->actions().contains(editor->MenuGridRunNow))
        << "offered in the grid's own menu";
    // Makes the row current through its first cell, triggers the grid's Run Now and waits for that
    // run to end.
    const auto runRow = [&](int row) {
        editor->StringGridItemList->setCurrentIndex(
            editor->StringGridItemList->model()->index(row, 0));
        editor->MenuGridRunNow->trigger();
        cleaner->WaitForCleaning();
    };
    // Row 1 is "b", registered but not yet in a saved list, so the run is refused with a message
    // naming it and its file stays.
    runRow(1);
    EXPECT_EQ(BoxTexts(), QStringList{"アイテム「b」は保存された削除リストにありません。\n"
                                      "削除リストを保存してから実行してください。"});
    EXPECT_TRUE(std::filesystem::exists(folder / "b/x.txt")) << "registered, not yet saved";

    chosenFiles = {QString::fromStdString(folder / "l.lst")};
    editor->SaveListAs();
    boxes.clear();
    runRow(1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "b/x.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "a/x.txt")) << "the other item is not run";
    // Exactly one balloon reports the finished run.
    EXPECT_EQ(TakeBalloons(), std::vector<QString>{"確認|削除を実行しました。"});

    runRow(2); // the trailing row holds no item
    EXPECT_EQ(BoxTexts(), QStringList{"削除を実行するアイテムを選択してください。"});
}

TEST_F(ListCommands, ARowThatWouldNotReadBackIsRefusedAndTheFileStaysWhole) {
    ClassSettingData settings;
    settings.DefaultList = WriteList("current.lst", {"a", "b"});
    const std::string before = test::ReadWholeFile(settings.DefaultList);
    Start(settings);
    // Cell (1,1) is item "b"'s target folder; a comma there would split the record when it is read
    // back, so saving refuses the whole list.
    editor->SetCellText(1, 1, "/x,y");

    editor->OverwriteList();
    EXPECT_EQ(
        BoxTexts(),
        QStringList({"アイテムリストの2行目（b）のアイテム名、対象フォルダ、時間指定、削除時間の"
                     "いずれかにカンマ（,）が含まれています。\nカンマを取り除いてから保存して"
                     "ください。"}));
    EXPECT_EQ(boxes[0].Title, "エラー");
    // The file keeps its old bytes and the engine keeps the items loaded at start.
    EXPECT_EQ(test::ReadWholeFile(settings.DefaultList), before);
    EXPECT_EQ(EngineItemNames(), (std::vector<std::string>{"a", "b"}));

    // Save As runs the same check before any dialog opens, so a second error box appears and no
    // dialog.
    editor->SaveListAs();
    EXPECT_TRUE(dialogs.empty()) << "refused before a file is chosen";
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ListCommands, ATargetThatMayNeverBeEmptiedIsRefusedAtSave) {
    // A folder cell edited in the grid, or a list opened from disk, never passed registration.
    const QString home = MakeFolder("home");
    // HOME points at a folder of the test, so the home check runs without touching the real home
    // folder and is undone when the scope ends.
    const test::ScopedEnv homeVariable("HOME", home.toStdString());
    ClassSettingData settings;
    settings.DefaultList = WriteList("current.lst", {"a"});
    const std::string before = test::ReadWholeFile(settings.DefaultList);
    Start(settings);
    // Cell (0,1) is item "a"'s target; setting it to the home folder skips registration, so only
    // the save's own check can refuse it.
    editor->SetCellText(0, 1, home);
    editor->OverwriteList();
    EXPECT_EQ(BoxTexts(),
              QStringList({"アイテムリストの1行目（a）：\nルートフォルダとホームフォルダは"
                           "対象フォルダに指定できません。"}));
    EXPECT_EQ(test::ReadWholeFile(settings.DefaultList), before);
}

TEST_F(ListCommands, AListTooLargeToLoadIsRefusedAndTheGridAndCurrentListStay) {
    ClassSettingData settings;
    settings.DefaultList = WriteList("current.lst", {"a"});
    const std::string huge = WriteList("huge.lst", {"x"});
    // The file is grown one byte past MaxListFileBytes, so the size check alone refuses it, before
    // its content is read.
    std::filesystem::resize_file(huge, MaxListFileBytes + 1);
    Start(settings);
    chosenFiles = {QString::fromStdString(huge)};
    editor->OpenList();
    EXPECT_EQ(
        BoxTexts(),
        QStringList({QString::fromStdString("削除リストが大きすぎるため読み込めません。\n" + huge +
                                            "\n削除リストは64MB、700000アイテムまでです。")}));
    // The grid still shows "a" and its trailing row, and the current list and the engine's items
    // are unchanged.
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0][0], "a");
    EXPECT_EQ(editor->SettingData()->DefaultList, settings.DefaultList);
    EXPECT_EQ(EngineItemNames(), std::vector<std::string>{"a"});
}

TEST_F(ListCommands, TheGridsLoadStopsWhenTheProgramIsEnding) {
    ClassSettingData settings;
    settings.DefaultList = WriteList("current.lst", {"a", "b"});
    // Termination is flagged only while Start loads the grid, so the load stops early, leaving
    // only the trailing row; the flag is cleared at once so later steps are unaffected.
    SetTerminationRequestedForTesting(true);
    Start(settings);
    SetTerminationRequestedForTesting(false);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(ListCommands, AFileThatCannotBeWrittenIsToldWithTheReasonAndNotMadeCurrent) {
    Start();
    Register("a", MakeFolder("t"), "1分");
    // The parent folder does not exist, so writing fails and the message gives the reason and the
    // path.
    const std::string path = folder / "no-such-folder/l.lst";
    chosenFiles = {QString::fromStdString(path)};
    editor->SaveListAs();
    EXPECT_EQ(BoxTexts(),
              QStringList({QString::fromStdString("削除リストを保存できませんでした（フォルダが"
                                                  "見つかりません）。\n" +
                                                  path)}));
    EXPECT_EQ(boxes.at(0).Title, "エラー");
    // The failed save leaves no current list and no items in the engine.
    EXPECT_TRUE(editor->SettingData()->DefaultList.empty());
    EXPECT_TRUE(EngineItemNames().empty());
}

TEST_F(ListCommands, AFolderThatCannotBeSyncedAfterTheSaveIsToldAsAFailedSave) {
    // The new list is in the folder's view, but a crash may still bring the old one back.
    ClassSettingData settings;
    settings.DefaultList = WriteList("current.lst", {"a"});
    const std::string other = WriteList("other.lst", {"c"});
    Start(settings);
    Register("b", MakeFolder("t"), "1分");
    // The folder sync now sets errno to EIO and returns -1, so the list file is written but the
    // save still counts as failed.
    SetFolderSyncForTesting([](int) { return (errno = EIO), -1; });
    EXPECT_FALSE(editor->OverwriteList());
    // The engine keeps the list loaded at start, because a failed save is not handed over.
    EXPECT_EQ(EngineItemNames(), std::vector<std::string>{"a"}) << "not handed over";
    chosenFiles = {QString::fromStdString(other)};
    answers = {MessageResult::No}; // the unsaved changes are not saved again
    // Open runs while the failing sync is still installed, so saving the settings after it fails
    // too; the sync is restored right after.
    editor->OpenList();
    SetFolderSyncForTesting(nullptr);

    const QString reason = "（ディスクの読み書きに失敗しました）。\n";
    // Three boxes: the failed list save, the unsaved-changes question answered No, and the failed
    // settings save.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Text, "削除リストを保存できませんでした" + reason +
                                 QString::fromStdString(settings.DefaultList));
    EXPECT_TRUE(boxes[2].Text.startsWith("設定ファイルを保存できませんでした" + reason))
        << boxes[2].Text.toStdString();
    // The tray tip warns that the settings are not saved.
    EXPECT_TRUE(cleaner->Notice.Tip.starts_with(Sjis("Sorrelwickhaven\n設定が保存されていません")));
}

TEST_F(ListCommands, NewListEmptiesTheGridAndKeepsTheCurrentList) {
    ClassSettingData settings;
    settings.DefaultList = WriteList("current.lst", {"a"});
    const std::string before = test::ReadWholeFile(settings.DefaultList);
    Start(settings);
    editor->EditItemName->setText("x");
    editor->NewList();
    // NewList leaves one empty row, resets the item name to its default and clears the status bar,
    // yet DefaultList stays.
    EXPECT_EQ(Rows(), std::vector<QStringList>({{"", "", "", "", "", ""}}));
    EXPECT_EQ(editor->EditItemName->text(), "新規アイテム");
    EXPECT_TRUE(editor->StatusBarPanel1->text().isEmpty());
    EXPECT_EQ(editor->SettingData()->DefaultList, settings.DefaultList);
    EXPECT_EQ(EngineItemNames(), std::vector<std::string>{"a"}) << "the engine is not touched";

    // The new list is no longer the file that was current: saving it asks for a name, and a
    // cancelled dialog writes nothing over the old list.
    Register("n", MakeFolder("t"), "1分");
    // No file is queued, so the Save dialog is cancelled and Overwrite returns false.
    EXPECT_FALSE(editor->OverwriteList());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Kind, FileDialogKind::Save);
    EXPECT_EQ(test::ReadWholeFile(settings.DefaultList), before);

    chosenFiles = {QString::fromStdString(folder / "new")};
    // "new" gets ".lst", is written and becomes current, while the old list's bytes stay as they
    // were.
    EXPECT_TRUE(editor->OverwriteList());
    EXPECT_EQ(ReadListFile(folder / "new.lst").at(0).Name, "n");
    EXPECT_EQ(test::ReadWholeFile(settings.DefaultList), before);
    EXPECT_EQ(editor->SettingData()->DefaultList, folder / "new.lst");
    // The third Overwrite writes new.lst in place, so the dialog count stays at two.
    EXPECT_TRUE(editor->OverwriteList()) << "named now: written in place";
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(ListCommands, HelpHomepageOptionsAndVersion) {
    Start();
    std::vector<std::string> opened;
    // The desktop opener only records the path or address it is given, so Help and Homepage launch
    // nothing.
    SetDesktopOpenerForTesting([&](const std::string& path) { opened.push_back(path); });
    std::filesystem::create_directories(folder / "help");
    test::WriteWholeFile(folder / "help/index.html", "<html></html>");
    editor->MenuHelpHelp->trigger();
    editor->MenuHelpHomepage->trigger();
    SetDesktopOpenerForTesting(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{folder / "help/index.html", HomepageUrl}));

    // Local dialogs are installed as TheOptionsDialog and TheVersionDialog, and the modal
    // responder returns 0 at once, so the test records which dialog each command shows by its
    // object name; both pointers are reset before the locals go out of scope.
    OptionsDialog options;
    VersionDialog version;
    TheOptionsDialog = &options;
    TheVersionDialog = &version;
    std::vector<QString> shown;
    SetModalResponderForTesting([&](QDialog& dialog) {
        shown.push_back(dialog.objectName());
        return 0;
    });
    editor->MenuOptionEnv->trigger();
    editor->MenuHelpVersion->trigger();
    SetModalResponderForTesting(nullptr);
    TheOptionsDialog = nullptr;
    TheVersionDialog = nullptr;
    EXPECT_EQ(shown, (std::vector<QString>{"FormOptionEnv", "FormVersionInfo"}));
    EXPECT_TRUE(boxes.empty());
}

// The help page lies beside the program where it was built or unpacked, and in the data folder of
// an installation, beside the lib/ folder that holds the program; without it the user is told.
TEST_F(ListCommands, TheHelpPageIsFoundBesideTheProgramOrInTheInstallation) {
    std::vector<std::string> opened;
    SetDesktopOpenerForTesting([&](const std::string& path) { opened.push_back(path); });
    const std::string program = folder / "usr/bin/";
    std::filesystem::create_directories(program);
    // The program folder is usr/bin/ under the test folder, so the installed page is looked for
    // under usr/share/sorrelwickhaven/help.
    SetExecutableFolderForTesting(program);
    Start();
    // Neither page exists yet: nothing is opened and the error names the path beside the program.
    editor->MenuHelpHelpClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(BoxTexts(), QStringList{QString::fromStdString("ヘルプが見つかりません。\n" +
                                                             program + "help/index.html")});
    EXPECT_EQ(boxes.at(0).Title, "エラー");

    const std::string installed = folder / "usr/share/sorrelwickhaven/help/index.html";
    std::filesystem::create_directories(folder / "usr/share/sorrelwickhaven/help");
    test::WriteWholeFile(installed, "<html></html>");
    // With only the installed page present, that page is opened; once the page beside the program
    // is written as well, that one is opened.
    editor->MenuHelpHelpClick();
    std::filesystem::create_directories(program + "help");
    test::WriteWholeFile(program + "help/index.html", "<html></html>");
    editor->MenuHelpHelpClick();
    SetDesktopOpenerForTesting(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{installed, program + "help/index.html"}));
    // Only the first lookup failed, so one error box remains.
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace
} // namespace swh
