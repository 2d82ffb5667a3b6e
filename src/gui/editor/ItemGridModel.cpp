// SPDX-License-Identifier: MIT
#include "gui/editor/ItemGridModel.h"

#include "gui/editor/ItemRulesPanel.h"
#include "gui/qt/PlainText.h"
#include "gui/qt/QtText.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <optional>

namespace swh {
namespace {

// Shown in the remove column of every item row; the trailing row shows nothing there.
const QString RemoveMark = QStringLiteral("[X]");

// Maps columns 0 to 4 to the five fields. Any other column falls to Exclusions, so callers keep
// the column below FieldCount.
std::string& Field(ListItem& item, int column) {
    switch (column) {
    case 0:
        return item.Name;
    case 1:
        return item.FolderPath;
    case 2:
        return item.TimeKind;
    case 3:
        return item.DeleteTime;
    default:
        return item.Exclusions;
    }
}

// Reuses the mutable overload; the cast is undone by returning a const reference, so nothing is
// written through it.
const std::string& Field(const ListItem& item, int column) {
    return Field(const_cast<ListItem&>(item), column);
}

// The CP932 bytes that read back as exactly `text`, if there are any.
std::optional<std::string> ExactCp932(const QString& text) {
    // Converts, then reads back. If any character does not survive the round trip, the text has no
    // exact CP932 form.
    std::string bytes = Cp932FromQString(text);
    if (QStringFromCp932(bytes) != text)
        return std::nullopt;
    return bytes;
}

// Typed, when not empty, holds all five fields; otherwise the stored bytes are converted only for
// this cell.
QString RowText(const ItemGridRow& row, int column) {
    return row.Typed.isEmpty() ? QStringFromCp932(Field(row.Stored, column)) : row.Typed.at(column);
}

} // namespace

// A new model holds only the trailing row. The captions are sized to every column so headerData
// can index them.
ItemGridModel::ItemGridModel(QObject* parent) : QAbstractTableModel(parent) {
    Rows_.append(ItemGridRow{});
    Captions_.resize(ColumnCount);
}

int ItemGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows_.size());
}

int ItemGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ItemGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::ToolTipRole) {
        // Tips are looked up by the text of column 0, the item's name as shown, so every cell of a
        // row shows its row's tip.
        const auto run = rowTips_.find(Text(index.row(), 0));
        // It names the item, which is shown as it is.
        return run == rowTips_.end() ? QVariant() : QVariant(PlainToolTip(run->second));
    }
    // An item switched off stays in the list, greyed, as a control that is off.
    if (role == Qt::ForegroundRole) {
        // The trailing row is no item and is never greyed.
        if (index.row() < ItemCount() && !Rules(index.row()).IsEnabled())
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return Text(index.row(), index.column());
}

bool ItemGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return false;
    return SetText(index.row(), index.column(), value.toString());
}

Qt::ItemFlags ItemGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The remove and rules columns can be selected but not typed into; rules change through
    // SetRules.
    return index.column() >= FieldCount ? flags : flags | Qt::ItemIsEditable;
}

QVariant ItemGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A column without a caption of its own falls back to the base class's numbered header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount && !Captions_.at(section).isEmpty())
        return Captions_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ItemGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                  int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        section < 0 || section >= ColumnCount)
        return false;
    Captions_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void ItemGridModel::Reset(std::vector<ListEntry> entries) {
    beginResetModel();
    Rows_.clear();
    // One more than the items, for the trailing row.
    Rows_.reserve(static_cast<qsizetype>(entries.size()) + 1);
    for (ListEntry& entry : entries)
        Rows_.append(ItemGridRow{std::move(entry.Stored), {}, entry.Rules});
    Rows_.append(ItemGridRow{});
    endResetModel();
}

QString ItemGridModel::Text(int row, int column) const {
    if (row < 0 || row >= Rows_.size() || column < 0 || column >= ColumnCount)
        return {};
    if (column == RemoveColumn)
        return row < ItemCount() ? RemoveMark : QString();
    if (column == RulesColumn)
        return RulesSummary(Rows_.at(row).Rules);
    return RowText(Rows_.at(row), column);
}

