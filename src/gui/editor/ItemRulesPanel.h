// SPDX-License-Identifier: MIT
#pragma once
// The item editor's rules of an item's own: how new a file must be to stay, trash or delete for
// good, a size the folder is kept under, and whether the item is switched off. Each rule follows
// the options ("オプションに従う") until the user gives the item its own. A widget of its own
// beside the item editor: it knows nothing of the grid or the list, only the rules it shows.
#include "core/list/ItemRules.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace swh {

class ItemRulesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ItemRulesPanel(QWidget* parent = nullptr);

    ItemRules Rules() const;
    void SetRules(const ItemRules& rules);
    // Every rule back to the options.
    void Clear() { SetRules({}); }

    // The controls, named for tests. A number rule shows "オプションに従う" at the bottom of its
    // range (the age's -1, the cap's 0), so each rule is one control and its unit.
    QSpinBox* SpinRuleAge = nullptr;
    QComboBox* ComboBoxRuleAgeUnit = nullptr;
    QComboBox* ComboBoxRuleTrash = nullptr;
    QSpinBox* SpinRuleCap = nullptr;
    QComboBox* ComboBoxRuleCapUnit = nullptr;
    QCheckBox* CheckBoxRuleOff = nullptr;
};

// The rules as the grid's column shows them, so the list reads at a glance: "30日・ゴミ箱・2GB",
// "オフ" first for an item switched off; empty for one that follows the options in everything.
QString RulesSummary(const ItemRules& rules);

} // namespace swh
