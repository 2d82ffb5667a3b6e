// SPDX-License-Identifier: MIT
#include "gui/dialogs/PreviewListModel.h"

#include "core/cleaning/PreviewReasons.h"

#include "core/list/SettingData.h"
#include "system/NumberText.h"

#include "gui/qt/PlainText.h"
#include "gui/qt/QtText.h"

#include <algorithm>

namespace swh {

PreviewListModel::PreviewListModel(bool withReasons, const PreviewLimits& limits, QObject* parent)
    : QAbstractTableModel(parent), withReasons_(withReasons), limits_(limits) {}

void PreviewListModel::Append(std::vector<PreviewEntry> entries) {
    if (entries.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(entries.size()) - 1);
    entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    endInsertRows();
}

namespace {

// Byte order of the host path, with "/" before every other byte: a folder comes first, then what
// it holds, then the names that only begin like it ("b", "b/x.txt", "b.txt"). Bytes below "/"
// move up by one to make room for it, which keeps their order.
unsigned char OrderOf(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '/' ? 0 : byte < '/' ? static_cast<unsigned char>(byte + 1) : byte;
}

bool PathBefore(const std::string& a, const std::string& b) {
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (x == a.end() || y == b.end())
        return a.size() < b.size();
    return OrderOf(*x) < OrderOf(*y);
}

// A row's place with the first sixteen bytes of its path in that order, so that most comparisons
// of a sort touch these alone and not the rows' paths spread over the memory.
struct SortKey {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    std::uint32_t Row = 0;
};

SortKey KeyOf(const std::string& path, std::uint32_t row) {
    SortKey key;
    key.Row = row;
    for (std::size_t i = 0; i < 16; ++i) {
        // Past the end as "/" itself, which no path ends with: a path comes before what it begins.
        const std::uint64_t byte = i < path.size() ? OrderOf(path[i]) : 0;
        (i < 8 ? key.High : key.Low) |= byte << (8 * (7 - i % 8));
    }
    return key;
}

} // namespace

void PreviewListModel::SortByPath() {
    beginResetModel();
    // The rows' places are sorted, not the rows, and the rows then moved once into a list of
    // exactly their number: the list grown while the walk went on gives back its spare room.
    std::vector<SortKey> keys;
    keys.reserve(entries_.size());
    for (std::uint32_t row = 0; row < entries_.size(); ++row)
        keys.push_back(KeyOf(entries_[row].RelativePath, row));
    // No two rows have one path, so any order of the sort is the one order.
    std::sort(keys.begin(), keys.end(), [this](const SortKey& a, const SortKey& b) {
        if (a.High != b.High)
            return a.High < b.High;
        if (a.Low != b.Low)
            return a.Low < b.Low;
        return PathBefore(entries_[a.Row].RelativePath, entries_[b.Row].RelativePath);
    });
    std::vector<PreviewEntry> sorted;
    sorted.reserve(entries_.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(entries_[key.Row]));
    entries_ = std::move(sorted);
    endResetModel();
}

int PreviewListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int PreviewListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (withReasons_ ? 3 : 2);
}

QVariant PreviewListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PreviewEntry& entry = Entry(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // A cut path or reason can be read whole in its tool tip.
    if (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && index.column() != 1))
        return {};
    QString text;
    switch (index.column()) {
    case 0:
        text = QStringFromHostName(entry.RelativePath) +
               (entry.IsFolder ? QStringLiteral("/") : QString()) +
               (entry.WholeEntries > 0 ? tr("（フォルダごとゴミ箱へ、%1件）")
                                             .arg(QStringGroupedDigits(entry.WholeEntries))
                                       : QString());
        break;
    case 1:
        text = entry.IsFolder && entry.WholeEntries == 0 ? QString() : SizeText(entry.Size);
        break;
    default:
        text = ReasonText(entry, limits_);
        break;
    }
    // File names and patterns are shown as they are, in the tip as in the cell.
    return role == Qt::ToolTipRole ? PlainToolTip(text) : text;
}

QVariant PreviewListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("パス");
    case 1:
        return tr("サイズ");
    default:
        return tr("理由");
    }
}

QString PreviewListModel::ReasonText(const PreviewEntry& entry, const PreviewLimits& limits) {
    return QStringFromCp932(PreviewReasonText(entry, limits));
}

QString SizeText(std::uint64_t bytes) {
    return QString::fromStdString(ByteSizeText(bytes));
}

} // namespace swh
