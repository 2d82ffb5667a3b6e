#include "editor/FolderContentsModel.h"

#include <QApplication>
#include <QStyle>

namespace swh {

FolderContentsModel::FolderContentsModel(QObject* parent) : QAbstractListModel(parent) {
    ImageListListView[0] = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    ImageListListView[1] = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

void FolderContentsModel::SetEntries(std::vector<FolderContentsEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int FolderContentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant FolderContentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FolderContentsEntry& entry = Entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.Caption;
    case Qt::DecorationRole:
        return ImageListListView[entry.IsFolder ? 0 : 1];
    case IsFolderRole:
        return entry.IsFolder;
    default:
        return {};
    }
}

} // namespace swh
