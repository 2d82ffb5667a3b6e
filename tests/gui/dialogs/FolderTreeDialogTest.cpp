// SPDX-License-Identifier: MIT
#include "support/PickerFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace swh {
namespace {

namespace fs = std::filesystem;

// Builds folders under the fixture's disk root and forms the text the dialog's path box shows for
// them, so each test can compare the two directly.
class FolderTree : public test::PickerFixture {
protected:
    // Each path is relative to disk() and may hold several levels; missing parents are made too,
    // and a folder that already exists is left as it is.
    void MakeFolders(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            fs::create_directories(disk() + "/" + path);
    }
    // Joins with a single "/", the form the path box shows for a folder below the disk root.
    QString DiskPath(const char* below) const {
        return QString::fromStdString(disk()) + "/" + QString::fromUtf8(below);
    }
};

// A fake mount table drives the roots. Each root is labelled by its kind and mount point, and a
// pseudo file system mounted inside another root adds nothing.
TEST_F(FolderTree, OneRootPerMountLabelledByItsKind) {
    const std::string t = folder.Path();
    MakeFolders({"proc/1"});
    // The /dev/sdb1 line appears twice, yet only one "/usb" root is expected. "\040" is the mount
    // table's escape for a space, and the label and path show it as a real space.
    SetMountTableForTesting(
        "/dev/sda1 " + disk() + " ext4 rw 0 0\n" + "proc " + disk() + "/proc proc rw 0 0\n" +
        "/dev/sdb1 " + t + "/usb vfat rw 0 0\n" + "/dev/sdb1 " + t + "/usb vfat rw 0 0\n" +
        "server:/x " + t + "/net nfs4 rw 0 0\n" + "/dev/sr0 " + t + "/cd iso9660 ro 0 0\n" +
        "tmpfs " + t + "/ram tmpfs rw 0 0\n" + "/dev/sdc1 /media/u/USB\\040Stick exfat rw 0 0\n");
    Browse([&](FolderPickerDialog& d) {
        const QString q = QString::fromStdString(t);
        QStringList roots;
        for (int i = 0; i < d.TreeViewDirectoryTree->topLevelItemCount(); ++i)
            roots << d.TreeViewDirectoryTree->topLevelItem(i)->text(0);
        // The roots are not in the table's order: the removable one comes first and the local disk
        // for "/usb" comes last.
        const QStringList expected{
            QStringLiteral("リムーバブル ディスク (/media/u/USB Stick)"),
            QStringLiteral("CD-ROM ドライブ (") + q + "/cd)",
            DiskLabel(),
            QStringLiteral("ネットワークドライブ (") + q + "/net)",
            QStringLiteral("RAMディスクドライブ (") + q + "/ram)",
            QStringLiteral("ローカルディスク (") + q + "/usb)",
        };
        // Both lists are joined into one string so that a mismatch prints every root at once.
        EXPECT_EQ(roots.join("\n").toStdString(), expected.join("\n").toStdString());
        // "proc/1" really exists on the disk, so the empty child list shows that the mount table
        // leaves it out, not the disk.
        EXPECT_TRUE(ChildLabels(Node({DiskLabel()})).isEmpty())
            << "a pseudo file system mounted below a root is left out";
        // Clicking a root puts only its mount point into the path box, without the label text
        // around it.
        Click(Node({QStringLiteral("リムーバブル ディスク (/media/u/USB Stick)")}));
        EXPECT_EQ(d.EditDirPath->text(), "/media/u/USB Stick") << "a root without its folder";

        // The root folder keeps its "/"; the folders below it join with one "/".
        QTreeWidgetItem root(QStringList(QStringLiteral("ローカルディスク (/)")));
        // These items are built by hand, outside the dialog's tree. The stack item owns usr, and
        // usr owns share, so all three go when the scope ends. The parentheses in "share (x)" stay
        // part of the folder's name; only the root's label is reduced to its path.
        auto* usr = new QTreeWidgetItem(&root, QStringList("usr"));
        auto* share = new QTreeWidgetItem(usr, QStringList("share (x)"));
        EXPECT_EQ(d.NodePath(&root), "/");
        EXPECT_EQ(d.NodePath(share), "/usr/share (x)");
    });
}

// A click moves the path into the dialog's box, OK copies it into the editor, and the item
// registers with that path without any message box.
TEST_F(FolderTree, ClickedPathReachesTheEditorAndNamesTheFolder) {
    MakeFolders({"ソフト/表示"});
    // The dialog opens with the editor's current path in its box, before any folder is clicked.
    editor->EditFolderPath->setText("/before");
    Browse([&](FolderPickerDialog& d) {
        EXPECT_EQ(d.EditDirPath->text(), "/before");
        // The disk root gives disk() itself, with no trailing "/".
        Click(Node({DiskLabel()}));
        EXPECT_EQ(d.EditDirPath->text(), QString::fromStdString(disk()));
        Click(Node({DiskLabel(), QStringLiteral("ソフト")}));
        EXPECT_EQ(d.EditDirPath->text(), DiskPath("ソフト"));
        Click(Node({DiskLabel(), QStringLiteral("ソフト"), QStringLiteral("表示")}));
        d.ButtonSelDirOK->click();
    });
    EXPECT_EQ(editor->EditFolderPath->text(), DiskPath("ソフト/表示"));
    // An empty boxes list means no message box was raised, so the Japanese path was accepted.
    Register(QStringLiteral("item"), editor->EditFolderPath->text(), QStringLiteral("1分"));
    EXPECT_TRUE(boxes.empty()) << BoxTexts().join("|").toStdString();
    // Column 1 of the first row holds the registered folder path.
    EXPECT_EQ(Rows().front().value(1), DiskPath("ソフト/表示"));
}

// The highlighted folder is the one taken: the path box follows the selection when the arrow keys
// move it, as it does for a click.
TEST_F(FolderTree, ThePathFollowsTheHighlightMovedByKeyboard) {
    // These names sort as boot, etc, home, usr, so each Down press lands on a known folder.
    MakeFolders({"boot", "etc", "home/user", "usr"});
    Browse([&](FolderPickerDialog& d) {
        auto* view = d.TreeViewDirectoryTree;
        // sendEvent delivers the key to the view at once, the same way the keyboard would.
        const auto press = [&](Qt::Key key) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &event);
        };
        // The root is opened first so that Down moves among its children rather than to the next
        // root.
        Node({DiskLabel()})->setExpanded(true);
        Click(Node({DiskLabel(), "boot"}));
        ASSERT_EQ(d.EditDirPath->text(), DiskPath("boot"));
        press(Qt::Key_Down);
        EXPECT_EQ(d.EditDirPath->text(), DiskPath("etc"));
        press(Qt::Key_Down);
        EXPECT_EQ(d.EditDirPath->text(), DiskPath("home"));
        press(Qt::Key_Right); // opens home
        // With home open, Down goes to its first child, not to usr.
        press(Qt::Key_Down);
        EXPECT_EQ(d.EditDirPath->text(), DiskPath("home/user"));
        press(Qt::Key_Left); // back to home
        EXPECT_EQ(d.EditDirPath->text(), DiskPath("home"));
        d.ButtonSelDirOK->click();
    });
    EXPECT_EQ(editor->EditFolderPath->text(), DiskPath("home"));

    // A view built afresh selects nothing: the box keeps the editor's path until a folder is
    // chosen.
    Browse([&](FolderPickerDialog& d) {
        EXPECT_EQ(d.EditDirPath->text(), DiskPath("home"));
        d.ButtonSelDirOK->click();
    });
    EXPECT_EQ(editor->EditFolderPath->text(), DiskPath("home"));
}

