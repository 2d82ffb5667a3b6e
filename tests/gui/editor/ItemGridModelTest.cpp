// SPDX-License-Identifier: MIT
// The grid's rows hold the list's CP932 bytes and turn them into text only at the view's edge:
// what is typed must read back exactly as typed, whatever CP932 can hold of it.
#include "gui/editor/ItemGridModel.h"

#include "support/Sjis.h"

#include <gtest/gtest.h>

namespace swh {
namespace {

using test::Sjis;

// Two items as a list file gives them, the second with rules of its own.
ItemRules OffFor30Days() {
    ItemRules rules;
    rules.Enabled = false;
    rules.KeepNewerMinutes = 30 * 24 * 60;
    return rules;
}
void Load(ItemGridModel& model) {
    model.Reset(
        {{{Sjis("ダウンロード"), "/home/u/dl", Sjis("間隔指定"), Sjis("1時間"), "\\.pdf$"}, {}},
         {{"b", "/home/u/b", Sjis("日時指定"), "03:00", ""}, OffFor30Days()}});
}

// The texts of the five fields and the remove control.
QStringList RowTexts(const ItemGridModel& model, int row) {
    QStringList texts;
    for (int column = 0; column <= ItemGridModel::RemoveColumn; ++column)
        texts << model.Text(row, column);
    return texts;
}

TEST(ItemGridModel, EveryTextReadsBackAsTypedAndTheRowAsStoredOnceTypedBack) {
    const QStringList loaded = {"ダウンロード", "/home/u/dl", "間隔指定",
                                "1時間",        "\\.pdf$",    "[X]"};
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"ASCII", "renamed"},
        {"Japanese", "一時ファイル"},
        {"empty", ""},
        {"the wave dash of Unicode input, which CP932 reads back as U+FF5E", "毎日〜掃除"},
        {"Hangul, which CP932 cannot hold", "한글"},
        {"a character outside the basic plane", "\U0001F600"},
    };
    for (const Case& c : cases) {
        for (int column = 0; column < ItemGridModel::FieldCount; ++column) {
            ItemGridModel model;
            Load(model);
            const ItemGridModel::Rows stored = model.AllRows();
            ASSERT_TRUE(model.SetText(0, column, c.text)) << c.what;
            QStringList expected = loaded;
            expected[column] = c.text;
            EXPECT_EQ(RowTexts(model, 0), expected) << c.what << ", column " << column;
            EXPECT_EQ(stored.at(0).Stored.Name, Sjis("ダウンロード")) << "the copy stays as it was";
            EXPECT_EQ(model.SameItems(stored), c.text == loaded[column]) << c.what << column;

            model.SetText(0, column, loaded[column]);
            EXPECT_EQ(RowTexts(model, 0), loaded) << c.what << ", column " << column;
            EXPECT_TRUE(model.SameItems(stored)) << c.what << ", column " << column;
            EXPECT_EQ(model.AllRows(), stored) << c.what << ", column " << column;
        }
    }

    // A second cell typed into a row that already keeps its texts as typed.
    ItemGridModel model;
    Load(model);
    model.SetText(0, 0, "한글");
    model.SetText(0, 4, "\\.txt$");
    EXPECT_EQ(RowTexts(model, 0),
              QStringList({"한글", "/home/u/dl", "間隔指定", "1時間", "\\.txt$", "[X]"}));
    model.SetText(0, 0, "a");
    EXPECT_EQ(model.AllRows().at(0).Stored,
              (ListItem{"a", "/home/u/dl", Sjis("間隔指定"), Sjis("1時間"), "\\.txt$"}));
}

// "[X]" is the item's remove control: every item row shows it, the trailing row does not, and a
// cell editor never replaces it.
TEST(ItemGridModel, TheRemoveColumnMarksEveryItemRowAndTakesNoTyping) {
    ItemGridModel model;
    Load(model);
    EXPECT_EQ(model.Text(1, 5), "[X]");
    EXPECT_EQ(model.Text(2, 5), "");
    EXPECT_FALSE(model.flags(model.index(0, 5)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.SetText(0, 5, "typed"));
    EXPECT_EQ(model.Text(0, 5), "[X]");

    // The trailing row becomes an item row: the view is told that its remove control appeared.
    std::vector<QModelIndex> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) { changed.push_back(from); });
    model.SetText(2, 4, "\\.keep$");
    model.AppendRow();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(RowTexts(model, 2), QStringList({"", "", "", "", "\\.keep$", "[X]"}));
    EXPECT_EQ(RowTexts(model, 3), QStringList({"", "", "", "", "", ""}));
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], model.index(2, 5));

    model.RemoveItem(3); // the trailing row is no item
    EXPECT_EQ(model.rowCount(), 4);
    model.RemoveItem(0);
    EXPECT_EQ(model.Text(0, 0), "b");
    EXPECT_EQ(model.ItemCount(), 2);
}

// The rules column reads the rules at a glance and takes no typing; rules belong to the row, so a
// rename keeps them and a change to them is a change of the list.
TEST(ItemGridModel, RulesRideWithTheirRowAndAnItemSwitchedOffIsGreyed) {
    ItemGridModel model;
    Load(model);
    EXPECT_EQ(model.Text(0, ItemGridModel::RulesColumn), "");
    EXPECT_EQ(model.Text(1, ItemGridModel::RulesColumn), "オフ・30日");
    EXPECT_FALSE(model.flags(model.index(1, ItemGridModel::RulesColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.SetText(1, ItemGridModel::RulesColumn, "typed"));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::ForegroundRole).isValid());

    const ItemGridModel::Rows stored = model.AllRows();
    model.SetText(1, 0, "renamed");
    EXPECT_EQ(model.Rules(1), OffFor30Days());
    model.SetText(1, 0, "b");
    EXPECT_TRUE(model.SameItems(stored));
    ItemRules trash;
    trash.MoveToTrash = true;
    trash.KeepUnderBytes = 2 * BytesPerGigabyte;
    model.SetRules(1, trash);
    EXPECT_EQ(model.Text(1, ItemGridModel::RulesColumn), "ゴミ箱・2GB未満");
    EXPECT_FALSE(model.SameItems(stored)) << "a change of rules is a change of the list";
    model.SetRules(1, OffFor30Days());
    EXPECT_TRUE(model.SameItems(stored));
}

} // namespace
} // namespace swh
