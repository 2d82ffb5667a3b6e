// SPDX-License-Identifier: MIT
#pragma once
// The folder contents view's entries behind its list view. The whole set is replaced in one
// reset, so a folder of thousands of entries costs the view one layout, not one per entry.
#include "gui/editor/FolderContents.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QSize>
#include <vector>

namespace swh {

class FolderContentsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Data roles beside the caption (DisplayRole) and the image (DecorationRole).
    enum Role { IsFolderRole = Qt::UserRole };

    explicit FolderContentsModel(QObject* parent = nullptr);

    // Replaces every entry at once. Every entry then takes the room of the widest (SetItemSize),
    // as the system's list view gives its columns, so that the view lays out thousands of entries
    // without measuring each.
    void SetEntries(std::vector<FolderContentsEntry> entries);
    void SetItemSize(const QSize& size) { itemSize_ = size; }
    // The rows of the entries likely widest, by a rough count of their captions' characters (a
    // wide Japanese character counts twice): measuring each caption with the font costs more than
    // all the rest of a folder of thousands, so only these are measured.
    std::vector<int> WidestRows(std::size_t count) const;
    const FolderContentsEntry& Entry(int row) const { return entries_[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<FolderContentsEntry> entries_;
    QSize itemSize_;
    // ImageListListView: 0 for a folder entry, 1 for a file entry.
    QIcon ImageListListView[2];
};

} // namespace swh
