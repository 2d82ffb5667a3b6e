// SPDX-License-Identifier: MIT
#pragma once
// The item grid: a table over the list's rows (ItemGridModel, which it owns), every field cell
// editable in place, one rectangle of cells selected at a time. It tells of each selection the
// user makes, by a mouse click or drag or by moving with the keyboard, once per action, so that a
// question asked on a selection is asked once.
//
// Desktop habits, all on the item view's own terms: Tab and Shift+Tab move the focus out of the
// grid, also from an open cell editor (whose text is kept); arrows move inside it. A folder
// dropped from a file manager onto a cell of the folder column becomes that cell's text. The list
// commands commit a cell editor that is still open.
#include <QTableView>

namespace swh {

class ItemGridModel;

class ItemGrid : public QTableView {
    Q_OBJECT
public:
    // The column of the target folders, which takes dropped folders.
    static constexpr int FolderColumn = 1;

    explicit ItemGrid(QWidget* parent = nullptr);

    ItemGridModel& Rows() const { return *Rows_; }

    // Puts the text of a cell editor that is still open into its cell and closes the editor, as
    // Enter would; nothing when no editor is open.
    void CommitOpenEditor();

signals:
    void SelectionMade();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The folder cell under a drop of a folder, if it is one.
    QModelIndex FolderCellAt(const QDropEvent& event) const;

    ItemGridModel* Rows_;
};

} // namespace swh
