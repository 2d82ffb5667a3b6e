// SPDX-License-Identifier: MIT
#pragma once
// The log window's lines: the entries read from the logs, newest first, and those a filter text
// lets through. The entries stay UTF-8 as read; a row's texts are made only when a view asks for
// them, so a log of a hundred thousand lines costs its bytes and no more. A very long line is
// shown cut, so that no row costs more to lay out than a few screens of text; the filter reads it
// and a copy gives it whole.
#include "core/cleaning/LogEntries.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <vector>

namespace swh {

class LogEntryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The characters of a line shown at most, an ellipsis after them.
    static constexpr std::size_t ShownLineLength = 2000;

    void SetEntries(LogEntries entries);
    // Keeps the entries whose stamp, text, item or folder holds `text` (letters of either case);
    // an empty text keeps all.
    void SetFilter(const QString& text);

    int TotalCount() const { return static_cast<int>(logs_.Entries.size()); }
    const LogEntries& Logs() const { return logs_; }
    const LogEntry& EntryAt(int row) const { return logs_.Entries[visible_[row]]; }
    // A row as its log holds it: "yyyy/mm/dd hh:mm<TAB>[File] name".
    QString LineAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Refilter();

    LogEntries logs_;
    std::string filter_; // UTF-8, ASCII letters lowered
    std::vector<std::uint32_t> visible_;
};

} // namespace swh
