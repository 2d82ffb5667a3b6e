// SPDX-License-Identifier: MIT
#include "gui/dialogs/LogEntryModel.h"

#include "gui/qt/PlainText.h"

#include <algorithm>
#include <utility>

namespace swh {
namespace {

// Columns in the order the view shows them; ColumnCount follows the last one, so it counts them:
// five here.
enum Column { StampColumn, KindColumn, TextColumn, ItemColumn, FolderColumn, ColumnCount };

// Only ASCII capitals are lowered; every other byte, including each byte of a multi-byte UTF-8
// character, passes unchanged, so a needle lowered the same way still matches byte for byte.
char Lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` holds `needle` (lowered), ASCII letters of either case matching: Japanese has no
// case, and a byte search keeps a filter over a hundred thousand lines quick.
bool Holds(std::string_view text, const std::string& needle) {
    // Only the text's bytes are lowered during the comparison, so the needle must already be
    // lowered, as SetFilter does for filter_; an empty text never holds a non-empty needle.
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                       [](char a, char b) { return Lowered(a) == b; }) != text.end();
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// At most LogEntryModel::ShownLineLength characters of `text`, then an ellipsis. Counted in the
// UTF-8, so a line of megabytes is never converted whole at each repaint.
QString Shown(std::string_view text) {
    // Counts lead bytes and skips continuation bytes. With a limit of 2, "aあb" (bytes 61 E3 81 82
    // 62) stops with at = 4, after "a" and the three bytes of "あ", so "aあ…" is shown.
    std::size_t at = 0;
    for (std::size_t characters = 0;
         at < text.size() && characters < LogEntryModel::ShownLineLength; ++characters) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at; // a continuation byte
    }
    // A text that ends within the limit comes back whole, with no ellipsis.
    if (at == text.size())
        return FromUtf8(text);
    return FromUtf8(text.substr(0, at)) + QChar(0x2026);
}

} // namespace

void LogEntryModel::SetEntries(LogEntries entries) {
    // The reset around the swap makes views drop every row index at once; visible_ is rebuilt
    // inside it so the new row count is ready when endResetModel runs.
    beginResetModel();
    logs_ = std::move(entries);
    Refilter();
    endResetModel();
}

void LogEntryModel::SetFilter(const QString& text) {
    std::string filter = text.toUtf8().toStdString();
    std::transform(filter.begin(), filter.end(), filter.begin(), Lowered);
    // An unchanged filter, such as a change in the case of ASCII letters only, returns before any
    // reset, so the view keeps its selection and scroll position.
    if (filter == filter_)
        return;
    beginResetModel();
    filter_ = std::move(filter);
    Refilter();
    endResetModel();
}

void LogEntryModel::Refilter() {
    // visible_ maps each shown row to its index in logs_.Entries, keeping the entries' order.
    visible_.clear();
    visible_.reserve(logs_.Entries.size());
    for (std::size_t i = 0; i < logs_.Entries.size(); ++i) {
        const LogEntry& entry = logs_.Entries[i];
        const LogHeader& header = logs_.Headers[entry.Header];
        // An empty filter keeps every entry; otherwise the text, the stamp, and the item name and
        // folder of the entry's header are tried in turn, and the first match ends the checks.
        if (filter_.empty() || Holds(entry.Text, filter_) || Holds(entry.Stamp, filter_) ||
            Holds(header.ItemName, filter_) || Holds(header.Folder, filter_))
            visible_.push_back(static_cast<std::uint32_t>(i));
    }
}

QString LogEntryModel::LineAt(int row) const {
    const LogEntry& entry = EntryAt(row);
    // A line without a stamp is its text alone, with no leading tab.
    return entry.Stamp.empty() ? FromUtf8(entry.Text)
                               : FromUtf8(entry.Stamp) + QLatin1Char('\t') + FromUtf8(entry.Text);
}

int LogEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int LogEntryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogEntryModel::data(const QModelIndex& index, int role) const {
    // Any other role, or a row beyond the filtered count, gets an empty value.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const LogEntry& entry = EntryAt(index.row());
    const LogHeader& header = logs_.Headers[entry.Header];
    QString text;
    switch (index.column()) {
    case StampColumn:
        text = FromUtf8(entry.Stamp);
        break;
    case KindColumn:
        // Any kind other than Delete and Error gets the removal-from-trash text.
        text = entry.Kind == LogKind::Delete  ? tr("削除")
               : entry.Kind == LogKind::Error ? tr("エラー")
                                              : tr("ゴミ箱から削除");
        break;
    case TextColumn:
        text = Shown(entry.Text);
        break;
    case ItemColumn:
        text = Shown(header.ItemName);
        break;
    case FolderColumn:
        text = Shown(header.Folder);
        break;
    default:
        return {};
    }
    // Names of files, items and folders, shown as they are in the tip as in the cell.
    return role == Qt::ToolTipRole ? PlainToolTip(text) : text;
}

QVariant LogEntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header is labelled; the hidden vertical one gets nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case StampColumn:
        return tr("日時");
    case KindColumn:
        return tr("ログ");
    case TextColumn:
        return tr("内容");
    case ItemColumn:
        return tr("アイテム");
    case FolderColumn:
        return tr("対象フォルダ");
    default:
        return {};
    }
}

} // namespace swh
