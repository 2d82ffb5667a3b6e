// SPDX-License-Identifier: MIT
#pragma once
// The item grid's rows: the list's items as the list file holds them (CP932), turned into text
// only where the grid shows or edits a cell, so a list of many items loads without a conversion
// or an object per cell. The last row is the trailing row, which is no item. The remove column
// shows "[X]" on every item row; it is the item's remove control and takes no typing. After it,
// the rules column shows the rules an item has of its own ("30日・ゴミ箱・2GB未満"); they are
// set through the item editor, and an item switched off is shown greyed.
#include "core/list/ItemRules.h"
#include "core/list/ListDocument.h"
#include "core/list/ListFile.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <map>
#include <vector>

namespace swh {

// One row of the grid. A text typed with a character that CP932 cannot hold is kept as typed,
// with the rest of its row, so that nothing typed is lost before a save refuses the row.
struct ItemGridRow {
    ListItem Stored;   // the five fields, unless Typed holds them
    QStringList Typed; // empty, or the five fields as typed
    ItemRules Rules;   // kept beside the list, carried with the row (a rename keeps them)
    bool operator==(const ItemGridRow&) const = default;
};

class ItemGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int FieldCount = 5;
    static constexpr int RemoveColumn = 5;
    static constexpr int RulesColumn = 6;
    static constexpr int ColumnCount = 7;
    // Copies share the rows until one side changes them: a copy kept as the list stored costs
    // nothing until the first edit.
    using Rows = QList<ItemGridRow>;

    explicit ItemGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    // The items, and an empty trailing row after them, in one reset.
    void Reset(std::vector<ListEntry> entries);
    // The rules of an item row; none of the trailing row, whose rules are those it gets when it
    // becomes an item.
    const ItemRules& Rules(int row) const;
    void SetRules(int row, const ItemRules& rules);
    // Each row's tool tip, by item name as the grid shows it: its next run and its last run.
    void SetRowTips(std::map<QString, QString> byName);
    int ItemCount() const { return static_cast<int>(Rows_.size()) - 1; }
    // The text of a cell; "" outside the grid.
    QString Text(int row, int column) const;
    // Writes a cell of the five fields; false for the remove column or outside the grid.
    bool SetText(int row, int column, const QString& text);
    // The trailing row becomes an item row, and an empty trailing row follows it.
    void AppendRow();
    // Removes an item row; the trailing row stays.
    void RemoveItem(int row);

    const Rows& AllRows() const { return Rows_; }
    // Whether the item rows are those of `rows`, a copy of AllRows taken earlier; the trailing
    // rows are no items and do not count.
    bool SameItems(const Rows& rows) const;

private:
    std::map<QString, QString> rowTips_;
    Rows Rows_;
    QStringList Captions_;
};

} // namespace swh
