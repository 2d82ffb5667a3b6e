// SPDX-License-Identifier: MIT
#include "gui/dialogs/TrashKeepPanel.h"

#include "core/cleaning/TrashUndo.h"
#include "core/list/SettingData.h"
#include "desktop/CleaningSetup.h"
#include "desktop/Trash.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/QtText.h"
#include "system/ErrorText.h"
#include "system/NumberText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace swh {

// Builds two rows: the check box, day count and trailing words, then the holdings text with the
// button that empties the trash. The check box's toggled signal is what enables the day box.
TrashKeepPanel::TrashKeepPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    CheckBoxTrashKeep = new QCheckBox(tr("ゴミ箱に移動したファイルを"), this);
    CheckBoxTrashKeep->setObjectName(QStringLiteral("CheckBoxTrashKeep"));
    SpinEditTrashKeepDays = new QSpinBox(this);
    SpinEditTrashKeepDays->setObjectName(QStringLiteral("SpinEditTrashKeepDays"));
    // The range starts at 1, so "off" is never a day count: it is expressed only by clearing the
    // check box.
    SpinEditTrashKeepDays->setRange(1, MaxTrashKeepDays);
    // This value is shown until SetDays is given a positive count.
    SpinEditTrashKeepDays->setValue(30);
    SpinEditTrashKeepDays->setAlignment(Qt::AlignRight);
    auto* after = new QLabel(tr("日後に完全に削除する"), this);
    row->addWidget(CheckBoxTrashKeep);
    row->addWidget(SpinEditTrashKeepDays);
    row->addWidget(after);
    row->addStretch(1);
    layout->addLayout(row);
    auto* holdings = new QHBoxLayout;
    LabelTrashHoldings = new QLabel(this);
    LabelTrashHoldings->setObjectName(QStringLiteral("LabelTrashHoldings"));
    // Plain text, so a reason or count from the record is never read as markup.
    LabelTrashHoldings->setTextFormat(Qt::PlainText);
    ButtonEmptyOurTrash = new QPushButton(tr("今すぐ完全に削除(&D)"), this);
    ButtonEmptyOurTrash->setObjectName(QStringLiteral("ButtonEmptyOurTrash"));
    holdings->addWidget(LabelTrashHoldings, 1);
    holdings->addWidget(ButtonEmptyOurTrash);
    layout->addLayout(holdings);
    // Only what this program put there: what the user or other programs put into the trash
    // stays, which the tool tip says where the caption is short.
    const QString only =
        tr("このプログラムがゴミ箱に移動したものだけを削除します。ほかのものには触れません。");
    CheckBoxTrashKeep->setToolTip(only);
    ButtonEmptyOurTrash->setToolTip(only);
    // The day box starts disabled to match the unchecked box. `toggled` fires only on a change, so
    // nothing else would disable it at first.
    SpinEditTrashKeepDays->setEnabled(false);
    connect(CheckBoxTrashKeep, &QCheckBox::toggled, SpinEditTrashKeepDays, &QWidget::setEnabled);
    connect(ButtonEmptyOurTrash, &QPushButton::clicked, this, &TrashKeepPanel::EmptyClick);
}

// With 45 the box is checked and 45 shown. With 0 or less the box is unchecked, and the day box
// keeps whatever it held before. A count above MaxTrashKeepDays is limited to that maximum by the
// spin box.
void TrashKeepPanel::SetDays(int days) {
    CheckBoxTrashKeep->setChecked(days > 0);
    if (days > 0)
        SpinEditTrashKeepDays->setValue(days);
}

// Text typed but not yet committed is taken as entered. The method is const, but the spin box is
// reached through a pointer, so it can still be updated.
int TrashKeepPanel::Days() const {
    // A number still being typed counts as it stands.
    SpinEditTrashKeepDays->interpretText();
    return CheckBoxTrashKeep->isChecked() ? SpinEditTrashKeepDays->value() : 0;
}

void TrashKeepPanel::ShowHoldings() {
    TrashJournal journal = ProgramTrashJournal();
    const TrashRecordState state = ForgetWhatIsGone(journal, DesktopTrash());
    // When the record cannot be read, the reason is shown instead of counts, and emptying is not
    // offered.
    if (!state.Read) {
        LabelTrashHoldings->setText(tr("ゴミ箱への移動の記録を読み込めません（") +
                                    QStringFromCp932(ErrorReasonText(state.Read.Error())) +
                                    tr("）"));
        ButtonEmptyOurTrash->setEnabled(false);
        return;
    }
    const TrashHoldings holdings = HoldingsOf(state);
    LabelTrashHoldings->setText(tr("このプログラムがゴミ箱に移動したもの: ") +
                                QStringFromCp932(GroupedDigits(holdings.Entries)) + tr("件（") +
                                QStringFromCp932(ByteSizeText(holdings.Bytes)) + tr("）"));
    // The button is enabled only when there is something to empty and an EmptyNow has been given.
    ButtonEmptyOurTrash->setEnabled(holdings.Entries > 0 && EmptyNow != nullptr);
}

void TrashKeepPanel::EmptyClick() {
    const MessageResult answer =
        ShowMessageBox(tr("このプログラムがゴミ箱に移動したものを、すべて完全に削除します。\n"
                          "元に戻すことはできません。よろしいですか？"),
                       tr("確認"), MessageButtons::YesNo);
    // EmptyNow is checked again here as well as in ShowHoldings. Any answer other than Yes does
    // nothing.
    if (answer != MessageResult::Yes || EmptyNow == nullptr)
        return;
    EmptyNow();
    // Reads the record again, so the count and the button's state show what emptying left.
    ShowHoldings();
}

} // namespace swh
