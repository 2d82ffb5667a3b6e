// SPDX-License-Identifier: MIT
#include "gui/dialogs/OptionsDialog.h"

#include "gui/dialogs/StartupRegistration.h"
#include "gui/dialogs/TrashKeepPanel.h"
#include "gui/qt/DialogButtons.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using swh::Named;

// The global through which the options dialog is reached; it stays null until one is assigned.
OptionsDialog* TheOptionsDialog = nullptr;

namespace {

// Each box and the field it mirrors.
struct Mirror {
    // A pointer to one of the dialog's box members, applied to this dialog in LoadOptions and
    // ApplyOptions.
    QCheckBox* OptionsDialog::*Box;
    // A pointer to a byte field of the settings, read as checked when non-zero and written as 1 or
    // 0.
    std::uint8_t swh::ClassSettingData::*Field;
};
// LoadOptions and ApplyOptions both walk this table, so a pair added here is loaded and stored
// with no other change; each of the nine boxes mirrors exactly one field.
constexpr Mirror Mirrors[] = {
    {&OptionsDialog::CheckBoxShowMainWindow, &swh::ClassSettingData::ShowMainWindow},
    {&OptionsDialog::CheckBoxShowBaloon, &swh::ClassSettingData::ShowBaloon},
    {&OptionsDialog::CheckBoxRegistStartUp, &swh::ClassSettingData::RegistStartup},
    {&OptionsDialog::CheckBoxMakeDeleteLog, &swh::ClassSettingData::MakeDeleteLog},
    {&OptionsDialog::CheckBoxSeparateDeleteLog, &swh::ClassSettingData::SepDeleteLog},
    {&OptionsDialog::CheckBoxMakeErrorLog, &swh::ClassSettingData::MakeErrorLog},
    {&OptionsDialog::CheckBoxSeparateErrorLog, &swh::ClassSettingData::SepErrorLog},
    {&OptionsDialog::CheckBoxNotDelSub, &swh::ClassSettingData::NotDeleteSubFolder},
    {&OptionsDialog::CheckBoxMoveToTrash, &swh::ClassSettingData::MoveToTrash},
};

// A box indented under the one it belongs to.
QWidget* Indented(QCheckBox* box, QWidget* parent) {
    // The box is moved into a new row widget whose 20-pixel left margin makes the indent; the row,
    // not the box, goes into the caller's layout.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 0, 0);
    box->setParent(row);
    layout->addWidget(box);
    return row;
}

} // namespace

