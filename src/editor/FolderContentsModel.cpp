#include "editor/FolderContentsModel.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace swh {

FolderContentsModel::FolderContentsModel(QObject* parent) : QAbstractListModel(parent) {
    ImageListListView[0] = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    ImageListListView[1] = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

namespace {

// A caption's width, roughly: a wide (Japanese) character counts twice. Measuring every caption
// with the font costs more than all the rest of a folder of thousands; the widest are found by
// this count and measured alone.
int RoughWidth(const QString& caption) {
    int width = 0;
    for (const QChar c : caption)
        width += c.unicode() < 0x1100 ? 1 : 2;
    return width;
}

int WidestCaption(const std::vector<FolderContentsEntry>& entries, const QFontMetrics& metrics) {
    constexpr std::size_t Measured = 32;
    std::vector<std::pair<int, const QString*>> rough;
    rough.reserve(entries.size());
    for (const FolderContentsEntry& entry : entries)
        rough.emplace_back(RoughWidth(entry.Caption), &entry.Caption);
    const std::size_t measured = std::min(Measured, rough.size());
    std::partial_sort(rough.begin(), rough.begin() + static_cast<std::ptrdiff_t>(measured),
                      rough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = 0;
    for (std::size_t i = 0; i < measured; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(*rough[i].second));
    return widest;
}

} // namespace

void FolderContentsModel::SetEntries(std::vector<FolderContentsEntry> entries,
                                     const QFontMetrics& metrics) {
    const int widest = WidestCaption(entries, metrics);
    // The 16-pixel image, the gaps around it and the text, as the view's own items measure them.
    itemSize_ = QSize(16 + 4 + widest + 8, std::max(16, metrics.height()) + 2);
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
    case Qt::SizeHintRole:
        return itemSize_;
    case IsFolderRole:
        return entry.IsFolder;
    default:
        return {};
    }
}

} // namespace swh
