// SPDX-License-Identifier: MIT
#include "gui/editor/FolderContentsModel.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace swh {

// Both icons come from the application's style once, here, so data() hands back the same stored
// QIcon for every row instead of asking the style again per row.
FolderContentsModel::FolderContentsModel(QObject* parent) : QAbstractListModel(parent) {
    ImageListListView[0] = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    ImageListListView[1] = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

namespace {

// Counts each UTF-16 code unit below U+1100 as 1 and any other as 2: "ab" gives 2, "あい" gives 4. A
// character outside the basic plane arrives as two surrogate units and so counts 4.
int RoughWidth(const QString& caption) {
    int width = 0;
    for (const QChar c : caption)
        width += c.unicode() < 0x1100 ? 1 : 2;
    return width;
}

} // namespace

void FolderContentsModel::SetEntries(std::vector<FolderContentsEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    itemSize_ = QSize(); // each entry's own, until the widest has been measured
    endResetModel();
}

// Pairs every row with its rough width and partially sorts by width, descending, so only the front
// `count` pairs are put in order. For widths {3, 7, 5} and count 2 the result is rows 1 then 2;
// ties come out in no fixed order.
std::vector<int> FolderContentsModel::WidestRows(std::size_t count) const {
    std::vector<std::pair<int, int>> rough; // rough width, row
    rough.reserve(entries_.size());
    for (std::size_t row = 0; row < entries_.size(); ++row)
        rough.emplace_back(RoughWidth(entries_[row].Caption), static_cast<int>(row));
    // Clamped to the number of entries, so a count larger than the folder, or an empty folder,
    // neither runs past the end nor adds rows.
    const std::size_t widest = std::min(count, rough.size());
    std::partial_sort(rough.begin(), rough.begin() + static_cast<std::ptrdiff_t>(widest),
                      rough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rows;
    for (std::size_t i = 0; i < widest; ++i)
        rows.push_back(rough[i].second);
    return rows;
}

int FolderContentsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant FolderContentsModel::data(const QModelIndex& index, int role) const {
    // Rows at or past the end give an empty value rather than reaching past entries_.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FolderContentsEntry& entry = Entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.Caption;
    case Qt::DecorationRole:
        return ImageListListView[entry.IsFolder ? 0 : 1];
    case Qt::SizeHintRole:
        // Nothing until the widest is known, so that measuring an entry measures its own.
        return itemSize_.isValid() ? QVariant(itemSize_) : QVariant();
    case IsFolderRole:
        return entry.IsFolder;
    default:
        return {};
    }
}

} // namespace swh
