// SPDX-License-Identifier: MIT
#include "support/DefaultSettings.h"
#include "support/EditorFixture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>

namespace swh {
namespace {

using test::Sjis;

// Each test gets editor, cleaner, folder, boxes, answers, chosenFiles and trayReachable from
// EditorFixture; Start builds the windows from the settings passed in.
class MainWindow : public test::EditorFixture {};

TEST_F(MainWindow, WindowAndGridAsLaidOut) {
    Start();
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Sorrelwickhaven");
    EXPECT_EQ(editor->size(), QSize(841, 518));
    EXPECT_EQ(editor->PanelRegist->width(), 257);

    auto* grid = editor->StringGridItemList;
    // The list's six columns, then the item's own rules.
    ASSERT_EQ(grid->model()->columnCount(), 7);
    const QStringList headers = {"アイテム名", "対象フォルダ", "時間指定", "削除時間",
                                 "例外設定",   "[解除]",       "ルール"};
    const int widths[] = {109, 134, 63, 85, 110, 42, 130};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
        EXPECT_EQ(grid->columnWidth(column), widths[column]);
    }
    // An empty list still shows one row, the trailing row where a new item is typed.
    EXPECT_EQ(grid->model()->rowCount(), 1) << "no items: the trailing row alone below the header";
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // With contiguous selection, a drag covers one block of cells, which the fixture's Select
    // relies on when it clicks the [解除] column.
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(editor->LabelItemList->text(), "アイテムリスト");
    EXPECT_EQ(editor->StatusBarPanel0->text(), "現在のリスト：");
    EXPECT_EQ(editor->StatusBarPanel0->width(), 85);
    EXPECT_EQ(editor->StatusBarPanel1->width(), 600);
}

TEST_F(MainWindow, EditorControlsStartAsANewItem) {
    Start();
    const std::vector<std::pair<const char*, QString>> captions = {
        {"LabelItemName", "アイテム名称"},
        {"LabelFolderPath", "対象フォルダのパス"},
        {"ButtonCallSelDirDialog", "参照"},
        {"RadioButtonTimeInterval", "間隔指定"},
        {"RadioButtonDate", "日時指定"},
        {"ButtonCallDateDialog", "設定"},
        {"ButtonRegister", "登録"},
        {"ButtonClear", "クリア"},
        {"LabelCurrentFileList", "現在のファイル"}};
    for (const auto& [name, caption] : captions) {
        QWidget* control = editor->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->property("text").toString(), caption) << name;
    }
    EXPECT_EQ(editor->GroupBoxClearTime->title(), "時間指定");
    EXPECT_EQ(editor->EditItemName->text(), "新規アイテム");
    EXPECT_TRUE(editor->EditFolderPath->text().isEmpty());
    EXPECT_TRUE(editor->RadioButtonTimeInterval->isChecked());
    EXPECT_FALSE(editor->RadioButtonDate->isChecked());
    QStringList entries;
    for (int i = 0; i < editor->ComboBoxTimeInterval->count(); ++i)
        entries << editor->ComboBoxTimeInterval->itemText(i);
    // Index 0 is a dash placeholder, so a new item starts with no interval chosen.
    EXPECT_EQ(entries, QStringList({"-------------", "1分", "5分", "10分", "30分", "1時間", "6時間",
                                    "12時間"}));
    EXPECT_EQ(editor->ComboBoxTimeInterval->currentIndex(), 0);
    EXPECT_TRUE(editor->ComboBoxTimeInterval->isEnabled());
    // Interval mode is the default, so the date field and its dialog button start disabled until
    // 日時指定 is chosen.
    EXPECT_FALSE(editor->EditDate->isEnabled());
    EXPECT_FALSE(editor->ButtonCallDateDialog->isEnabled());
}

TEST_F(MainWindow, FirstStartWritesDefaultsAndLoadsNothing) {
    Start({}, false);
    // After this start the test expects setting.ini to hold exactly the default settings, byte for
    // byte, and no list to be loaded.
    EXPECT_EQ(test::ReadWholeFile(folder / "setting.ini"), test::DefaultSettingsFile);
    EXPECT_EQ(editor->StringGridItemList->model()->rowCount(), 1);
    EXPECT_TRUE(editor->StatusBarPanel1->text().isEmpty());
}

