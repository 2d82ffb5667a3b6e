// SPDX-License-Identifier: MIT
#include "gui/editor/FolderDrop.h"

#include "gui/qt/QtText.h"
#include "system/FolderStatus.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace swh {

// Accepts exactly one address, and only a local file one. Trailing "/" are stripped while more
// than one character is left, so "/home/a//" becomes "/home/a" but "/" stays "/". The path must
// then name an existing folder.
std::optional<QString> DroppedFolder(const QMimeData& data) {
    if (!data.hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return std::nullopt;
    QString path = urls.constFirst().toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!IsExistingFolder(HostPathFromQString(path)))
        return std::nullopt;
    return path;
}

// The target is parented to the box, so it is destroyed with the box; it watches the box through
// an event filter.
FolderDropTarget::FolderDropTarget(QLineEdit* box) : QObject(box), Box_(box) {
    box->installEventFilter(this);
}

// Enter, move and drop are judged alike, so the cursor never promises a drop that would then be
// refused. Returning true keeps the box's own handling away from any drop of addresses.
bool FolderDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Box_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData() == nullptr || !drop->mimeData()->hasUrls())
            return false; // plain text: the box's own handling
        const std::optional<QString> folder = DroppedFolder(*drop->mimeData());
        if (!folder) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Enter and move only accept; the text changes on the drop alone, and it replaces the
        // whole text rather than being inserted.
        if (event->type() == QEvent::Drop)
            Box_->setText(*folder);
        return true;
    }
    default:
        return false;
    }
}

} // namespace swh