// Stacks a 9-pixel blank strip, the two tab pages, which take the spare height, and a 41-pixel
// strip with OK and Cancel at the bottom.
OptionsDialog::OptionsDialog(QWidget* parent) : swh::EscapeIgnoringDialog(parent) {
    swh::SetUpFixedDialog(*this, "FormOptionEnv", tr("環境設定"), 506, 393);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelBlank = Named(new QWidget(this), "PanelBlank");
    PanelBlank->setFixedHeight(9);
    layout->addWidget(PanelBlank);

    PanelEnvMain = Named(new QWidget(this), "PanelEnvMain");
    auto* mainLayout = new QVBoxLayout(PanelEnvMain);
    mainLayout->setContentsMargins(8, 0, 8, 0);
    TabbedNotebookEnv = Named(new QTabWidget(PanelEnvMain), "TabbedNotebookEnv");
    mainLayout->addWidget(TabbedNotebookEnv);
    layout->addWidget(PanelEnvMain, 1);

    auto* basic = new QWidget(TabbedNotebookEnv);
    auto* basicLayout = new QVBoxLayout(basic);
    CheckBoxShowMainWindow = Named(new QCheckBox(tr("起動時にメインウィンドウを表示する"), basic),
                                   "CheckBoxShowMainWindow");
    CheckBoxShowBaloon =
        Named(new QCheckBox(tr("削除実行時にバルーンを表示する"), basic), "CheckBoxShowBaloon");
    CheckBoxRegistStartUp =
        Named(new QCheckBox(tr("スタートアップに登録する"), basic), "CheckBoxRegistStartUp");
    GroupBoxSettingLogs = Named(new QGroupBox(tr("ログ設定"), basic), "GroupBoxSettingLogs");
    auto* logs = new QVBoxLayout(GroupBoxSettingLogs);
    // These boxes are made without a parent; the group's layout, or Indented, gives each one its
    // parent.
    CheckBoxMakeDeleteLog =
        Named(new QCheckBox(tr("削除結果をログに出力する")), "CheckBoxMakeDeleteLog");
    CheckBoxSeparateDeleteLog =
        Named(new QCheckBox(tr("ログを年月日単位で分割する")), "CheckBoxSeparateDeleteLog");
    CheckBoxMakeErrorLog =
        Named(new QCheckBox(tr("削除エラーをログに出力する")), "CheckBoxMakeErrorLog");
    CheckBoxSeparateErrorLog =
        Named(new QCheckBox(tr("ログを年月日単位で分割する")), "CheckBoxSeparateErrorLog");
    logs->addWidget(CheckBoxMakeDeleteLog);
    logs->addWidget(Indented(CheckBoxSeparateDeleteLog, GroupBoxSettingLogs));
    logs->addWidget(CheckBoxMakeErrorLog);
    logs->addWidget(Indented(CheckBoxSeparateErrorLog, GroupBoxSettingLogs));
    for (QWidget* w :
         {static_cast<QWidget*>(CheckBoxShowMainWindow), static_cast<QWidget*>(CheckBoxShowBaloon),
          static_cast<QWidget*>(CheckBoxRegistStartUp), static_cast<QWidget*>(GroupBoxSettingLogs)})
        basicLayout->addWidget(w);
    basicLayout->addStretch(1);
    TabbedNotebookEnv->addTab(basic, tr("基本設定"));

    auto* deletion = new QWidget(TabbedNotebookEnv);
    auto* deletionLayout = new QVBoxLayout(deletion);
    CheckBoxNotDelSub =
        Named(new QCheckBox(tr("サブフォルダを削除しない"), deletion), "CheckBoxNotDelSub");
    LabelCaptionDefaultList =
        Named(new QLabel(tr("デフォルトの削除リスト"), deletion), "LabelCaptionDefaultList");
    EditDefault = Named(new QLineEdit(deletion), "EditDefault");
    // The default list changes only by opening or saving a list in the main window.
    EditDefault->setEnabled(false);
    CheckBoxMoveToTrash = Named(new QCheckBox(tr("削除したファイルをゴミ箱に移動する"), deletion),
                                "CheckBoxMoveToTrash");
    auto* keepNewer = new QWidget(deletion);
    auto* keepNewerLayout = new QHBoxLayout(keepNewer);
    keepNewerLayout->setContentsMargins(0, 0, 0, 0);
    LabelCaptionKeepNewer =
        Named(new QLabel(tr("変更・移動から"), keepNewer), "LabelCaptionKeepNewer");
    // The count in the unit chosen beside it; stored in minutes whatever the unit.
    SpinEditKeepNewerMinutes = Named(new QSpinBox(keepNewer), "SpinEditKeepNewerMinutes");
    // This first range suits the minutes unit, the combo's first item; a change of unit recomputes
    // the maximum.
    SpinEditKeepNewerMinutes->setRange(0, swh::MaxKeepNewerMinutes);
    SpinEditKeepNewerMinutes->setAlignment(Qt::AlignRight);
    ComboBoxKeepNewerUnit = Named(new QComboBox(keepNewer), "ComboBoxKeepNewerUnit");
    ComboBoxKeepNewerUnit->addItems({tr("分"), tr("時間"), tr("日")});
    LabelCaptionKeepNewerUnit =
        Named(new QLabel(tr("以内のファイルは削除しない"), keepNewer), "LabelCaptionKeepNewerUnit");
    LabelCaptionKeepNewer->setBuddy(SpinEditKeepNewerMinutes);
    keepNewerLayout->addWidget(LabelCaptionKeepNewer);
    keepNewerLayout->addWidget(SpinEditKeepNewerMinutes);
    keepNewerLayout->addWidget(ComboBoxKeepNewerUnit);
    keepNewerLayout->addWidget(LabelCaptionKeepNewerUnit);
    // A year at most in every unit.
    connect(ComboBoxKeepNewerUnit, &QComboBox::currentIndexChanged, this, [this](int unit) {
        // The count itself is kept when the unit changes, so 30 of one unit becomes 30 of the
        // next; QSpinBox lowers a count above the new maximum to that maximum.
        SpinEditKeepNewerMinutes->setMaximum(swh::MaxKeepNewerMinutes /
                                             swh::MinutesPer(static_cast<swh::AgeUnit>(unit)));
    });
    keepNewerLayout->addStretch(1);
    deletionLayout->addWidget(CheckBoxNotDelSub);
    deletionLayout->addWidget(CheckBoxMoveToTrash);
    TrashKeep = new swh::TrashKeepPanel(deletion);
    TrashKeep->setObjectName(QStringLiteral("TrashKeep"));
    auto* trashKeepRow = new QHBoxLayout;
    // The trash panel sits 20 pixels in, the same indent Indented gives, under the box it belongs
    // to.
    trashKeepRow->addSpacing(20);
    trashKeepRow->addWidget(TrashKeep, 1);
    deletionLayout->addLayout(trashKeepRow);
    deletionLayout->addWidget(keepNewer);
    deletionLayout->addSpacing(12);
    deletionLayout->addWidget(LabelCaptionDefaultList);
    deletionLayout->addWidget(EditDefault);
    deletionLayout->addStretch(1);
    TabbedNotebookEnv->addTab(deletion, tr("削除設定"));

    PanelEnvButton = Named(new QWidget(this), "PanelEnvButton");
    PanelEnvButton->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(PanelEnvButton);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    const swh::OkCancelButtons okCancel =
        swh::MakeOkCancelButtons(PanelEnvButton, "ButtonOK", "ButtonCancel");
    ButtonOK = okCancel.Ok;
    ButtonCancel = okCancel.Cancel;
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addWidget(PanelEnvButton);

    // ButtonOKClick only accepts; writing the boxes into SettingData is the work of ApplyOptions.
    connect(ButtonOK, &QPushButton::clicked, this, &OptionsDialog::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &OptionsDialog::ButtonCancelClick);
}

