// SPDX-License-Identifier: MIT
#include "gui/dialogs/LogWindow.h"
#include "gui/dialogs/LogEntryModel.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/ModalShow.h"
#include "support/EditorFixture.h"
#include "support/Sjis.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <filesystem>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::Sjis;

// Adds helpers that write logs in the log file layout and open the log window through a real
// editor command.
class LogWindowTest : public test::EditorFixture {
protected:
    // Clears the modal responder and the desktop opener first, so that no later dialog reaches a
    // lambda that captured this test's locals.
    void TearDown() override {
        SetModalResponderForTesting(nullptr);
        SetDesktopOpenerForTesting(nullptr);
        EditorFixture::TearDown();
    }
    // Runs `command` and looks at the log window it opens once its logs are read.
    void Look(void (ListEditorWindow::*command)(), const std::function<void(LogWindow&)>& look) {
        // Counts how many times the window was shown; the check below requires exactly one showing
        // per command.
        int shown = 0;
        SetModalResponderForTesting([&](QDialog& dialog) {
            // The reference dynamic_cast throws if the command shows some other dialog.
            auto& window = dynamic_cast<LogWindow&>(dialog);
            // Waits until the window has read its logs before the lambda looks at its rows.
            window.WaitUntilRead();
            look(window);
            ++shown;
            return int(QDialog::Accepted);
        });
        (editor.get()->*command)();
        EXPECT_EQ(shown, 1);
    }
    // Writes a header, set between two rule lines, with the item name and a path, then each line
    // in Shift_JIS. Every line ends in CRLF. Parent folders are created, so "ClearLog/x.log" needs
    // no setup.
    void WriteLog(const std::string& name, const std::string& item,
                  std::initializer_list<std::string_view> lines) {
        const std::string rule = "====================================\r\n";
        std::string text = rule + "ItemName : " + Sjis(item) + "\r\nPath : /t\r\n" + rule;
        for (std::string_view line : lines)
            text += Sjis(line) + "\r\n";
        fs::create_directories(fs::path(folder / name).parent_path());
        test::WriteWholeFile(folder / name, text);
    }
    // Collects one column's display text, top to bottom, as the model currently filters it.
    static QStringList Column(const QAbstractItemModel& model, int column) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }
};

