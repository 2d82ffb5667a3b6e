// SPDX-License-Identifier: MIT
#include "gui/dialogs/PreviewDialog.h"
#include "gui/dialogs/PreviewListModel.h"
#include "gui/qt/ModalShow.h"
#include "support/EditorFixture.h"

#include <QLabel>
#include <filesystem>

namespace swh {
namespace {

namespace fs = std::filesystem;

// Tests the preview command by replacing the modal showing with a responder. RunPreview installs
// one that waits for the walk to end, hands the dialog to the test's checks, accepts it and counts
// one showing. The tests check the delete and keep lists with their reasons and sizes, the
// summary, the order of walked paths, that no file is removed, and how SizeText writes byte
// counts. TearDown drops any responder before the base fixture tears down, since responders
// capture locals of the test that set them.
class Preview : public test::EditorFixture {
protected:
    void TearDown() override {
        SetModalResponderForTesting(nullptr);
        EditorFixture::TearDown();
    }
    // Runs the preview command and looks at its window once the walk has ended.
    void RunPreview(const std::function<void(PreviewDialog&)>& look) {
        int shown = 0;
        SetModalResponderForTesting([&](QDialog& dialog) {
            // A reference dynamic_cast throws std::bad_cast when another kind of dialog is shown,
            // so a wrong dialog fails the test instead of being read.
            auto& preview = dynamic_cast<PreviewDialog&>(dialog);
            preview.WaitForPreview();
            look(preview);
            ++shown;
            return int(QDialog::Accepted);
        });
        editor->MenuToolPreviewClick();
        // Exactly one showing proves that the command opened the dialog and that the checks ran.
        EXPECT_EQ(shown, 1);
    }
    static QStringList Column(const PreviewListModel& list, int column) {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.index(row, column).data().toString();
        return texts;
    }
};

TEST_F(Preview, TheCurrentRowsTextsAsTheyStandAreWalkedAndNothingChanges) {
    Start();
    const QString target = MakeFolder("t");
    // Five bytes here give the "5 B" size and the summary below; keep.log has one byte.
    test::WriteWholeFile(folder / "t/a.txt", "12345");
    test::WriteWholeFile(folder / "t/keep.log", "x");
    Register("a", target, "1分");
    editor->SetCellText(0, 4, "\\.log$"); // typed into the grid, not saved
    // A current cell in row 0 makes that row the one previewed, with its unsaved pattern.
    editor->StringGridItemList->setCurrentIndex(editor->StringGridItemList->model()->index(0, 2));
    RunPreview([](PreviewDialog& p) {
        EXPECT_EQ(p.windowTitle(), "削除のプレビュー - a");
        EXPECT_EQ(Column(*p.DeleteList, 0), QStringList{"a.txt"});
        EXPECT_EQ(Column(*p.DeleteList, 1), QStringList{"5 B"});
        EXPECT_EQ(Column(*p.KeepList, 0), QStringList{"keep.log"});
        EXPECT_EQ(Column(*p.KeepList, 2), QStringList{"例外設定「\\.log$」"});
        // A reason cut by its column can be read whole.
        EXPECT_EQ(p.KeepList->index(0, 2).data(Qt::ToolTipRole).toString(), "例外設定「\\.log$」");
        EXPECT_EQ(p.LabelSummary->text(), "削除：1件（5 B）　残す：1件（1 B）");
    });
    // The preview only lists; the file it would delete is still there.
    EXPECT_TRUE(fs::exists(folder / "t/a.txt"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Preview, WithoutARowTheEditorsFolderIsWalkedAndWithNeitherTheUserIsTold) {
    Start();
    const QString target = MakeFolder("t");
    // Names longer than what a sort compares first are ordered alike.
    for (const char* name :
         {"c.txt", "b.txt", "b/y.txt", "a.txt", "b/x.txt", "a_long_folder_name/z",
          "a_long_folder_name.txt", "a_long_folder_name/a"}) {
        // Names with a slash need their parent folder first.
        fs::create_directories(fs::path(folder / "t/" + name).parent_path());
        test::WriteWholeFile(folder / "t/" + name, "x");
    }
    editor->EditFolderPath->setText(target);
    RunPreview([](PreviewDialog& p) {
        EXPECT_EQ(Column(*p.DeleteList, 0),
                  (QStringList{"a.txt", "a_long_folder_name/", "a_long_folder_name/a",
                               "a_long_folder_name/z", "a_long_folder_name.txt", "b/", "b/x.txt",
                               "b/y.txt", "b.txt", "c.txt"}))
            << "in order of their paths, each folder before what it holds";
    });

    editor->ClearItemEditor();
    // An accepting responder keeps a wrongly shown dialog from blocking; the check is the message
    // box text.
    SetModalResponderForTesting([](QDialog&) { return int(QDialog::Accepted); });
    editor->MenuToolPreviewClick();
    EXPECT_EQ(BoxTexts(), QStringList{"プレビューするアイテムを選択してください。"});
}

// 1536 / 1024 gives 1.5 KB; 12 MB plus 300 KB is 12.29 MB, shown as 12.3 MB; 3 << 40 is exactly 3
// TB yet keeps one decimal, while 1023 stays in bytes.
TEST(PreviewSizes, ReadAsPeopleReadThem) {
    EXPECT_EQ(SizeText(0), "0 B");
    EXPECT_EQ(SizeText(1023), "1023 B");
    EXPECT_EQ(SizeText(1536), "1.5 KB");
    EXPECT_EQ(SizeText(12u * 1024 * 1024 + 300 * 1024), "12.3 MB");
    EXPECT_EQ(SizeText(3ull << 40), "3.0 TB");
}

} // namespace
} // namespace swh
