// SPDX-License-Identifier: MIT
#include "support/EditorFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdlib>
#include <functional>

namespace swh {
namespace {

// Names the test suite; the folder, editor, recorded boxes, queued answers and helpers such as
// Start, Register, Rows and Select that the tests use all come from test::EditorFixture.
class ItemEditor : public test::EditorFixture {};

// Each failed check shows its one box and leaves the grid and the editor as they were.
TEST_F(ItemEditor, RegisterChecksInOrder) {
    // Held as a QString because the cases below append to it and put the result into the editor's
    // text fields.
    const QString root = QString::fromStdString(folder.Path());
    struct Case {
        const char* what;
        std::function<void(ListEditorWindow&)> fill;
        QString message;
    };
    // Each fill starts from a cleared editor. The first case fills nothing and expects the
    // interval message, not the folder one, so the interval is checked before the folder.
    const std::vector<Case> cases = {
        {"no interval and no folder: the interval first", [](ListEditorWindow&) {},
         "削除間隔が指定されていません。"},
        {"date kind without a date",
         [](ListEditorWindow& e) { e.RadioButtonDate->setChecked(true); },
         "削除日時が指定されていません。"},
        {"interval but no folder",
         [](ListEditorWindow& e) { e.ComboBoxTimeInterval->setCurrentIndex(1); },
         "フォルダのパスが入力されていません。"},
        {"a folder that does not exist",
         [&](ListEditorWindow& e) {
             // A cleared editor sits at index 0, which the first case shows counts as no interval.
             // Index 1 picks a real interval, so the checks go on to the folder.
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             e.EditFolderPath->setText(root + "/missing");
         },
         "指定されたフォルダは存在しません。"},
        {"a relative path counts as missing",
         [](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // "." names a directory that exists relative to the working directory, yet it must be
             // refused with the missing-folder message.
             e.EditFolderPath->setText(".");
         },
         "指定されたフォルダは存在しません。"},
        {"a file is no folder",
         [&](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // A path named like a file inside the test folder gets the same message as a missing
             // folder, so anything that is not a directory is reported as missing.
             e.EditFolderPath->setText(root + "/setting.ini");
         },
         "指定されたフォルダは存在しません。"},
        {"a comma in the name",
         [&](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // The folder is root, which exists, so the only fault left to report is the comma in
             // the name.
             e.EditItemName->setText("a,b");
             e.EditFolderPath->setText(root);
         },
         "アイテム名称にカンマ（,）は使用できません。"},
        {"a slash in the name",
         [&](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             e.EditItemName->setText("web/cache");
             e.EditFolderPath->setText(root);
         },
         "アイテム名称にスラッシュ（/）は使用できません。"},
        {"a comma in the folder",
         [&](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // root + "/a,b" is never created, yet the comma message is expected instead of the
             // missing-folder one. So the comma check on the path runs before the existence check.
             e.EditFolderPath->setText(root + "/a,b");
         },
         "対象フォルダのパスにカンマ（,）は使用できません。"},
        {"the root folder",
         [](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // "/" exists, so this is refused by the root and home rule and not by the existence
             // check.
             e.EditFolderPath->setText("/");
         },
         "ルートフォルダとホームフォルダは対象フォルダに指定できません。"},
        {"the home folder, however written",
         [&](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // HOME points at root + "/home" (set below), so this names the home folder with a "."
             // segment and a trailing slash. The path must be normalised before it is compared
             // with HOME.
             e.EditFolderPath->setText(root + "/home/./");
         },
         "ルートフォルダとホームフォルダは対象フォルダに指定できません。"},
        {"inside a pseudo file system",
         [](ListEditorWindow& e) {
             e.ComboBoxTimeInterval->setCurrentIndex(1);
             // /proc/self exists, so only the pseudo file system rule can refuse it.
             e.EditFolderPath->setText("/proc/self");
         },
         "システムの仮想ファイルシステム（/proc、/sys、/dev など）のフォルダは対象フォルダに"
         "指定できません。"},
    };
    // The home folder must exist, or the home case would stop at the missing-folder check and
    // never reach the home rule.
    std::filesystem::create_directories(folder / "home");
    // The value is copied into a std::string at once, because setenv may overwrite the storage
    // getenv pointed to.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    ::setenv("HOME", (folder / "home").c_str(), 1);
    // Start runs after HOME is changed, so the editor sees the test home from the start.
    Start();
    for (const Case& c : cases) {
        // Cleared before each case, so the size check counts only the boxes this registration
        // raised.
        boxes.clear();
        editor->ClearItemEditor();
        c.fill(*editor);
        // The texts are taken after fill, so the checks below show that a refused registration
        // leaves both fields as typed.
        const QString name = editor->EditItemName->text();
        const QString path = editor->EditFolderPath->text();
        editor->ButtonRegisterClick();
        // ASSERT stops before boxes[0] is read when no box appeared.
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].Text, c.message) << c.what;
        EXPECT_EQ(boxes[0].Title, "エラー") << c.what;
        EXPECT_EQ(boxes[0].Buttons, MessageButtons::Ok) << c.what;
        // One row means only the trailing empty row: nothing was added.
        EXPECT_EQ(editor->StringGridItemList->model()->rowCount(), 1) << c.what;
        EXPECT_EQ(editor->EditItemName->text(), name) << c.what;
        EXPECT_EQ(editor->EditFolderPath->text(), path) << c.what;
    }
    // Puts HOME back as it was, or removes it if it was unset, so later tests see the real
    // environment.
    if (oldHome != nullptr)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(ItemEditor, RegisterAddsARowAndClearsTheEditor) {
    Start();
    const QString target = MakeFolder("t");
    // Seeded with "old" so the last check proves that a registration writes its reminder to the
    // status bar.
    editor->StatusBarPanel1->setText("old");
    Register("a", target, "5分");
    EXPECT_TRUE(boxes.empty());
    // Six columns: name, folder, kind, time text, exclusions and the "[X]" remove control. The
    // trailing row is empty in all six.
    const std::vector<QStringList> expected = {{"a", target, "間隔指定", "5分", "", "[X]"},
                                               {"", "", "", "", "", ""}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(editor->EditItemName->text(), "新規アイテム");
    EXPECT_EQ(editor->ComboBoxTimeInterval->currentIndex(), 0);
    EXPECT_EQ(editor->StatusBarPanel1->text(), "アイテムリストを保存して変更を反映してください。");

    // The date kind is filled directly here. The date text is registered exactly as typed, and the
    // new row goes in before the trailing row.
    editor->EditItemName->setText("d");
    editor->EditFolderPath->setText(target);
    editor->RadioButtonDate->setChecked(true);
    editor->EditDate->setText("10:30 [月]");
    editor->ButtonRegisterClick();
    EXPECT_EQ(Rows()[1], QStringList({"d", target, "日時指定", "10:30 [月]", "", "[X]"}));
}

// A one-time moment already past (the clock stands at 2011/08/12 09:05:30) would never run and be
// dropped at the next load: registering it asks first. A weekly text and a later moment do not.
TEST_F(ItemEditor, AOneTimeMomentAlreadyPastIsRegisteredOnlyAfterAsking) {
    Start();
    const QString target = MakeFolder("t");
    // The clock in the fixture stands at 09:05:30, so "09:05" on that day is past and "09:06" is
    // not.
    const auto registerDated = [&](const QString& name, const QString& text) {
        editor->EditItemName->setText(name);
        editor->EditFolderPath->setText(target);
        editor->RadioButtonDate->setChecked(true);
        editor->EditDate->setText(text);
        editor->ButtonRegisterClick();
    };
    // Only the first question gets No. The one after it takes the reply given once the queue runs
    // dry.
    answers = {MessageResult::No};
    registerDated("past", "09:05 <2011/08/12>");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.startsWith("削除日時が過ぎています。"))
        << boxes[0].Text.toStdString();
    EXPECT_EQ(Rows().size(), 1u) << "not registered";
    registerDated("past", "09:05 <2011/08/12>"); // answered Yes
    EXPECT_EQ(Rows().size(), 2u);
    registerDated("later", "09:06 <2011/08/12>");
    registerDated("weekly", "09:00 [金]");
    // Two boxes means the two "past" registrations, No and then Yes. The later and weekly ones
    // raised none.
    EXPECT_EQ(boxes.size(), 2u) << "asked for the past moment alone";
    // Four rows are three items plus the trailing row. The refused "past" added nothing.
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(ItemEditor, OverwriteQuestionKeepsTheExclusionsAndNoChangesNothing) {
    Start();
    const QString first = MakeFolder("a");
    const QString second = MakeFolder("b");
    // Registering with the editor's default name matches that name later and raises the overwrite
    // question.
    Register("新規アイテム", first, "1分");
    // Column 4 holds the exclusions. They are typed into the grid, not into the editor.
    editor->SetCellText(0, 4, "\\.keep$");

    answers = {MessageResult::No};
    // Same name, other folder and interval: this asks before replacing row 0.
    Register("新規アイテム", second, "1時間");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "元のアイテムに上書きしますか？");
    EXPECT_EQ(boxes[0].Title, "確認");
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::YesNo);
    // After No, row 0 still holds the first folder and interval.
    EXPECT_EQ(Rows()[0],
              QStringList({"新規アイテム", first, "間隔指定", "1分", "\\.keep$", "[X]"}));
    EXPECT_EQ(editor->EditFolderPath->text(), second) << "No leaves the editor as it was";

