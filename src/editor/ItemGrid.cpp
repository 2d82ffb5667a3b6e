#include "editor/ItemGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace swh {

ItemGrid::ItemGrid(QWidget* parent) : QTableWidget(parent) {
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

void ItemGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    // The second click of a double click opens the cell's editor instead.
    if (event->button() == Qt::LeftButton && state() != EditingState && !selectedRanges().isEmpty())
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
    const QList<QTableWidgetSelectionRange> selectedBefore = selectedRanges();
    QTableWidget::keyPressEvent(event);
    if (state() == EditingState || selectedRanges().isEmpty())
        return;
    if (currentIndex() != before || selectedRanges() != selectedBefore)
        emit SelectionMade();
}

} // namespace swh
