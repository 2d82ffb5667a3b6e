// SPDX-License-Identifier: MIT
#include "gui/editor/ItemGrid.h"

#include "gui/editor/FolderDrop.h"
#include "gui/editor/ItemGridModel.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace swh {

ItemGrid::ItemGrid(QWidget* parent) : QTableView(parent), Rows_(new ItemGridModel(this)) {
    setModel(Rows_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid as it leaves every other control of the window; otherwise it would
    // walk the cells and stop on every "[X]", each of which asks to remove its item.
    setTabKeyNavigation(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void ItemGrid::CommitOpenEditor() {
    if (state() != EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (editor == nullptr)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ItemGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // The second click of a double click opens the cell's editor instead.
    if (event->button() == Qt::LeftButton && state() != EditingState &&
        selectionModel()->hasSelection())
        emit SelectionMade();
}

void ItemGrid::keyPressEvent(QKeyEvent* event) {
    // Selecting every cell at once would reach the remove column of the first item: the grid
    // offers no such selection.
    if (event == QKeySequence::SelectAll) {
        event->ignore();
        return;
    }
    const QModelIndex before = currentIndex();
    const QItemSelection selectedBefore = selectionModel()->selection();
    QTableView::keyPressEvent(event);
    if (state() == EditingState || !selectionModel()->hasSelection())
        return;
    if (currentIndex() != before || selectionModel()->selection() != selectedBefore)
        emit SelectionMade();
}

void ItemGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in a cell editor: its text is committed already; the focus goes on to the next
    // control, not into the next cell.
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (!tabbed)
        return;
    setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

QModelIndex ItemGrid::FolderCellAt(const QDropEvent& event) const {
    const QModelIndex cell = indexAt(event.position().toPoint());
    if (!cell.isValid() || cell.column() != FolderColumn || event.mimeData() == nullptr ||
        !DroppedFolder(*event.mimeData()))
        return {};
    return cell;
}

void ItemGrid::dragEnterEvent(QDragEnterEvent* event) {
    // Where the folder will land is known only on the move; a folder is welcome so far.
    if (event->mimeData() != nullptr && DroppedFolder(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ItemGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (FolderCellAt(*event).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ItemGrid::dropEvent(QDropEvent* event) {
    const QModelIndex cell = FolderCellAt(*event);
    if (!cell.isValid()) {
        event->ignore();
        return;
    }
    model()->setData(cell, *DroppedFolder(*event->mimeData()));
    event->acceptProposedAction();
}

} // namespace swh