bool ItemGridModel::SetText(int row, int column, const QString& text) {
    // Only the five field columns take text; the remove and rules columns are refused.
    if (row < 0 || row >= Rows_.size() || column < 0 || column >= FieldCount)
        return false;
    if (Text(row, column) == text)
        return true; // unchanged: no change to tell, and the rows stay shared
    std::optional<std::string> bytes = ExactCp932(text);
    ItemGridRow& target = Rows_[row];
    // The usual path: the row is still in stored form and the new text fits CP932, so only that
    // field's bytes change.
    if (target.Typed.isEmpty() && bytes) {
        Field(target.Stored, column) = std::move(*bytes);
    } else {
        // The first text that CP932 cannot hold switches the whole row to Typed: all five fields
        // as text, with Stored emptied, so that Typed is the row's only copy.
        if (target.Typed.isEmpty()) {
            QStringList typed;
            for (int field = 0; field < FieldCount; ++field)
                typed << RowText(target, field);
            target.Typed = std::move(typed);
            target.Stored = {};
        }
        target.Typed[column] = text;
        // Back to the stored form once every text of the row has one again.
        ListItem stored;
        bool exact = true;
        // Stops at the first field without an exact form. For example, typing an unsupported
        // character into Name makes the row Typed; replacing it later with text CP932 can hold
        // converts all five back, and Typed is cleared.
        for (int field = 0; field < FieldCount && exact; ++field) {
            bytes = ExactCp932(target.Typed.at(field));
            if (bytes)
                Field(stored, field) = std::move(*bytes);
            exact = bytes.has_value();
        }
        if (exact) {
            target.Stored = std::move(stored);
            target.Typed.clear();
        }
    }
    const QModelIndex cell = index(row, column);
    // Only the edited cell is reported; no other cell's text depends on it.
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

const ItemRules& ItemGridModel::Rules(int row) const {
    // Out-of-range rows get one shared empty set of rules, kept static so the returned reference
    // stays valid.
    static const ItemRules none;
    return row >= 0 && row < Rows_.size() ? Rows_.at(row).Rules : none;
}

void ItemGridModel::SetRules(int row, const ItemRules& rules) {
    if (row < 0 || row >= Rows_.size() || Rows_.at(row).Rules == rules)
        return; // unchanged: the rows stay shared
    Rows_[row].Rules = rules;
    // The whole row: an item switched on or off changes its colour.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::ForegroundRole});
}

void ItemGridModel::AppendRow() {
    // The trailing row is at index ItemCount(). With 3 items, rows 0 to 3, the new trailing row is
    // inserted at 4 and row 3 becomes an item whose remove cell turns from "" to "[X]".
    const int trailing = ItemCount();
    beginInsertRows({}, trailing + 1, trailing + 1);
    Rows_.append(ItemGridRow{});
    endInsertRows();
    // The former trailing row now shows its remove control.
    const QModelIndex remove = index(trailing, RemoveColumn);
    emit dataChanged(remove, remove, {Qt::DisplayRole, Qt::EditRole});
}

void ItemGridModel::RemoveItem(int row) {
    // The trailing row, at index ItemCount(), is refused, so the grid always keeps one.
    if (row < 0 || row >= ItemCount())
        return;
    beginRemoveRows({}, row, row);
    Rows_.removeAt(row);
    endRemoveRows();
}

bool ItemGridModel::SameItems(const Rows& rows) const {
    // A different size means a different number of items.
    if (rows.size() != Rows_.size())
        return false;
    if (rows.constData() == Rows_.constData())
        return true; // still the same storage: nothing has changed
    // Sizes are equal here, so comparing every row but the last compares all the items: their
    // stored fields, typed texts and rules.
    return std::equal(Rows_.cbegin(), Rows_.cend() - 1, rows.cbegin());
}

void ItemGridModel::SetRowTips(std::map<QString, QString> byName) {
    rowTips_ = std::move(byName);
    // Every cell of every row is reported, because each cell shows its row's tip.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::ToolTipRole});
}

} // namespace swh
