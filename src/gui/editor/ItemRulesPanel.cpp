// SPDX-License-Identifier: MIT
#include "gui/editor/ItemRulesPanel.h"

#include "core/list/RulesFile.h"
#include "core/list/SettingData.h"
#include "gui/qt/FormSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace swh {
namespace {

// The first entry of each rule's choice: the options decide.
QString FollowOptions() {
    // Translated in the panel's context, as tr() would do in the class, because this free function
    // has no tr().
    return QCoreApplication::translate("ItemRulesPanel", "オプションに従う");
}

// Indices into the trash and cap unit boxes, in the order their entries are added.
enum TrashChoice { TrashAsOptions, TrashOwn, DeleteOwn };
enum CapUnit { Megabytes, Gigabytes };

// The values at which a number rule follows the options.
constexpr int AgeAsOptions = -1;
// AgeAsOptions is one below 0, so an age of 0 stays a real rule (newer files deleted too). A cap
// of 0, by contrast, means "follow the options".
constexpr int CapAsOptions = 0;

// Any unit other than Gigabytes is taken as megabytes.
std::uint64_t BytesPer(int unit) {
    return unit == Gigabytes ? BytesPerGigabyte : BytesPerMegabyte;
}

// A QSpinBox shows its special value text at its minimum, so `bottom` reads as "follow the
// options" in each rule's spin box.
QSpinBox* RuleSpin(QWidget* parent, const char* name, int bottom, int top) {
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setRange(bottom, top);
    spin->setSpecialValueText(FollowOptions());
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

// Four rows: age, trash and cap, each with a label, and the off switch across all three columns.
// The trash box spans the spin and unit columns, and column 1 takes the spare width.
ItemRulesPanel::ItemRulesPanel(QWidget* parent)
    : QGroupBox(QCoreApplication::translate("ItemRulesPanel", "このアイテムのルール"), parent) {
    setObjectName(QStringLiteral("GroupBoxItemRules"));
    auto* grid = new QGridLayout(this);
    // Compact: the panel shares the editor's height with the folder view below it.
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

    SpinRuleAge = RuleSpin(this, "SpinRuleAge", AgeAsOptions, MaxKeepNewerMinutes);
    ComboBoxRuleAgeUnit = Named(new QComboBox(this), "ComboBoxRuleAgeUnit");
    ComboBoxRuleAgeUnit->addItems({tr("分"), tr("時間"), tr("日")});
    auto* ageLabel = new QLabel(tr("残す期間"), this);
    ageLabel->setBuddy(SpinRuleAge);
    const QString ageTip = tr("変更・移動からこの期間内のファイルは削除しません。0 にすると新しい"
                              "ファイルも削除します。");
    SpinRuleAge->setToolTip(ageTip);
    ComboBoxRuleAgeUnit->setToolTip(ageTip);

    ComboBoxRuleTrash = Named(new QComboBox(this), "ComboBoxRuleTrash");
    ComboBoxRuleTrash->addItems({FollowOptions(), tr("ゴミ箱へ移動する"), tr("完全に削除する")});
    auto* trashLabel = new QLabel(tr("削除の方法"), this);
    trashLabel->setBuddy(ComboBoxRuleTrash);

    SpinRuleCap = RuleSpin(this, "SpinRuleCap", CapAsOptions, 999999);
    ComboBoxRuleCapUnit = Named(new QComboBox(this), "ComboBoxRuleCapUnit");
    ComboBoxRuleCapUnit->addItems({QStringLiteral("MB"), QStringLiteral("GB")});
    auto* capLabel = new QLabel(tr("容量の上限"), this);
    capLabel->setBuddy(SpinRuleCap);
    const QString capTip = tr("残すファイルがこの大きさを超えるときは、残す期間内のファイルも古い"
                              "順に削除します。例外設定で残すファイルは削除しません。");
    SpinRuleCap->setToolTip(capTip);
    ComboBoxRuleCapUnit->setToolTip(capTip);

    CheckBoxRuleOff = Named(new QCheckBox(tr("オフにする"), this), "CheckBoxRuleOff");
    CheckBoxRuleOff->setToolTip(
        tr("リストに残したまま、定時の削除とすべてのアイテムの「今すぐ"
           "実行」では削除しません。このアイテムだけの実行では削除します。"));

    grid->addWidget(ageLabel, 0, 0);
    grid->addWidget(SpinRuleAge, 0, 1);
    grid->addWidget(ComboBoxRuleAgeUnit, 0, 2);
    grid->addWidget(trashLabel, 1, 0);
    grid->addWidget(ComboBoxRuleTrash, 1, 1, 1, 2);
    grid->addWidget(capLabel, 2, 0);
    grid->addWidget(SpinRuleCap, 2, 1);
    grid->addWidget(ComboBoxRuleCapUnit, 2, 2);
    grid->addWidget(CheckBoxRuleOff, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    // The age limit is kept in minutes, so each unit gets its own maximum; switching to a larger
    // unit lowers it, and QSpinBox clamps a value above the new maximum.
    connect(ComboBoxRuleAgeUnit, &QComboBox::currentIndexChanged, this, [this](int unit) {
        SpinRuleAge->setMaximum(MaxKeepNewerMinutes / MinutesPer(static_cast<AgeUnit>(unit)));
    });
    Clear();
}

// Each rule is set only when its control has left its "follow the options" value; every other rule
// stays unset.
ItemRules ItemRulesPanel::Rules() const {
    ItemRules rules;
    // A number typed and not yet taken counts as it reads.
    SpinRuleAge->interpretText();
    SpinRuleCap->interpretText();
    // The count times the minutes of the chosen unit, so 30 in some unit is stored as 30 ×
    // MinutesPer of that unit.
    if (SpinRuleAge->value() != AgeAsOptions)
        rules.KeepNewerMinutes =
            SpinRuleAge->value() *
            MinutesPer(static_cast<AgeUnit>(ComboBoxRuleAgeUnit->currentIndex()));
    if (ComboBoxRuleTrash->currentIndex() != TrashAsOptions)
        rules.MoveToTrash = ComboBoxRuleTrash->currentIndex() == TrashOwn;
    // Spin value times the unit's bytes: 2 with GB gives 2 × BytesPerGigabyte.
    if (SpinRuleCap->value() != CapAsOptions)
        rules.KeepUnderBytes = static_cast<std::uint64_t>(SpinRuleCap->value()) *
                               BytesPer(ComboBoxRuleCapUnit->currentIndex());
    // On is what the options mean too: only off is the item's own.
    if (CheckBoxRuleOff->isChecked())
        rules.Enabled = false;
    return rules;
}

void ItemRulesPanel::SetRules(const ItemRules& rules) {
    // A unit that follows the options is shown as the one most rules are given in.
    const AgeInUnit age = rules.KeepNewerMinutes ? AgeOfMinutes(*rules.KeepNewerMinutes)
                                                 : AgeInUnit{0, AgeUnit::Days};
    // The unit is set before the maximum and the value, so the value is checked against its own
    // unit's maximum, not the previous one.
    ComboBoxRuleAgeUnit->setCurrentIndex(static_cast<int>(age.Unit));
    SpinRuleAge->setMaximum(MaxKeepNewerMinutes / MinutesPer(age.Unit));
    SpinRuleAge->setValue(rules.KeepNewerMinutes ? age.Count : AgeAsOptions);
    ComboBoxRuleTrash->setCurrentIndex(!rules.MoveToTrash   ? TrashAsOptions
                                       : *rules.MoveToTrash ? TrashOwn
                                                            : DeleteOwn);
    const std::uint64_t bytes = rules.KeepUnderBytes.value_or(0);
    // A cap that is a whole number of gigabytes, or none (0), is shown in GB; any other cap is
    // shown in MB, rounded up. A cap half a megabyte over 1 GB shows as 1025 MB with 1024 MB per
    // GB, and Rules() would read it back as that larger cap.
    const int unit = bytes % BytesPerGigabyte == 0 ? Gigabytes : Megabytes;
    ComboBoxRuleCapUnit->setCurrentIndex(unit);
    SpinRuleCap->setValue(static_cast<int>((bytes + BytesPer(unit) - 1) / BytesPer(unit)));
    // Checked only when the item is switched off; on is what the options mean too.
    CheckBoxRuleOff->setChecked(!rules.IsEnabled());
}

// Lists the item's own rules in a fixed order: off, age, trash and cap, joined by "・". An item
// with only off and trash gives "オフ・ゴミ箱"; an item with no rules of its own gives an empty text.
QString RulesSummary(const ItemRules& rules) {
    QStringList parts;
    if (!rules.IsEnabled())
        parts << QCoreApplication::translate("ItemRulesPanel", "オフ");
    if (rules.KeepNewerMinutes)
        parts << QString::fromStdString(AgeRuleText(*rules.KeepNewerMinutes));
    if (rules.MoveToTrash)
        parts << (*rules.MoveToTrash ? QCoreApplication::translate("ItemRulesPanel", "ゴミ箱")
                                     : QCoreApplication::translate("ItemRulesPanel", "完全に削除"));
    if (rules.KeepUnderBytes)
        parts << QCoreApplication::translate("ItemRulesPanel", "%1未満")
                     .arg(QString::fromStdString(SizeRuleText(*rules.KeepUnderBytes)));
    return parts.join(QStringLiteral("・"));
}

} // namespace swh
