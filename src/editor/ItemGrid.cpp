#include "editor/ItemGrid.h"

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
    const QModelIndex before = currentIndex();
    const QList<QTableWidgetSelectionRange> selectedBefore = selectedRanges();
    QTableWidget::keyPressEvent(event);
    if (state() == EditingState || selectedRanges().isEmpty())
        return;
    if (currentIndex() != before || selectedRanges() != selectedBefore)
        emit SelectionMade();
}

} // namespace swh