void OptionsDialog::LoadOptions() {
    // Without settings to read, the boxes keep whatever they already hold.
    if (SettingData == nullptr)
        return;
    for (const Mirror& m : Mirrors)
        (this->*m.Box)->setChecked(SettingData->*m.Field != 0);
    const swh::AgeInUnit age = swh::AgeOfMinutes(SettingData->KeepNewerMinutes);
    // The unit goes in first, then its maximum, then the count, so the count is never clamped by
    // the previous unit's smaller maximum; the maximum is also set here because the combo's signal
    // fires only when the index actually changes.
    ComboBoxKeepNewerUnit->setCurrentIndex(static_cast<int>(age.Unit));
    SpinEditKeepNewerMinutes->setMaximum(swh::MaxKeepNewerMinutes / swh::MinutesPer(age.Unit));
    SpinEditKeepNewerMinutes->setValue(age.Count);
    TrashKeep->SetDays(SettingData->TrashKeepDays);
    TrashKeep->ShowHoldings();
    // The default list is stored in CP932 and shown after conversion.
    EditDefault->setText(swh::QStringFromCp932(SettingData->DefaultList));
}

std::optional<QString> OptionsDialog::ApplyOptions() {
    if (SettingData == nullptr)
        return std::nullopt;
    for (const Mirror& m : Mirrors)
        SettingData->*m.Field = (this->*m.Box)->isChecked() ? 1 : 0;
    // A number still being typed counts as it stands.
    SpinEditKeepNewerMinutes->interpretText();
    // Count times the minutes per unit: a count of 3 with a unit whose MinutesPer is 60 stores
    // 180.
    SettingData->KeepNewerMinutes =
        SpinEditKeepNewerMinutes->value() *
        swh::MinutesPer(static_cast<swh::AgeUnit>(ComboBoxKeepNewerUnit->currentIndex()));
    SettingData->TrashKeepDays = TrashKeep->Days();
    // The box cannot be edited; copying its text back unchanged would only risk the bytes of a
    // path that the box cannot show exactly.
    if (EditDefault->text() != swh::QStringFromCp932(SettingData->DefaultList))
        SettingData->DefaultList = swh::Cp932FromQString(EditDefault->text());
    // The startup registration runs on every apply, whether the box is checked or not, and its
    // optional result is passed back unchanged; the early std::nullopt above comes only from
    // missing settings.
    return ApplyStartupRegistration(CheckBoxRegistStartUp->isChecked());
}

void OptionsDialog::FormShow() {
    // Reloading at each showing drops anything an earlier, unapplied showing left in the boxes.
    LoadOptions();
    // Every showing starts on the page tabs, as the first one does, rather than on the button
    // that closed the dialog last time, so the keyboard's way through it is always the same.
    TabbedNotebookEnv->tabBar()->setFocus();
}

void OptionsDialog::ButtonOKClick() {
    accept();
}

void OptionsDialog::ButtonCancelClick() {
    // The boxes go back to the stored settings, so the next showing and any later ApplyOptions
    // never see cancelled edits.
    LoadOptions();
    // The base reject is named explicitly because calling reject() here would come straight back
    // into this handler.
    QDialog::reject();
}

void OptionsDialog::reject() {
    // Escape and closing the window take the same path as Cancel, so the boxes are reloaded first.
    ButtonCancelClick();
}

void OptionsDialog::showEvent(QShowEvent* event) {
    // The settings are loaded before the base handler runs, so the dialog never appears holding
    // old values.
    FormShow();
    QDialog::showEvent(event);
}