    // The overwrite takes folder and interval from the editor but keeps the row's exclusions, and
    // adds no row.
    editor->ButtonRegisterClick(); // answered Yes
    const std::vector<QStringList> expected = {
        {"新規アイテム", second, "間隔指定", "1時間", "\\.keep$", "[X]"}, {"", "", "", "", "", ""}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(ItemEditor, EmptyNameRegistersANewRowWithoutAsking) {
    Start();
    const QString target = MakeFolder("t");
    Register("新規アイテム", target, "1分");
    // The empty name is registered under the default name as a new row, even though row 0 already
    // has that name. No overwrite question is raised.
    Register("", target, "5分");
    EXPECT_TRUE(boxes.empty());
    // Three rows: two items and the trailing row.
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[1][0], "新規アイテム");
    EXPECT_EQ(Rows()[1][3], "5分");
}

TEST_F(ItemEditor, NewItemTakesWhatWasTypedIntoTheTrailingRow) {
    Start();
    const QString target = MakeFolder("t");
    // Exclusions typed into the trailing row, which is the only row here.
    editor->SetCellText(0, 4, "\\.txt$;\\.log$");
    // A name typed into the trailing row is no item yet: it is neither matched nor overwritten
    // in place, which would leave the grid without a trailing row.
    editor->SetCellText(0, 0, "x");
    // The new item takes the trailing row's exclusions, and a fresh empty trailing row follows it.
    Register("x", target, "1分");
    EXPECT_TRUE(boxes.empty());
    const std::vector<QStringList> expected = {
        {"x", target, "間隔指定", "1分", "\\.txt$;\\.log$", "[X]"}, {"", "", "", "", "", ""}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(ItemEditor, ChangedNameAddsARowAndLeavesTheOldOne) {
    Start();
    const QString target = MakeFolder("t");
    Register("a", target, "1分");
    // Selecting a cell loads row 0 into the editor.
    Select(0, 0, 0, 0);
    // Only the name changes, so the registration adds a row "b" and does not rename "a".
    editor->EditItemName->setText("b");
    editor->ButtonRegisterClick();
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0][0], "a");
    EXPECT_EQ(Rows()[1][0], "b");
}

TEST_F(ItemEditor, ClickOnAnyCellOfARowLoadsIt) {
    Start();
    const QString target = MakeFolder("t");
    Register("i", target, "30分");
    Register("d", target, "1分");
    // Editing cells 2 and 3 turns row 1 into a date item without using the editor.
    editor->SetCellText(1, 2, "日時指定");
    editor->SetCellText(1, 3, "23:30 [月][金]");
    // Columns 0 to 4 each load the row. Column 5 is the remove control, which asks a question
    // instead, so it is left out.
    for (int column = 0; column < 5; ++column) {
        // Cleared each time, so every column proves a fresh load.
        editor->ClearItemEditor();
        Select(0, column, 0, column);
        EXPECT_EQ(editor->EditItemName->text(), "i") << column;
        EXPECT_EQ(editor->EditFolderPath->text(), target) << column;
        EXPECT_TRUE(editor->RadioButtonTimeInterval->isChecked()) << column;
        EXPECT_EQ(editor->ComboBoxTimeInterval->currentText(), "30分") << column;
    }
    Select(1, 3, 1, 3);
    EXPECT_TRUE(editor->RadioButtonDate->isChecked());
    EXPECT_EQ(editor->EditDate->text(), "23:30 [月][金]");
    // Loading a date item switches the controls just as the radio button does.
    EXPECT_FALSE(editor->ComboBoxTimeInterval->isEnabled());
    EXPECT_TRUE(editor->ButtonCallDateDialog->isEnabled());
    EXPECT_FALSE(editor->EditDate->isEnabled());

    editor->SetCellText(0, 3, "60分"); // no entry of the list: no interval chosen
    Select(0, 1, 0, 1);
    // A time text the combo box does not list leaves it at -1, with no error box and registering
    // still enabled.
    EXPECT_EQ(editor->ComboBoxTimeInterval->currentIndex(), -1);
    EXPECT_TRUE(editor->ButtonRegister->isEnabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ItemEditor, ARowWithoutANameAndTheTrailingRowDoNothing) {
    Start();
    const QString target = MakeFolder("t");
    Register("a", target, "1分");
    // Row 0 loses its name, so it no longer counts as an item for selection.
    editor->SetCellText(0, 0, "");
    editor->EditItemName->setText("kept");
    // Even a range that reaches the remove column does nothing for a nameless row.
    Select(0, 0, 0, 5);
    // Column 5 of the trailing row shows no "[X]" and asks nothing.
    Select(1, 5, 1, 5);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(editor->EditItemName->text(), "kept");
    // Still an item row and the trailing row: nothing was removed.
    EXPECT_EQ(editor->StringGridItemList->model()->rowCount(), 2);
}

TEST_F(ItemEditor, RemovingTheOnlyItemLeavesAnEmptyGridAndEditor) {
    Start();
    const QString target = MakeFolder("t");
    Register("only", target, "1分");
    // Cleared so the last check proves that removal writes the reminder.
    editor->StatusBarPanel1->clear();
    // The click asks first. With no queued answer the reply is Yes, and the row goes.
    Select(0, 5, 0, 5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "\"only\"を解除します。\nよろしいですか？");
    EXPECT_EQ(boxes[0].Title, "確認！");
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::YesNo);
    // Only the trailing row is left.
    EXPECT_EQ(Rows(), std::vector<QStringList>({{"", "", "", "", "", ""}}));
    EXPECT_EQ(editor->EditItemName->text(), "新規アイテム");
    EXPECT_TRUE(editor->EditFolderPath->text().isEmpty());
    EXPECT_EQ(editor->ComboBoxTimeInterval->currentIndex(), 0);
    EXPECT_EQ(editor->StatusBarPanel1->text(), "アイテムリストを保存して変更を反映してください。");
}

TEST_F(ItemEditor, ARangeEndingInTheRemoveColumnRemovesItsTopRow) {
    Start();
    const QString target = MakeFolder("t");
    Register("a", target, "1分");
    Register("b", target, "5分");
    Register("c", target, "10分");
    // Text in the trailing row, to show that removing another row leaves it in place.
    editor->SetCellText(3, 4, "typed");

    answers = {MessageResult::No};
    // The range covers rows 1 and 2 and ends in column 5, so only its top row, "b", is offered for
    // removal.
    Select(1, 2, 2, 5);
    EXPECT_EQ(BoxTexts(), QStringList({"\"b\"を解除します。\nよろしいですか？"}));
    EXPECT_EQ(Rows().size(), 4u);
    // The top row is loaded into the editor before the question, and No leaves it there.
    EXPECT_EQ(editor->EditItemName->text(), "b") << "No keeps the item loaded";

    // The same range again, answered Yes: "b" goes, "c" moves up, and the trailing row keeps its
    // typed text.
    Select(1, 2, 2, 5);
    const std::vector<QStringList> expected = {{"a", target, "間隔指定", "1分", "", "[X]"},
                                               {"c", target, "間隔指定", "10分", "", "[X]"},
                                               {"", "", "", "", "typed", ""}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(ItemEditor, MouseAndKeyboardSelectionsRunTheClickOnce) {
    Start();
    const QString target = MakeFolder("t");
    Register("a", target, "1分");
    // Shown so that visualRect returns real geometry and the events reach the viewport.
    editor->show();
    auto* grid = editor->StringGridItemList;
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid, &event);
    };

    answers = {MessageResult::No};
    // The centre of row 0's remove cell, in viewport coordinates.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 5)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(
            type, QPointF(cell), grid->viewport()->mapToGlobal(QPointF(cell)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    // A single box for the press and release together: the click handler ran once.
    EXPECT_EQ(BoxTexts(), QStringList({"\"a\"を解除します。\nよろしいですか？"}));
    EXPECT_EQ(editor->EditItemName->text(), "a");

    editor->ClearItemEditor();
    // The current cell is column 5 after the click, so Left moves to column 4 and loads the item.
    press(Qt::Key_Left);
    EXPECT_EQ(editor->EditItemName->text(), "a") << "moving with the keyboard loads the item";
    answers = {MessageResult::No};
    // Right moves back into column 5 and asks a second time.
    press(Qt::Key_Right);
    EXPECT_EQ(boxes.size(), 2u) << "moving into the remove column asks";

    // Ctrl+A must not select the whole grid, since that would reach the remove column.
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(boxes.size(), 2u) << "no select-all that would reach the remove column";
    // One range, one column wide: the selection stays on the current cell.
    EXPECT_EQ(grid->selectionModel()->selection().size(), 1);
    EXPECT_EQ(grid->selectionModel()->selection().constFirst().width(), 1);
}

// "*.txt", the pattern most users type first, is not valid here: the item would keep every file
// and delete nothing, without a word. Registration checks the exclusions of the item's row with
// the matcher's own reader, names the pattern it refuses and what is wrong with it, and offers
// the regular pattern for a wildcard, which one button puts into the row.
TEST_F(ItemEditor, PatternsThatWouldKeepEveryFileAreRefusedAtRegistration) {
    Start();
    const QString target = MakeFolder("t");
    struct Case {
        QString exclusions;
        QString opening; // how the message begins; empty: registered
    };
    // A trailing semicolon, as in the seventh case, is accepted. An empty pattern at the start or
    // between others is refused.
    const Case cases[] = {
        {"*.txt", "例外設定のパターン「*.txt」は「*」「+」「?」で始まっています。"},
        {"\\.txt$;+x", "例外設定のパターン「+x」は「*」「+」「?」で始まっています。"},
        {"^?a", "例外設定のパターン「^?a」は「*」「+」「?」で始まっています。"},
        {"[abc", "例外設定のパターン「[abc」の「[」が「]」で閉じられていません。"},
        {"\\.txt$;;\\.log$", "例外設定に空のパターンがあります"},
        {";\\.log$", "例外設定に空のパターンがあります"},
        {"\\.txt$;^~;log;", ""},
        {"", ""},
    };
    // Counts the cases that registered, to compare with the number of item rows.
    int registered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exclusions.toStdString());
        boxes.clear();
        // The exclusions go into the trailing row, whose index is the row count minus one, because
        // a new item takes them from there.
        const int trailing = editor->StringGridItemList->model()->rowCount() - 1;
        editor->SetCellText(trailing, 4, c.exclusions);
        // Ok closes the refusal box.
        answers = {MessageResult::Ok};
        // The trailing index as the name keeps every name unique, so no overwrite question mixes
        // in. A refusal leaves the index, and so the name, unchanged for the next case.
        Register(QString::number(trailing), target, "1分");
        if (c.opening.isEmpty()) {
            EXPECT_TRUE(boxes.empty());
            ++registered;
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].Text.startsWith(c.opening)) << boxes[0].Text.toStdString();
            EXPECT_TRUE(boxes[0].Text.contains("このままでは、ファイルが1つも削除されません。"));
        }
        // ItemRowCount leaves out the trailing row, so it equals the cases registered so far.
        EXPECT_EQ(editor->ItemRowCount(), registered);
    }

    // A wildcard: the box offers the pattern it meant, and its button puts it into the row.
    boxes.clear();
    // Row 0 is item "0". Its exclusions become one valid pattern and one wildcard.
    editor->SetCellText(0, 4, "a;*.log");
    // Yes presses the action button that offers the regular pattern.
    answers = {MessageResult::Yes};
    // Same name as row 0, but the pattern check stops the registration before any overwrite
    // question.
    Register("0", target, "5分");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::ActionOrOk);
    EXPECT_EQ(boxes[0].Action, "「\\.log$」にする(&R)");
    // Only the wildcard is rewritten. "a" is left as it was.
    EXPECT_EQ(editor->CellText(0, 4), "a;\\.log$");
    EXPECT_EQ(editor->CellText(0, 3), "1分") << "the item itself waits for the next registration";
    boxes.clear();
    answers = {MessageResult::Yes};
    // Now the patterns pass, so the overwrite question comes and Yes applies "5分".
    Register("0", target, "5分");
    EXPECT_EQ(BoxTexts(), QStringList{"元のアイテムに上書きしますか？"});
    EXPECT_EQ(editor->CellText(0, 3), "5分");
}

