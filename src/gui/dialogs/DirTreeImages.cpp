// SPDX-License-Identifier: MIT
#include "gui/dialogs/DirTreeImages.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Each image starts from a fully transparent 16 × 16 pixmap, so whatever is left unpainted shows
// the tree's own background.
QPixmap Blank() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon ClosedFolder() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    const QColor outline(128, 96, 0);
    p.setPen(outline);
    p.setBrush(QColor(240, 200, 64));
    p.drawRect(1, 3, 6, 2); // the tab
    p.setBrush(QColor(255, 224, 96));
    p.drawRect(1, 5, 13, 8); // the body
    p.setPen(QColor(255, 244, 176));
    // A lighter line across the body's top row gives the folder its highlight.
    p.drawLine(2, 6, 13, 6); // light on the upper edge
    return QIcon(pixmap);
}

QIcon SheetWithLines() {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
    p.setPen(QColor(64, 64, 160));
    // Three lines three pixels apart (y 5, 8, 11) fit inside the sheet's rows 1 to 14.
    for (int y : {5, 8, 11})
        p.drawLine(5, y, 11, y);
    return QIcon(pixmap);
}

} // namespace

// The order is the index SetImage uses: 0 for a closed node, 1 for an expanded one.
QList<QIcon> MakeDirTreeImages() {
    return {ClosedFolder(), SheetWithLines()};
}
