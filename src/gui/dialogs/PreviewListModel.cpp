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
// it holds, then the names that only begin like it ("b", "b/x.txt", "b.txt").
bool PathBefore(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    const auto [x, y] =
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin());
    if (x == a.begin() + static_cast<std::ptrdiff_t>(common))
        return a.size() < b.size();
    const auto key = [](char c) { return c == '/' ? 0 : static_cast<unsigned char>(c) + 1; };
    return key(*x) < key(*y);
}

} // namespace

void PreviewListModel::SortByPath() {
    beginResetModel();
    // The rows' places are sorted, not the rows, and the rows then moved once into a list of
    // exactly their number: the list grown while the walk went on gives back its spare room.
    std::vector<std::uint32_t> order(entries_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return PathBefore(entries_[a].RelativePath, entries_[b].RelativePath);
    });
    std::vector<PreviewEntry> sorted;
    sorted.reserve(entries_.size());
    for (const std::uint32_t i : order)
        sorted.push_back(std::move(entries_[i]));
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