// Unicode input gives U+301C for the wave dash, which CP932 reads back as U+FF5E, so "毎日〜掃除"
// was refused as a name that a list file cannot hold; so were U+2212, U+2014, U+2016, ¢, £ and ¬.
// Names and patterns are stored in their Shift-JIS form; a folder path must match the disk
// exactly, so it is not mapped.
TEST_F(ItemEditor, WaveDashAndItsFellowsAreStoredInTheirShiftJisForm) {
    Start();
    const QString target = MakeFolder("t");
    // A name with U+301C must register without a box.
    Register("毎日〜掃除", target, "1分");
    EXPECT_TRUE(boxes.empty()) << BoxTexts().join("|").toStdString();
    ASSERT_EQ(editor->ItemRowCount(), 1);
    editor->SetCellText(0, 4, "〜−—‖¢£¬");

    // The path that the save dialog will return.
    chosenFiles = {QString::fromStdString(folder / "l.lst")};
    editor->SaveListAs();
    EXPECT_TRUE(boxes.empty()) << BoxTexts().join("|").toStdString();
    // The items are read back as raw bytes, so each check below compares exactly what was saved.
    const std::vector<ListItem> items = ReadListFile(folder / "l.lst");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name, test::Sjis("毎日") + "\x81\x60" + test::Sjis("掃除"));
    EXPECT_EQ(items[0].Exclusions, "\x81\x60\x81\x7C\x81\x5C\x81\x61\x81\x91\x81\x92\x81\xCA");

    // The name as a list file gives it back is the same item.
    answers = {MessageResult::No};
    // The same name typed with U+FF5E matches the stored item and raises the overwrite question.
    // No keeps the row.
    Register("毎日～掃除", target, "5分");
    EXPECT_EQ(BoxTexts(), QStringList{"元のアイテムに上書きしますか？"});

    boxes.clear();
    // A real folder whose name has U+301C. The path is not mapped, so registration refuses it.
    const QString waved = MakeFolder("a〜b");
    Register("x", waved, "1分");
    // The dash sits second to last in the path, at 0-based index size - 2, so the message gives
    // the 1-based position size - 1.
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("対象フォルダのパスの%1文字目「〜」は、"
                                                     "リストファイルに保存できない文字です。")
                                          .arg(waved.size() - 1)});
}

TEST_F(ItemEditor, RadioButtonsSwitchTheirControls) {
    Start();
    // Date mode turns off the interval button and the combo box and turns on the dialog button.
    editor->RadioButtonDate->setChecked(true);
    EXPECT_FALSE(editor->RadioButtonTimeInterval->isChecked());
    EXPECT_FALSE(editor->ComboBoxTimeInterval->isEnabled());
    EXPECT_TRUE(editor->ButtonCallDateDialog->isEnabled());
    // Switching back reverses this. In both modes, as the tests show, EditDate stays disabled.
    editor->RadioButtonTimeInterval->setChecked(true);
    EXPECT_TRUE(editor->ComboBoxTimeInterval->isEnabled());
    EXPECT_FALSE(editor->ButtonCallDateDialog->isEnabled());
    EXPECT_FALSE(editor->EditDate->isEnabled());
}

} // namespace
} // namespace swh