// Only folders are listed, hidden ones included, with files and symlinks left out. Children are
// read two levels ahead of what is open.
TEST_F(FolderTree, ListsFoldersOnlyHiddenOnesTooSortedTwoLevelsAhead) {
    // "C" is upper case, so a plain byte sort would put it before "a"; "link" points to the folder
    // a.
    MakeFolders({"b", ".hidden/.inner", "a/a1/a2", "C"});
    test::WriteWholeFile(disk() + "/file.txt", "x");
    fs::create_directory_symlink(disk() + "/a", disk() + "/link");
    Browse([&](FolderPickerDialog&) {
        // "C" comes last, so the sort ignores letter case.
        EXPECT_EQ(ChildLabels(Node({DiskLabel()})), (QStringList{".hidden", "a", "b", "C"}));
        EXPECT_EQ(ChildLabels(Node({DiskLabel(), ".hidden"})), QStringList{".inner"});
        // a1 is listed under a, but a1's own child a2 is not read yet.
        EXPECT_EQ(ChildLabels(Node({DiskLabel(), "a"})), QStringList{"a1"});
        EXPECT_TRUE(ChildLabels(Node({DiskLabel(), "a", "a1"})).isEmpty())
            << "the third level is read when its parent opens";
    });
}

TEST_F(FolderTree, EveryOpeningReadsTheDiskAgain) {
    MakeFolders({"a/a1/a2"});
    Browse([&](FolderPickerDialog& d) {
        QTreeWidgetItem* a = Node({DiskLabel(), "a"});
        // The icon is compared by the cacheKey of its pixmap. Entry 0 of ImageListDirTree is the
        // closed image, and entry 1 is the open one.
        const auto image = [&](QTreeWidgetItem* node) { return node->icon(0).cacheKey(); };
        EXPECT_EQ(image(a), d.ImageListDirTree[0].cacheKey());
        // Opening a reads one level further, so a2 now appears under a1.
        a->setExpanded(true);
        EXPECT_EQ(ChildLabels(Node({DiskLabel(), "a", "a1"})), QStringList{"a2"});
        EXPECT_EQ(image(a), d.ImageListDirTree[1].cacheKey());

        // The disk changes while a is closed. Its children stay as they were read (a1) until a
        // opens again, and then only "new" is listed.
        a->setExpanded(false);
        MakeFolders({"a/new"});
        fs::remove_all(disk() + "/a/a1");
        EXPECT_EQ(ChildLabels(a), QStringList{"a1"});
        a->setExpanded(true);
        EXPECT_EQ(ChildLabels(a), QStringList{"new"});

        // A double-click closes the opened node and gives it the closed image back.
        d.TreeViewDirectoryTree->setCurrentItem(a);
        // The signal is emitted directly, just as a real double-click would emit it.
        emit d.TreeViewDirectoryTree->itemDoubleClicked(a, 0);
        EXPECT_FALSE(a->isExpanded());
        EXPECT_EQ(image(a), d.ImageListDirTree[0].cacheKey());
    });
    // A second showing starts from the disk again, so it sees "new" and not a1.
    Browse([&](FolderPickerDialog&) {
        EXPECT_EQ(ChildLabels(Node({DiskLabel(), "a"})), QStringList{"new"})
            << "each showing builds the tree afresh";
    });
}

