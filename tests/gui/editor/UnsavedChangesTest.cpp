// SPDX-License-Identifier: MIT
// What the user typed into the list editor is kept: text still in a cell's editor reaches the
// list, and changes not yet saved are offered for saving before the grid is given up.
#include "support/EditorFixture.h"

#include <QAction>
#include <QCoreApplication>

#include <functional>

namespace swh {
namespace {

using test::Sjis;

class UnsavedChanges : public test::EditorFixture {
protected:
    // Starts with the list current.lst holding the item "a" over the folder t.
    void StartWithList() {
        target = MakeFolder("t");
        current = folder / "current.lst";
        EXPECT_TRUE(WriteListFile(
            current, {{"a", target.toStdString(), Sjis("間隔指定"), Sjis("1分"), ""}}));
        ClassSettingData settings;
        settings.DefaultList = current;
        Start(settings);
        editor->show();
        QObject::connect(editor.get(), &ListEditorWindow::Closed, [this] { editorClosed = true; });
    }

    // Opens the cell's editor and types `text` into it, without Enter.
    void TypeIntoCell(int row, int column, const QString& text) {
        auto* grid = editor->StringGridItemList;
        const QModelIndex cell = grid->model()->index(row, column);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* box = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        ASSERT_NE(box, nullptr);
        box->setText(text);
    }

    // The title once the event loop has seen the grid's changes.
    QString Title() {
        QCoreApplication::processEvents();
        return editor->windowTitle();
    }