TEST_F(MainWindow, DefaultListFillsTheGridAtCreation) {
    const std::string list = folder / "list.lst";
    // The list is written in Shift-JIS through Sjis. The middle row is fully empty, and "p,q" in
    // the last field is kept whole, because the exclusions take the rest of the line.
    ASSERT_TRUE(
        WriteListFile(list, {{"a", "/x", Sjis("間隔指定"), Sjis("1分"), "*.log"},
                             {"", "", "", "", ""},
                             {"c", "/z", Sjis("日時指定"), "10:30 [" + Sjis("月") + "]", "p,q"}}));
    ClassSettingData settings;
    settings.DefaultList = list;
    Start(settings);
    const std::vector<QStringList> expected = {
        {"a", "/x", "間隔指定", "1分", "*.log", "[X]"},
        {"", "", "", "", "", "[X]"},
        {"c", "/z", "日時指定", "10:30 [月]", "p,q", "[X]"},
        {"", "", "", "", "", ""},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(editor->StatusBarPanel1->text(), QString::fromStdString(list));
    const int widths[] = {109, 134, 63, 85, 110, 42};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(editor->StringGridItemList->columnWidth(column), widths[column])
            << "kept through the load: " << column;
}

TEST_F(MainWindow, TitleBarCloseAndMinimiseOnlyHideWhereTheTrayIsReachable) {
    Start();
    for (auto command :
         {ListEditorWindow::SystemCommand::Close, ListEditorWindow::SystemCommand::Minimize}) {
        editor->show();
        EXPECT_FALSE(editor->WMSysCommand(command));
        EXPECT_FALSE(editor->isVisible());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindow, WithoutATrayTheCloseButtonAsksTheExitQuestion) {
    trayReachable = false;
    Start();
    editor->show();
    // Answers are used in order: No keeps the window open and WMSysCommand returns false; Yes then
    // lets the close go ahead and it returns true.
    answers = {MessageResult::No, MessageResult::Yes};
    EXPECT_FALSE(editor->WMSysCommand(ListEditorWindow::SystemCommand::Close));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->WMSysCommand(ListEditorWindow::SystemCommand::Close));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Title, "確認");
    EXPECT_EQ(
        boxes[0].Text,
        "現在実行中の全ての削除処理を中止し、アプリケーションを終了します。\nよろしいですか？");
    // Minimise without a tray asks nothing and does not hide the window.
    EXPECT_FALSE(editor->WMSysCommand(ListEditorWindow::SystemCommand::Minimize));
    EXPECT_TRUE(editor->isVisible()) << "minimise minimises, nothing hides the window";
}

TEST_F(MainWindow, ExitWritesTheSettingsAndClosesBothWindows) {
    Start();
    editor->show();
    bool editorClosed = false;
    bool cleanerClosed = false;
    QObject::connect(editor.get(), &ListEditorWindow::Closed, [&] { editorClosed = true; });
    QObject::connect(cleaner.get(), &TrayCleaner::Closed, [&] { cleanerClosed = true; });
    // Removing setting.ini first proves that the exit itself writes it again.
    std::filesystem::remove(folder / "setting.ini");

    answers = {MessageResult::No};
    // Answering No to the exit question leaves both windows open and writes no settings.
    editor->MenuFileExitClick();
    EXPECT_FALSE(editorClosed);
    EXPECT_FALSE(std::filesystem::exists(folder / "setting.ini"));

    // With no queued answer left, the test expects the exit to go ahead, to close both the editor
    // and the cleaner, and to write the default settings.
    editor->MenuFileExitClick();
    EXPECT_TRUE(editorClosed);
    EXPECT_TRUE(cleanerClosed);
    EXPECT_EQ(test::ReadWholeFile(folder / "setting.ini"), test::DefaultSettingsFile);
}

} // namespace
} // namespace swh
