// SPDX-License-Identifier: MIT
// The folder contents view below the item editor, on folders made by the test.
#include "gui/editor/FolderContents.h"
#include "gui/editor/FolderContentsModel.h"

#include "support/EditorFixture.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <QListView>
#include <QToolButton>

namespace swh {
namespace {

namespace fs = std::filesystem;

// Tests the folder contents view under the item editor, on a folder "v" made in each test's
// folder. Captions waits for the background read of the current path text, then reads each row's
// caption from the model. DoubleClick selects one row and calls the editor's double-click handler
// directly. The tests cover the typing delay, item sizes, captions with the "[dir]" mark for
// folders and their order, texts that name no folder, and names Shift-JIS cannot hold. They also
// cover refreshing and clearing, and the reverse and forward buttons with the history they keep.
class FolderView : public test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Start();
        root = MakeFolder("v");
    }

    // A folder below the listed one, created; its path as the editor shows it.
    QString Sub(const std::string& name) { return MakeFolder("v/" + name); }

    // What the view shows once it has read the folder text as it stands.
    QStringList Captions() const {
        // Without this wait the model could still hold the listing of an earlier text.
        editor->WaitForFolderContents();
        QStringList captions;
        const auto* model = editor->FolderContents;
        for (int row = 0; row < model->rowCount(); ++row)
            captions << model->Entry(row).Caption;
        return captions;
    }

    // Selects the entry with `caption` and double-clicks the view.
    void DoubleClick(const QString& caption) {
        // indexOf gives -1 for a missing caption; ASSERT_GE then returns from this helper only,
        // and the test goes on.
        const int row = static_cast<int>(Captions().indexOf(caption));
        ASSERT_GE(row, 0) << caption.toStdString();
        QListView* view = editor->ListViewCurrentFileList;
        // ClearAndSelect leaves this row as the only selection the handler reads.
        view->selectionModel()->select(editor->FolderContents->index(row),
                                       QItemSelectionModel::ClearAndSelect);
        editor->ListViewCurrentFileListDblClick();
    }

    void Touch(const std::string& name) { test::WriteWholeFile(folder / ("v/" + name), "x"); }

    QString Folder() const { return editor->EditFolderPath->text(); }

    QString root;
};

TEST_F(FolderView, TypingWaitsForAPauseWhileATextSetAtOnceIsListedAtOnce) {
    editor->show();
    editor->EditFolderPath->setFocus();
    for (const char key : {'/', 't'}) {
        QKeyEvent press(QEvent::KeyPress, key == '/' ? Qt::Key_Slash : Qt::Key_T, Qt::NoModifier,
                        QString(QLatin1Char(key)));
        QApplication::sendEvent(editor->EditFolderPath, &press);
    }
    EXPECT_EQ(Folder(), "/t");
    // The two key presses left "/t" and started the timer at 250 ms; setText then switches its
    // interval to 0.
    EXPECT_TRUE(editor->FolderViewDelay->isActive());
    EXPECT_EQ(editor->FolderViewDelay->interval(), 250) << "typed: read once the typing pauses";
    editor->EditFolderPath->setText(root);
    EXPECT_EQ(editor->FolderViewDelay->interval(), 0) << "set at once: read at once";
}

TEST_F(FolderView, EveryEntryTakesTheRoomOfTheWidestAndIsShownWhole) {
    Touch("a");
    Touch("a-much-longer-name-than-the-other.txt");
    editor->show();
    editor->EditFolderPath->setText(root);
    ASSERT_EQ(Captions().size(), 2);
    // Lets the view run its pending layout, so visualRect returns real rectangles.
    QCoreApplication::processEvents();
    QListView* view = editor->ListViewCurrentFileList;
    const QRect shortOne = view->visualRect(editor->FolderContents->index(0));
    const QRect longOne = view->visualRect(editor->FolderContents->index(1));
    EXPECT_FALSE(shortOne.isEmpty());
    EXPECT_EQ(shortOne.size(), longOne.size());
    // Each item is at least as wide as the long name's text plus 16 pixels.
    EXPECT_GE(longOne.width(),
              view->fontMetrics().horizontalAdvance("a-much-longer-name-than-the-other.txt") + 16);
}