    QString target;
    std::string current;
    bool editorClosed = false;
    bool closing = false;
};

const QString SaveQuestion =
    QStringLiteral("アイテムリストの変更が保存されていません。\n変更を保存しますか？");

// Ctrl+S, the tool bar and the menus leave a cell's editor open: what it holds is put into the
// grid before the list is saved, handed over or run.
TEST_F(UnsavedChanges, TextStillInACellEditorIsTakenByEveryCommand) {
    StartWithList();
    const std::string other = folder / "other.lst";
    ASSERT_TRUE(WriteListFile(other, {}));
    struct Case {
        const char* what;
        std::function<void()> command;
    };
    const std::vector<Case> cases = {
        {"削除リストの上書き保存 (Ctrl+S)", [&] { editor->MenuFileListOverwrite->trigger(); }},
        {"the tool bar's 上書き保存", [&] { editor->ToolButtonSave->trigger(); }},
        {"削除リストに名前を付けて保存",
         [&] {
             chosenFiles = {QString::fromStdString(current)};
             editor->MenuFileListSave->trigger(); // replacing current.lst: answered Yes
         }},
        {"削除リストを開く, after saving the changes",
         [&] {
             chosenFiles = {QString::fromStdString(other)};
             editor->MenuFileOpenList->trigger(); // the save question: answered Yes
             chosenFiles = {QString::fromStdString(current)};
             editor->MenuFileOpenList->trigger();
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString typed = QStringLiteral("\\.keep%1$").arg(++n);
        TypeIntoCell(0, 4, typed);
        c.command();
        EXPECT_EQ(ReadListFile(current).at(0).Exclusions, typed.toStdString()) << c.what;
        EXPECT_EQ(editor->CellText(0, 4), typed) << c.what;
        EXPECT_EQ(Title(), "Sorrelwickhaven") << c.what;
    }

    // Run-now cleans the saved list; the typed text is kept in the grid all the same.
    TypeIntoCell(0, 4, "\\.later$");
    editor->MenuToolRunNow->trigger();
    EXPECT_EQ(editor->CellText(0, 4), "\\.later$");
    EXPECT_EQ(editor->StringGridItemList->indexWidget(editor->StringGridItemList->currentIndex()),
              nullptr)
        << "the cell editor is closed";
    EXPECT_EQ(Title(), "*Sorrelwickhaven");
    for (const QString& text : BoxTexts())
        EXPECT_TRUE(text == SaveQuestion || text.endsWith("上書きしますか？"))
            << text.toStdString();
}

// Exit, a new list and opening a list give up the grid: its unsaved changes are offered for saving
// first. Yes saves and goes on, No goes on without saving, Cancel stops.
TEST_F(UnsavedChanges, ChangesAreOfferedForSavingBeforeTheGridIsGivenUp) {
    struct Command {
        const char* what;
        std::function<void()> run;
        std::function<bool()> wentOn;
    };
    const std::vector<Command> commands = {
        {"削除リストの新規作成", [this] { editor->MenuFileNewList->trigger(); },
         [this] { return Rows().size() == 1; }},
        {"削除リストを開く",
         [this] {
             chosenFiles = {QString::fromStdString(folder / "empty.lst")};
             editor->MenuFileOpenList->trigger();
         },
         [this] { return editor->SettingData()->DefaultList == folder / "empty.lst"; }},
        {"終了",
         [this] {
             answers.push_front(MessageResult::Yes); // the exit question comes first
             editor->MenuFileExit->trigger();
         },
         [this] { return editorClosed; }},
        {"the title bar's close where no tray can be reached",
         [this] {
             trayReachable = false;
             answers.push_front(MessageResult::Yes); // the exit question comes first
             closing = editor->WMSysCommand(ListEditorWindow::SystemCommand::Close);
         },
         [this] { return closing; }},
    };
    for (const Command& command : commands) {
        for (const MessageResult answer :
             {MessageResult::Cancel, MessageResult::No, MessageResult::Yes}) {
            const std::string what = std::string(command.what) + " / " +
                                     (answer == MessageResult::Yes  ? "Yes"
                                      : answer == MessageResult::No ? "No"
                                                                    : "Cancel");
            editorClosed = closing = false;
            trayReachable = true;
            boxes.clear();
            StartWithList();
            Register("b", target, "5分");
            ASSERT_EQ(Title(), "*Sorrelwickhaven") << what;
            answers = {answer};
            command.run();
            ASSERT_FALSE(boxes.empty()) << what;
            EXPECT_EQ(boxes.back().Text, SaveQuestion) << what;
            EXPECT_EQ(boxes.back().Title, "確認") << what;
            EXPECT_EQ(boxes.back().Buttons, MessageButtons::YesNoCancel) << what;
            EXPECT_EQ(ReadListFile(current).size(), answer == MessageResult::Yes ? 2u : 1u) << what;
            EXPECT_EQ(command.wentOn(), answer != MessageResult::Cancel) << what;
            if (answer == MessageResult::Cancel) {
                EXPECT_EQ(Rows().size(), 3u) << what << ": the grid stays as it was";
            }
        }
    }
}

// Only a grid that differs from the stored list asks; the title bar shows the difference.
TEST_F(UnsavedChanges, AGridLikeTheStoredListAsksNothing) {
    StartWithList();
    const std::string other = folder / "other.lst";
    ASSERT_TRUE(WriteListFile(other, {}));
    EXPECT_EQ(Title(), "Sorrelwickhaven");

    editor->SetCellText(1, 4, "typed into the trailing row, which is no item");
    EXPECT_EQ(Title(), "Sorrelwickhaven");
    editor->SetCellText(0, 0, "renamed");
    EXPECT_EQ(Title(), "*Sorrelwickhaven");
    editor->SetCellText(0, 0, "a");
    EXPECT_EQ(Title(), "Sorrelwickhaven") << "edited back to what is stored";

    Register("b", target, "5分");
    EXPECT_EQ(Title(), "*Sorrelwickhaven");
    editor->OverwriteList();
    EXPECT_EQ(Title(), "Sorrelwickhaven");
    Select(1, 5, 1, 5); // removes "b": answered Yes
    EXPECT_EQ(Title(), "*Sorrelwickhaven");
    answers = {MessageResult::Yes};
    editor->NewList();
    EXPECT_EQ(ReadListFile(current).size(), 1u);
    EXPECT_EQ(Title(), "Sorrelwickhaven") << "a new list has nothing to save";

    boxes.clear();
    chosenFiles = {QString::fromStdString(other)};
    editor->OpenList();
    answers = {MessageResult::Yes};
    editor->MenuFileExitClick();
    EXPECT_EQ(BoxTexts(), QStringList{"現在実行中の全ての削除処理を中止し、アプリケーションを終了し"
                                      "ます。\nよろしいですか？"});
    EXPECT_TRUE(editorClosed);
}

// Yes to the question saves as the save command does: where it cannot save (the name dialog
// cancelled, a row refused), the command stops and nothing is lost.
TEST_F(UnsavedChanges, AQuestionAnsweredYesThatCannotSaveStops) {
    Start();
    editor->show();
    Register("a", MakeFolder("t"), "1分");
    answers = {MessageResult::Yes};
    editor->NewList(); // no current list: the name dialog, cancelled
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Rows().size(), 2u);

    editor->SetCellText(0, 4, "*.txt");
    answers = {MessageResult::Yes};
    chosenFiles = {QString::fromStdString(folder / "l.lst")};
    editor->NewList();
    EXPECT_EQ(Rows().size(), 2u) << "refused: the pattern is not valid";
    EXPECT_FALSE(std::filesystem::exists(folder / "l.lst"));
}

} // namespace
} // namespace swh