// The rows for one item merge its delete log and its error log, newest first. The filter and the
// count follow the text, copying gives the raw lines, the folder opened is the chosen line's own,
// and the log file stays byte for byte the same.
TEST_F(LogWindowTest, TheRowsItemsLogsNewestFirstFilteredCountedAndCopiedNeverWritten) {
    Start();
    Register("写真", MakeFolder("t"), "1分");
    WriteLog("ClearLog/写真.log", "写真",
             {"2026/12/01 10:00\t[File] 古い.jpg", "2026/12/01 10:02\t[File] 新しい.JPG"});
    WriteLog("ErrorLog/写真.log", "写真", {"2026/12/01 10:01\t[File] 使用中.jpg"});
    // This log belongs to a different item, so the item's window must leave it out.
    WriteLog("ClearLog/other.log", "other", {"2026/12/01 10:03\t[File] not.jpg"});
    // Kept so the end of the test can show that the window never wrote to the log.
    const std::string before = test::ReadWholeFile(folder / "ClearLog/写真.log");
    std::vector<std::string> opened;
    // Paths that would be opened are recorded here instead of being launched.
    SetDesktopOpenerForTesting([&](const std::string& path) { opened.push_back(path); });

    EXPECT_TRUE(editor->StringGridItemList->actions().contains(editor->MenuGridLog))
        << "offered in the grid's own menu";
    // The grid's current row picks the item that the log command shows.
    editor->StringGridItemList->setCurrentIndex(editor->StringGridItemList->model()->index(0, 0));
    Look(&ListEditorWindow::GridLogClick, [&](LogWindow& w) {
        EXPECT_EQ(w.windowTitle(), "ログの表示 - 写真");
        // Lines from both files are merged by time: 10:02, then 10:01 from ErrorLog, then 10:00.
        // Column 1 names the log each line came from.
        EXPECT_EQ(Column(*w.Entries, 2),
                  (QStringList{"[File] 新しい.JPG", "[File] 使用中.jpg", "[File] 古い.jpg"}));
        EXPECT_EQ(Column(*w.Entries, 1), (QStringList{"削除", "エラー", "削除"}));
        EXPECT_EQ(w.LabelCount->text(), "3件");

        // Letters of either case match; Japanese as typed.
        w.EditFilter->setText("jpg");
        EXPECT_EQ(w.Entries->rowCount(), 3);
        w.EditFilter->setText("古い");
        EXPECT_EQ(Column(*w.Entries, 2), QStringList{"[File] 古い.jpg"});
        // With a filter on, the label gives the total first and then the number that match.
        EXPECT_EQ(w.LabelCount->text(), "3件中 1件");
        w.EditFilter->clear();

        // The chosen lines as the log holds them, in the list's order.
        QItemSelectionModel* selection = w.LogView->selectionModel();
        // The rows are selected as 2 and then 0, but the clipboard gets them in list order, each
        // with its time, a tab and a trailing "\n".
        for (int row : {2, 0})
            selection->select(w.Entries->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.CopySelection();
        EXPECT_EQ(QApplication::clipboard()->text(),
                  "2026/12/01 10:02\t[File] 新しい.JPG\n2026/12/01 10:00\t[File] 古い.jpg\n");

        // The folder of the chosen line's log.
        w.LogView->setCurrentIndex(w.Entries->index(1, 0));
        w.OpenLogFolder();
    });
    EXPECT_EQ(opened, std::vector<std::string>{folder / "ErrorLog"});
    EXPECT_EQ(test::ReadWholeFile(folder / "ClearLog/写真.log"), before);
}

// The tool menu shows every item's logs and says so when there are none. It says when the log
// folder is missing too, instead of opening it.
TEST_F(LogWindowTest, TheToolMenuShowsEveryItemAndSaysWhenThereIsNothingToShow) {
    Start();
    Look(&ListEditorWindow::MenuToolLogClick, [](LogWindow& w) {
        EXPECT_EQ(w.windowTitle(), "ログの表示");
        EXPECT_EQ(w.LabelCount->text(), "ログはありません。");
        w.OpenLogFolder(); // nothing to open yet: said, not opened
        EXPECT_EQ(w.LabelFailures->text(), "ログフォルダはまだありません。");
    });
    WriteLog("ClearLog/a.log", "a", {"2026/12/01 10:00\t[File] x"});
    // A "#" name with a date still shows "b" in column 3, and its newer line comes first.
    WriteLog("ClearLog/b#20261201_1001.log", "b", {"2026/12/01 10:01\t[File] y"});
    Look(&ListEditorWindow::MenuToolLogClick, [](LogWindow& w) {
        EXPECT_EQ(Column(*w.Entries, 3), (QStringList{"b", "a"}));
        EXPECT_TRUE(w.LabelFailures->isHidden());
    });
}

// A log larger than the window's bound shows its newest lines, and says that the older ones are
// left out.
TEST_F(LogWindowTest, OfALogLargerThanTheBoundTheNewestLinesAreShownAndTheRestSaidToBeLeftOut) {
    // a.log is larger than b.log because of its 200-character line, so a bound equal to b.log's
    // size cuts a.log but not b.log.
    WriteLog("ClearLog/a.log", "a",
             {"2026/12/01 10:00\t[File] 古い" + std::string(200, 'x') + ".txt",
              "2026/12/01 10:01\t[File] 新しい.txt"});
    WriteLog("ClearLog/b.log", "b", {"2026/12/01 10:02\t[File] 小さい.txt"});
    // The window is used on its own, without an editor, so that ReadLimit can be set before the
    // read.
    LogWindow w;
    // b.log whole; of a.log its last line and part of the long one above.
    w.ReadLimit = fs::file_size(folder / "ClearLog/b.log");
    int shown = 0;
    SetModalResponderForTesting([&](QDialog&) {
        w.WaitUntilRead();
        ++shown;
        return int(QDialog::Accepted);
    });
    // The window is given the folder to read, with no item (std::nullopt).
    w.ShowLogs(folder.Path() + "/", std::nullopt);
    ASSERT_EQ(shown, 1);

    EXPECT_EQ(Column(*w.Entries, 2), (QStringList{"[File] 小さい.txt", "[File] 新しい.txt"}));
    // The cut line still counts under a, because its header is still known.
    EXPECT_EQ(Column(*w.Entries, 3), (QStringList{"b", "a"})) << "still under its header";
    EXPECT_FALSE(w.LabelShortened->isHidden());
    EXPECT_EQ(w.LabelShortened->text().toStdString(),
              "大きなログは新しい方の " + std::to_string(w.ReadLimit) +
                  " B だけを表示しています。それより古い行は表示されません：" +
                  folder / "ClearLog/a.log");
}

// A line of megabytes is shown cut, so that drawing it costs no more than a screen's width, but
// it is filtered and copied whole.
TEST_F(LogWindowTest, AHugeLineIsShownCutButFilteredAndCopiedWhole) {
    // A line of megabytes is cut for display only, and the shortened-log notice stays hidden. The
    // filter and copying still use the whole line.
    Start();
    // Double-byte characters: the cut counts characters, not bytes.
    std::string huge = "2026/12/01 10:00\t[File] ";
    // This gives 2,000,000 characters, so a cut counted in bytes would differ from one counted in
    // characters.
    for (int i = 0; i < 1'000'000; ++i)
        huge += "長x";
    huge += "末尾.txt";
    WriteLog("ClearLog/a.log", "a", {huge});
    Look(&ListEditorWindow::MenuToolLogClick, [&](LogWindow& w) {
        ASSERT_EQ(w.Entries->rowCount(), 1);
        const QString text = w.Entries->index(0, 2).data().toString();
        // The visible text is ShownLineLength characters plus one added ellipsis (U+2026).
        EXPECT_EQ(text.size(), LogEntryModel::ShownLineLength + 1);
        EXPECT_TRUE(text.startsWith("[File] 長x長x"));
        EXPECT_TRUE(text.endsWith(QChar(0x2026)));
        // The tooltip holds the same cut text, not the whole line.
        EXPECT_EQ(w.Entries->index(0, 2).data(Qt::ToolTipRole).toString(), text);
        EXPECT_TRUE(w.LabelShortened->isHidden());

        w.EditFilter->setText("末尾");
        EXPECT_EQ(w.Entries->rowCount(), 1) << "the filter reads the line whole";
        w.LogView->selectAll();
        w.CopySelection();
        // Copying gives back the line byte for byte, with its "末尾.txt" ending past the cut.
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), huge + "\n");
    });
}

} // namespace
} // namespace swh