TEST_F(FolderView, ListsEveryEntryWithItsKindInOrder) {
    Sub("sub");
    Sub("データ");
    for (const char* name : {"gamma", "beta", ".hidden", "[dir]x", "alpha"})
        Touch(name);
    // A link to a folder is listed as a folder, "[dir]link".
    fs::create_directory_symlink(folder / "v/sub", folder / "v/link");
    editor->EditFolderPath->setText(root);

    const QStringList captions = Captions();
    // Eight captions: two folders, five files including the hidden one, and the link.
    EXPECT_EQ(captions.size(), 8) << captions.join(' ').toStdString();
    for (const char* caption :
         {".hidden", "[dir]x", "[dir]sub", "[dir]データ", "[dir]link", "alpha", "beta", "gamma"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_LT(captions.indexOf("alpha"), captions.indexOf("beta"));
    EXPECT_LT(captions.indexOf("beta"), captions.indexOf("gamma"));
    const int fileRow = static_cast<int>(captions.indexOf("[dir]x"));
    // The caption's "[dir]" prefix does not make the entry a folder, either in the entry or in
    // IsFolderRole.
    EXPECT_FALSE(editor->FolderContents->Entry(fileRow).IsFolder);
    EXPECT_FALSE(
        editor->FolderContents->index(fileRow).data(FolderContentsModel::IsFolderRole).toBool());

    // A file whose name begins with "[dir]" is still a file: the double-click does nothing.
    DoubleClick("[dir]x");
    EXPECT_EQ(Folder(), root);
    DoubleClick(QString::fromUtf8("[dir]データ"));
    EXPECT_EQ(Folder(), root + QString::fromUtf8("/データ"));
    // The folder just entered is empty, so the view shows nothing.
    EXPECT_TRUE(Captions().isEmpty());
}

// In the C locale the captions are in the order of their bytes, as ls gives them there, "[dir]"
// of a folder included; a file and a folder of one caption keep their kinds apart.
TEST(FolderContentsOrder, InTheCLocaleCaptionsGoByTheirBytes) {
    // In bytes 'Z' is 0x5A, '[' is 0x5B and 'a' is 0x61. So "Z" comes first, "[di" comes before
    // every "[dir]..." caption as their prefix, "[dir][" comes before "[dir]a", and "a.txt" comes
    // last. The file and the folder both captioned "[dir]b" are expected file first.
    test::TempFolder folder;
    for (const char* name : {"a", "b", "["})
        fs::create_directory(folder / name);
    for (const char* name : {"[dir]b", "[di", "Z", "a.txt"})
        test::WriteWholeFile(folder / name, "x");
    // The default locale is put back right after the read, before the checks, so other tests keep
    // it.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const std::vector<FolderContentsEntry> entries =
        ReadFolderContents(QString::fromStdString(folder.Path()));
    QLocale::setDefault(before);
    QStringList captions;
    for (const FolderContentsEntry& entry : entries)
        captions << entry.Caption + (entry.IsFolder ? "/" : "");
    EXPECT_EQ(captions,
              (QStringList{"Z", "[di", "[dir][/", "[dir]a/", "[dir]b", "[dir]b/", "a.txt"}));
}

TEST_F(FolderView, TextsThatNameNoFolderShowNothing) {
    Touch("file");
    const QString cases[] = {"", ".", "relative", root + "/missing", root + "/file"};
    // Each text is checked after a listing of root, so an empty result comes from the text and not
    // from a view that was already empty.
    for (const QString& text : cases) {
        editor->EditFolderPath->setText(root);
        ASSERT_FALSE(Captions().isEmpty());
        editor->EditFolderPath->setText(text);
        EXPECT_TRUE(Captions().isEmpty()) << text.toStdString();
    }
}

// Names that Shift-JIS cannot hold show with "?" and cannot be stepped into: the text would name
// another folder, here one that exists.
TEST_F(FolderView, NamesWithoutAShiftJisFormShowReplacedAndStayPut) {
    Sub("über");
    Sub("?ber");
    editor->EditFolderPath->setText(root);
    // Both "über" and the real "?ber" show as "[dir]?ber".
    EXPECT_EQ(Captions(), QStringList({"[dir]?ber", "[dir]?ber"}));
    QStringList reached;
    for (int row = 0; row < 2; ++row) {
        editor->ListViewCurrentFileList->selectionModel()->select(
            editor->FolderContents->index(row), QItemSelectionModel::ClearAndSelect);
        editor->ListViewCurrentFileListDblClick();
        reached << Folder();
        editor->EditFolderPath->setText(root);
    }
    // Sorted because the order of the two rows is not checked; one double-click stays at root, the
    // other enters the real "?ber".
    reached.sort();
    EXPECT_EQ(reached, QStringList({root, root + "/?ber"}));
}

TEST_F(FolderView, RefreshedAtShowingAndClearedWithTheEditor) {
    editor->EditFolderPath->setText(root);
    const qsizetype before = Captions().size();
    // The file is made after the first read; showing the editor reads the folder again.
    Touch("new");
    editor->show();
    EXPECT_EQ(Captions().size(), before + 1);
    editor->ClearItemEditor();
    EXPECT_TRUE(Captions().isEmpty());
}

TEST_F(FolderView, ReverseAndForwardWalkTheWayTaken) {
    const QString a = Sub("a"), b = Sub("a/b"), c = Sub("a/b/c");
    Sub("x/c");
    const QString x = root + "/x";
    editor->EditFolderPath->setText(c);
    struct Step {
        QToolButton* ListEditorWindow::*Button;
        QString folder;
    };
    // From a/b/c, reverse goes to a/b and then a, forward goes to a/b and then a/b/c, a third
    // forward stays at a/b/c, and reverse returns to a/b.
    const Step steps[] = {
        {&ListEditorWindow::BitBtnDirReverse, b}, {&ListEditorWindow::BitBtnDirReverse, a},
        {&ListEditorWindow::BitBtnDirForward, b}, {&ListEditorWindow::BitBtnDirForward, c},
        {&ListEditorWindow::BitBtnDirForward, c}, // nothing left to go down to
        {&ListEditorWindow::BitBtnDirReverse, b},
    };
    for (const Step& step : steps) {
        (editor.get()->*step.Button)->click();
        EXPECT_EQ(Folder(), step.folder);
    }
    EXPECT_TRUE(Captions().contains("[dir]c")) << "the view follows";

    // Another folder picked meanwhile: FWD goes down into its own "c".
    editor->EditFolderPath->setText(x);
    editor->BitBtnDirForward->click();
    EXPECT_EQ(Folder(), x + "/c");
}

TEST_F(FolderView, ForwardIntoAFolderThatIsGoneClearsTheWay) {
    Sub("a/b/c");
    editor->EditFolderPath->setText(root + "/a/b/c");
    editor->BitBtnDirReverse->click();
    editor->BitBtnDirReverse->click();
    // c is empty, so fs::remove deletes it while the history still leads there.
    fs::remove(folder / "v/a/b/c");
    // Forward cannot enter the missing folder, so it stays at a/b and empties the history; a
    // second forward then does nothing.
    editor->BitBtnDirForward->click();
    EXPECT_EQ(Folder(), root + "/a/b");
    editor->BitBtnDirForward->click();
    EXPECT_EQ(Folder(), root + "/a/b");
    EXPECT_TRUE(editor->FolderHistory.empty());
}

// Texts without a parent stay; "/a" goes up to "/", and back down again.
TEST_F(FolderView, ReverseAtTheTop) {
    struct Case {
        QString text, afterReverse, history;
    };
    const Case cases[] = {
        {"", "", ""},          {"relative", "relative", ""}, {"/", "/", ""},
        {"/tmp", "/", "/tmp"}, {"/tmp/", "/tmp", "/"},
    };
    for (const Case& c : cases) {
        // Cleared so that a history left by the previous case cannot feed this case's forward.
        editor->FolderHistory.clear();
        editor->EditFolderPath->setText(c.text);
        editor->BitBtnDirReverse->click();
        EXPECT_EQ(Folder(), c.afterReverse) << c.text.toStdString();
        EXPECT_EQ(editor->FolderHistory, c.history.toStdString()) << c.text.toStdString();
        editor->BitBtnDirForward->click();
        // Forward returns to the starting text only where reverse recorded a history; "/tmp" goes
        // to "/" with "/tmp" kept, then back.
        if (!c.history.isEmpty()) {
            EXPECT_EQ(Folder(), c.text) << c.text.toStdString();
        }
    }
}

} // namespace
} // namespace swh
