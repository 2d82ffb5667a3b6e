// SPDX-License-Identifier: MIT
#include "support/EditorFixture.h"

#include "core/list/ListDocument.h"
#include "gui/editor/ItemGridModel.h"
#include "gui/editor/ItemRulesPanel.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace swh {
namespace {

class ItemRulesEditing : public test::EditorFixture {
protected:
    // The editor's panel set to: kept 30 days, into the trash, under 2 GB, switched off.
    void GiveOwnRules() {
        ItemRulesPanel* panel = editor->RulesPanel;
        panel->ComboBoxRuleAgeUnit->setCurrentIndex(2); // 日
        panel->SpinRuleAge->setValue(30);
        panel->ComboBoxRuleTrash->setCurrentIndex(1);
        panel->ComboBoxRuleCapUnit->setCurrentIndex(1); // GB
        panel->SpinRuleCap->setValue(2);
        panel->CheckBoxRuleOff->setChecked(true);
    }
    static ItemRules OwnRules() {
        ItemRules rules;
        rules.KeepNewerMinutes = 30 * 24 * 60;
        rules.MoveToTrash = true;
        rules.KeepUnderBytes = 2 * BytesPerGigabyte;
        rules.Enabled = false;
        return rules;
    }
};

// What the panel shows is what the row keeps, the list file never holds it, and Save As and Open
// carry it with the list.
TEST_F(ItemRulesEditing, RulesGoFromThePanelToTheRowAndBesideTheListAndBack) {
    Start();
    const QString target = MakeFolder("dl");
    EXPECT_TRUE(editor->RulesPanel->Rules().FollowsOptions()) << "a new item follows the options";
    GiveOwnRules();
    Register("dl", target, "1時間");
    Register("plain", MakeFolder("p"), "1時間");
    EXPECT_EQ(editor->CellText(0, ItemGridModel::RulesColumn), "オフ・30日・ゴミ箱・2GB未満");
    EXPECT_TRUE(editor->RulesPanel->Rules().FollowsOptions()) << "cleared with the editor";

    chosenFiles = {QString::fromStdString(folder / "first.lst")};
    ASSERT_TRUE(editor->SaveListAs());
    EXPECT_EQ(ReadListFile(folder / "first.lst").size(), 2u);
    const LoadedList saved = LoadList(folder / "first.lst");
    ASSERT_EQ(saved.Entries.size(), 2u);
    EXPECT_EQ(saved.Entries[0].Rules, OwnRules());
    EXPECT_TRUE(saved.Entries[1].Rules.FollowsOptions());
    EXPECT_TRUE(boxes.empty());

    // Renamed in the grid, the item keeps its rules; Save As writes them beside the new list.
    editor->SetCellText(0, 0, "downloads");
    chosenFiles = {QString::fromStdString(folder / "second.lst")};
    ASSERT_TRUE(editor->SaveListAs());
    EXPECT_EQ(test::ReadWholeFile(folder / "second.lst.rules"),
              "[downloads]\nKeepNewer=30日\nMoveToTrash=1\nEnabled=0\nKeepUnder=2GB\n");

    chosenFiles = {QString::fromStdString(folder / "first.lst")};
    editor->OpenList();
    EXPECT_EQ(editor->CellText(0, ItemGridModel::RulesColumn), "オフ・30日・ゴミ箱・2GB未満");
    Select(0, 0, 0, 0);
    EXPECT_EQ(editor->RulesPanel->Rules(), OwnRules()) << "the panel shows the row's rules";
    // Only the rules changed: that is a change to save.
    editor->RulesPanel->ComboBoxRuleTrash->setCurrentIndex(0);
    editor->ButtonRegisterClick(); // "元のアイテムに上書きしますか？" answered Yes
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->windowTitle(), "*Sorrelwickhaven");
}

TEST_F(ItemRulesEditing, ARulesLineThatCannotBeReadIsNamedAndTheRestUsed) {
    ClassSettingData settings;
    settings.DefaultList = folder / "list.lst";
    ASSERT_TRUE(WriteListFile(
        settings.DefaultList,
        {{"a", Cp932FromUtf8(folder.Path()), test::Sjis("間隔指定"), test::Sjis("1分"), ""}}));
    test::WriteWholeFile(settings.DefaultList + ".rules", "[a]\nKeepUnder=lots\nEnabled=0\n");
    Start(settings);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.contains("2行目：KeepUnder=lots")) << boxes[0].Text.toStdString();
    EXPECT_TRUE(boxes[0].Text.endsWith(QString::fromStdString(settings.DefaultList + ".rules")));
    EXPECT_EQ(editor->CellText(0, ItemGridModel::RulesColumn), "オフ");
}

} // namespace
} // namespace swh
