// SPDX-License-Identifier: MIT
#include "core/list/ListFile.h"
#include "gui/dialogs/LogEntryModel.h"
#include "gui/dialogs/LogWindow.h"
#include "gui/dialogs/PreviewDialog.h"
#include "gui/dialogs/PreviewListModel.h"
#include "gui/editor/ItemGridModel.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/QtText.h"
#include "support/EditorFixture.h"
#include "support/FifoTrap.h"
#include "support/ShownText.h"
#include "system/Cp932.h"
#include "system/HostPath.h"

#include <QMessageBox>
#include <filesystem>
#include <sys/stat.h>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::ShownText;
using test::ShownTitle;
using test::Sjis;

// Names that Qt would read as markup if it were let guess: an image that names a FIFO (which Qt
// would open on the GUI thread and wait on for good), bold, an entity. The FIFO is a trap: an
// opening is counted and let go, so the test fails rather than hangs.
class NamesAsWritten : public test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The image's path is relative, as a name holds no "/": to the working folder.
        workingFolder = fs::current_path();
        fs::current_path(folder.Path());
    }
    void TearDown() override {
        SetModalResponderForTesting(nullptr);
        EditorFixture::TearDown();
        fs::current_path(workingFolder);
    }
    // Runs `command` and looks at the dialog it shows, once the dialog's work is done.
    template <class Dialog>
    void Look(void (ListEditorWindow::*command)(), const std::function<void(Dialog&)>& look) {
        int shown = 0;
        SetModalResponderForTesting([&](QDialog& dialog) {
            look(dynamic_cast<Dialog&>(dialog));
            ++shown;
            return int(QDialog::Accepted);
        });
        (editor.get()->*command)();
        EXPECT_EQ(shown, 1);
    }
    // Each of the model's rows, in `column`, as its tool tip shows it.
    static std::vector<std::string> Tips(const QAbstractItemModel& model, int column) {
        std::vector<std::string> tips;
        for (int row = 0; row < model.rowCount(); ++row)
            tips.push_back(Shown(model.index(row, column).data(Qt::ToolTipRole).toString()));
        return tips;
    }
    static std::string Shown(const QString& toolTip) { return ShownText(toolTip).toStdString(); }
    static std::string Shown(const QLabel& label) { return ShownText(label).toStdString(); }
    static std::string Shown(QWidget& window) { return ShownTitle(window).toStdString(); }

    fs::path workingFolder;
};

TEST_F(NamesAsWritten, EveryPlaceShowsItemFolderAndFileNamesAsTheyAreAndNothingWaits) {
    test::FifoTrap trap(folder / "p.fifo");
    // No "/": it names an item and files.
    const std::string mark = "<img src=\"p.fifo\"><b>b&amp;[*]";
    const std::string pattern = "<img src=\"p.fifo\"><b>k"; // no ";", which ends a pattern
    const std::string item = mark + "項目";
    const std::string target = folder / (mark + "f");
    const std::string list = folder / (mark + ".lst");
    fs::create_directories(target);
    test::WriteWholeFile(target + "/" + mark + "x.txt", "x");
    test::WriteWholeFile(target + "/" + pattern + ".txt", "k");
    ASSERT_TRUE(WriteListFile(
        list, {{Sjis(item), Cp932FromHostName(target), Sjis("間隔指定"), Sjis("1分"), pattern}}));
    ClassSettingData settings;
    settings.DefaultList = Cp932FromHostName(list);
    Start(settings);
    // As the program joins its two windows.
    QObject::connect(cleaner.get(), &TrayCleaner::ScheduleStatusChanged, editor.get(),
                     &ListEditorWindow::ShowScheduleStatus);
    QObject::connect(cleaner.get(), &TrayCleaner::LastRunChanged, editor.get(),
                     &ListEditorWindow::ShowLastRun);
    editor->ShowScheduleStatus(QStringFromCp932(cleaner->ScheduleStatus()));

    // The status bar: the list's path, the next run.
    EXPECT_EQ(Shown(*editor->StatusBarPanel1), list);
    EXPECT_EQ(Shown(*editor->StatusBarPanel2), "次回: " + item + " 09:06");

    // The preview: its title, the folder, the files and the pattern in their tool tips.
    editor->StringGridItemList->setCurrentIndex(editor->StringGridItemList->model()->index(0, 0));
    Look<PreviewDialog>(&ListEditorWindow::MenuToolPreviewClick, [&](PreviewDialog& p) {
        p.WaitForPreview();
        EXPECT_EQ(Shown(static_cast<QWidget&>(p)), "削除のプレビュー - " + item);
        EXPECT_EQ(Shown(*p.LabelTarget), "対象フォルダ：" + target);
        EXPECT_EQ(Tips(*p.DeleteList, 0), std::vector<std::string>{mark + "x.txt"});
        EXPECT_EQ(Tips(*p.KeepList, 0), std::vector<std::string>{pattern + ".txt"});
        EXPECT_EQ(Tips(*p.KeepList, 2), std::vector<std::string>{"例外設定「" + pattern + "」"});
    });

    // A run: the last run in the status bar, the grid's tip and the tray's tip.
    cleaner->CleanAllNow();
    cleaner->WaitForCleaning();
    ASSERT_FALSE(fs::exists(target + "/" + mark + "x.txt"));
    EXPECT_EQ(Shown(*editor->StatusBarPanel3), "前回: " + item + " 09:05 1件 1 B");
    EXPECT_EQ(Tips(*editor->StringGridItemList->model(), 0)[0],
              "次回: 2011/08/12 09:06\n前回: " + item + " 09:05 1件 1 B（残したファイル 1件）");
    const std::string tip = Utf8FromCp932(cleaner->Notice.Tip);
    EXPECT_NE(tip.find(item), std::string::npos) << tip;
    EXPECT_EQ(Shown(QString::fromStdString(tip)), tip);

    // The log window: its title, the lines' files, item and folder, and a log it cannot read.
    ASSERT_EQ(::mkfifo((folder / ("ClearLog/" + mark + ".log")).c_str(), 0600), 0);
    Look<LogWindow>(&ListEditorWindow::GridLogClick, [&](LogWindow& w) {
        w.WaitUntilRead();
        EXPECT_EQ(Shown(static_cast<QWidget&>(w)), "ログの表示 - " + item);
        EXPECT_EQ(Tips(*w.Entries, 2), std::vector<std::string>{"[File] " + mark + "x.txt"});
        EXPECT_EQ(Tips(*w.Entries, 3), std::vector<std::string>{item});
        EXPECT_EQ(Tips(*w.Entries, 4), std::vector<std::string>{target});
    });
    Look<LogWindow>(&ListEditorWindow::MenuToolLogClick, [&](LogWindow& w) {
        w.WaitUntilRead();
        const std::string failures = Shown(*w.LabelFailures);
        EXPECT_NE(failures.find("ClearLog/" + mark + ".log"), std::string::npos) << failures;
    });

    // A message box that names the item.
    answers = {MessageResult::No};
    Select(0, ItemGridModel::RemoveColumn, 0, ItemGridModel::RemoveColumn);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().Text.contains(QString::fromStdString(item)));
    for (const MessageBoxRequest& request : boxes) {
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
        EXPECT_EQ(ShownText(box->text(), box->textFormat()).toStdString(),
                  request.Text.toStdString());
    }

    EXPECT_EQ(trap.Openings(), 0) << "Qt opened the FIFO that a name's image points at";
}

} // namespace
} // namespace swh
