// SPDX-License-Identifier: MIT
#pragma once
// Folders dropped from a file manager: a drop carries the folder as an address ("file:///…"),
// which a text box would insert as it is. The folder path box and the grid's folder cells take
// the folder's path instead.
#include <QObject>
#include <QString>
#include <optional>

class QLineEdit;
class QMimeData;

namespace swh {

// The path of the one local folder that the drop carries; nothing for anything else (several
// items, a file, a remote address, a folder that does not exist).
std::optional<QString> DroppedFolder(const QMimeData& data);

// Makes a text box take a dropped folder as its whole text. A drop of addresses that are not
// one local folder is refused rather than inserted as text; plain text drops as before.
class FolderDropTarget : public QObject {
    Q_OBJECT
public:
    explicit FolderDropTarget(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Box_;
};

} // namespace swh
