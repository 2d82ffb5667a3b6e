// SPDX-License-Identifier: MIT
// The item grid's keyboard and drop habits: Tab leaves the grid, a folder dropped from a file
// manager becomes a path.
#include "support/EditorFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace swh {
namespace {

class ItemGridHabits : public test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Start();
        target = MakeFolder("t");
        Register("a", target, "1分");
        editor->show();
        QApplication::setActiveWindow(editor.get());
    }

    // Sends a key press to the widget, as the keyboard would.
    static void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget, &event);
    }

    bool FocusInGrid() const {
        auto* grid = editor->StringGridItemList;
        QWidget* focus = editor->focusWidget();
        return focus == grid || grid->isAncestorOf(focus);
    }

    // Drops the data on the widget at `at` (in the widget's own coordinates); true when taken.
    static bool Drop(QWidget* widget, QPoint at, const QMimeData& data) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

    QPoint CellCentre(int row, int column) const {
        auto* grid = editor->StringGridItemList;
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    QString target;
};

// Tab walked the cells and stopped on every "[X]", each of which asks to remove its item (Enter
// answered Yes). Tab and Shift+Tab now leave the grid, also from an open cell editor, whose text
// is kept; the arrows still move inside it.
TEST_F(ItemGridHabits, TabLeavesTheGridAndArrowsStayInIt) {
    auto* grid = editor->StringGridItemList;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 4));
    ASSERT_TRUE(FocusInGrid());
    Press(grid, Qt::Key_Tab);
    EXPECT_FALSE(FocusInGrid()) << "Tab";
    EXPECT_EQ(grid->currentIndex().column(), 4);

    grid->setFocus();
    Press(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(FocusInGrid()) << "Shift+Tab";

    grid->setFocus();
    answers = {MessageResult::No};
    Press(grid, Qt::Key_Right);
    EXPECT_TRUE(FocusInGrid());
    EXPECT_EQ(grid->currentIndex().column(), 5) << "arrows move inside";
    EXPECT_EQ(boxes.size(), 1u) << "the arrow reached [X], which asks";

    boxes.clear();
    grid->setCurrentIndex(grid->model()->index(0, 4));
    grid->edit(grid->currentIndex());
    auto* box = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(box, nullptr);
    box->setText("\\.keep$");
    Press(box, Qt::Key_Tab);
    EXPECT_EQ(editor->CellText(0, 4), "\\.keep$");
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid->indexWidget(grid->model()->index(0, column)), nullptr)
            << "no cell editor left open, none opened next to it: " << column;
    EXPECT_FALSE(FocusInGrid()) << "Tab in a cell editor";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Rows().size(), 2u);
}

// F2 opens a cell's editor on every field; "[X]" is the item's remove control and opens none, so
// its caption cannot be typed away.
TEST_F(ItemGridHabits, F2EditsTheFieldsAndNotTheRemoveMark) {
    auto* grid = editor->StringGridItemList;
    grid->setFocus();
    for (int column = 0; column < 6; ++column) {
        const QModelIndex cell = grid->model()->index(0, column);
        grid->setCurrentIndex(cell);
        Press(grid, Qt::Key_F2);
        auto* box = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        EXPECT_EQ(box != nullptr, column != 5) << column;
        if (box == nullptr)
            continue;
        EXPECT_EQ(box->text(), editor->CellText(0, column)) << column;
        Press(box, Qt::Key_Escape);
    }
    EXPECT_EQ(editor->CellText(0, 5), "[X]");
    EXPECT_TRUE(boxes.empty());
}

// A file manager drops a folder as an address; the folder box and the folder cells take its path.
TEST_F(ItemGridHabits, ADroppedFolderBecomesItsPath) {
    const QString other = MakeFolder("other folder");
    test::WriteWholeFile(folder / "file.txt", "x");
    const auto urls = [](const QStringList& addresses) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> list;
        for (const QString& address : addresses)
            list << QUrl(address);
        data->setUrls(list);
        return data;
    };
    const auto local = [](const QString& path) { return QUrl::fromLocalFile(path).toString(); };

    auto* box = editor->EditFolderPath;
    box->setText("/typed");
    EXPECT_TRUE(Drop(box, box->rect().center(), *urls({local(other)})));
    EXPECT_EQ(box->text(), other) << "the whole text, no file:// address";
    EXPECT_TRUE(Drop(box, box->rect().center(), *urls({local(target + "/")})));
    EXPECT_EQ(box->text(), target) << "without the trailing slash";

    struct Refused {
        const char* what;
        QStringList addresses;
    };
    const Refused refused[] = {
        {"a file", {local(QString::fromStdString(folder / "file.txt"))}},
        {"two folders", {local(other), local(target)}},
        {"a remote folder", {"sftp://host/home/u"}},
        {"a folder that does not exist", {local(target + "/gone")}},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(Drop(box, box->rect().center(), *urls(r.addresses))) << r.what;
        EXPECT_EQ(box->text(), target) << r.what;
    }

    auto* viewport = editor->StringGridItemList->viewport();
    EXPECT_TRUE(Drop(viewport, CellCentre(0, 1), *urls({local(other)})));
    EXPECT_EQ(editor->CellText(0, 1), other);
    EXPECT_FALSE(Drop(viewport, CellCentre(0, 0), *urls({local(target)}))) << "not a folder cell";
    EXPECT_EQ(editor->CellText(0, 0), "a");
    EXPECT_FALSE(Drop(viewport, CellCentre(0, 1), *urls(refused[0].addresses))) << "a file";
    EXPECT_EQ(editor->CellText(0, 1), other);
    EXPECT_TRUE(boxes.empty());
}

} // namespace
} // namespace swh