// Both the Cancel button and Escape, which reject() stands for, give the editor its own path back.
// OK, by contrast, takes even a hand-typed path as it is.
TEST_F(FolderTree, CancelAndEscapeGiveTheEditorItsOwnPathBack) {
    MakeFolders({"a"});
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "キャンセル");
        // The path is set again in each round, so that the second round cannot pass because of
        // what the first one left behind.
        editor->EditFolderPath->setText(QStringLiteral("/元のパス"));
        Browse([&](FolderPickerDialog& d) {
            Click(Node({DiskLabel(), "a"}));
            ASSERT_EQ(d.EditDirPath->text(), DiskPath("a"));
            if (escape)
                d.reject();
            else
                d.ButtonSelDirCancel->click();
            // Closing the dialog empties the tree, so the next showing builds it again.
            EXPECT_EQ(d.TreeViewDirectoryTree->topLevelItemCount(), 0);
        });
        EXPECT_EQ(editor->EditFolderPath->text(), QStringLiteral("/元のパス"));
    }
    Browse([&](FolderPickerDialog& d) {
        // A typed path keeps its trailing "/"; OK does not tidy it.
        d.EditDirPath->setText(QStringLiteral("typed by hand/"));
        d.ButtonSelDirOK->click();
    });
    EXPECT_EQ(editor->EditFolderPath->text(), QStringLiteral("typed by hand/"));
}

// A name that cannot be written in Shift_JIS still appears in the tree and reaches the editor, but
// registering it raises a message naming the character, and no row is added.
TEST_F(FolderTree, NameWithoutShiftJisFormIsShownButNeverRegistered) {
    struct Case {
        const char* HostName;
        QString Label;
    };
    // The first name is valid UTF-8 but has no Shift_JIS form. The second holds a byte that is not
    // valid UTF-8, which the label shows as U+FFFD.
    const Case cases[] = {
        {"café", QStringLiteral("café")},
        {"bad\xFF", QStringLiteral("bad\uFFFD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HostName);
        fs::create_directory(disk() + "/" + c.HostName);
        // Clearing boxes keeps each round's check to its own message.
        boxes.clear();
        Browse([&](FolderPickerDialog& d) {
            Click(Node({DiskLabel(), c.Label}));
            d.ButtonSelDirOK->click();
        });
        EXPECT_EQ(editor->EditFolderPath->text(), QString::fromStdString(disk()) + "/" + c.Label);
        Register(QStringLiteral("item"), editor->EditFolderPath->text(), QStringLiteral("1分"));
        // The message names the character and its place in the path.
        const QString path = editor->EditFolderPath->text();
        // path.size() - c.Label.size() is where the label starts, and + 3 reaches its fourth
        // character, the offending one, in both cases. For example, if disk() is "/d", the path
        // "/d/café" has 7 characters, so at = 7 - 4 + 3 = 6. The message counts from 1, so it says
        // 7.
        const qsizetype at = path.size() - c.Label.size() + 3;
        EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("対象フォルダのパスの%1文字目「%2」は、"
                                                         "リストファイルに保存できない文字です。")
                                              .arg(at + 1)
                                              .arg(path[at])});
        // Besides the message, the list gains no row.
        EXPECT_EQ(editor->ItemRowCount(), 0);
        // The folder is removed so that the next case's tree does not list it.
        fs::remove(disk() + "/" + c.HostName);
    }
}

} // namespace
} // namespace swh
