// SPDX-License-Identifier: MIT
#include "gui/dialogs/SpecialFolderDialog.h"

#include "desktop/DesktopPlaces.h"
#include "gui/qt/DialogButtons.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using swh::Named;

// The one instance that other code reaches this dialog through. It stays null until assigned, and
// nothing in this file assigns it.
SpecialFolderDialog* TheSpecialFolderDialog = nullptr;

namespace {

// Each option, top to bottom: its button and label, their texts, and the folder it stands for.
struct Option {
    // Pointers to members, not to widgets, so one table can serve the dialog: the constructor
    // stores each new widget through them, and ClearOptions and GetSpecialDirPath read the widgets
    // back the same way with `this->*`.
    QRadioButton* SpecialFolderDialog::*Button;
    QLabel* SpecialFolderDialog::*Label;
    const char* ButtonName;
    const char* LabelName;
    const char* Caption;
    const char* Description;
    swh::SpecialFolder Folder;
};
// Table order is screen order, top to bottom, and also the order in which GetSpecialDirPath looks
// for the checked button.
const Option Options[] = {
    {&SpecialFolderDialog::RadioButtonTrash, &SpecialFolderDialog::LabelCaptionTrash,
     "RadioButtonTrash", "LabelCaptionTrash", "ゴミ箱", "ゴミ箱を空にします。",
     swh::SpecialFolder::Trash},
    {&SpecialFolderDialog::RadioButtonRecent, &SpecialFolderDialog::LabelCaptionRecent,
     "RadioButtonRecent", "LabelCaptionRecent", "最近使ったファイル",
     "最近使ったファイルのショートカットを削除します。", swh::SpecialFolder::Recent},
    {&SpecialFolderDialog::RadioButtonIETemp, &SpecialFolderDialog::LabelCaptionIETemp,
     "RadioButtonIETemp", "LabelCaptionIETemp", "インターネット一時ファイル",
     "インターネット・エクスプローラーの一時ファイルを削除します。",
     swh::SpecialFolder::InternetCache},
    {&SpecialFolderDialog::RadioButtonCookie, &SpecialFolderDialog::LabelCaptionCookie,
     "RadioButtonCookie", "LabelCaptionCookie", "Cookie", "Cookieを削除します。",
     swh::SpecialFolder::Cookies},
    {&SpecialFolderDialog::RadioButtonHistory, &SpecialFolderDialog::LabelCaptionHistory,
     "RadioButtonHistory", "LabelCaptionHistory", "履歴",
     "インターネット・エクスプローラーのWEB閲覧履歴を削除します。", swh::SpecialFolder::History},
    {&SpecialFolderDialog::RadioButtonStartUp, &SpecialFolderDialog::LabelCaptionStartUp,
     "RadioButtonStartUp", "LabelCaptionStartUp", "スタートアップ",
     "現在ログインしているユーザーのスタートアップを削除します。", swh::SpecialFolder::Startup},
};

} // namespace

SpecialFolderDialog::SpecialFolderDialog(QWidget* parent) : QDialog(parent) {
    swh::SetUpFixedDialog(*this, "FormSelectSPDirectory", tr("フォルダを選択してください"), 426,
                          406);

    // Zero margins and spacing let the two panels meet the dialog's edges and each other. Each
    // panel's own layout sets the gaps inside it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelSPDirGroup = Named(new QWidget(this), "PanelSPDirGroup");
    auto* options = new QVBoxLayout(PanelSPDirGroup);
    options->setContentsMargins(16, 16, 16, 8);
    options->setSpacing(4);
    // Each pass adds a button, then its description, then a stretch of factor 1. Spare height is
    // therefore shared equally below every pair rather than gathered at the bottom.
    for (const Option& option : Options) {
        // One parent for all six, so they exclude each other.
        QRadioButton* button =
            Named(new QRadioButton(QString::fromUtf8(option.Caption), PanelSPDirGroup),
                  option.ButtonName);
        QLabel* label = Named(new QLabel(QString::fromUtf8(option.Description), PanelSPDirGroup),
                              option.LabelName);
        // The 24-pixel left margin sets each description in under its button's caption.
        label->setContentsMargins(24, 0, 0, 0);
        // Storing through the table's member pointers fills the header's public fields, such as
        // RadioButtonTrash, with the widgets just made.
        this->*option.Button = button;
        this->*option.Label = label;
        options->addWidget(button);
        options->addWidget(label);
        options->addStretch(1);
    }
    // Stretch factor 1 gives the options panel all the height the fixed-height button panel
    // leaves.
    layout->addWidget(PanelSPDirGroup, 1);

    PanelSPDirButton = Named(new QWidget(this), "PanelSPDirButton");
    PanelSPDirButton->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(PanelSPDirButton);
    buttons->setContentsMargins(8, 8, 8, 8);
    // The stretch before the buttons pushes OK and Cancel to the right edge.
    buttons->addStretch(1);
    const swh::OkCancelButtons okCancel =
        swh::MakeOkCancelButtons(PanelSPDirButton, "ButtonOK", "ButtonCancel");
    ButtonOK = okCancel.Ok;
    ButtonCancel = okCancel.Cancel;
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addWidget(PanelSPDirButton);

    connect(ButtonOK, &QPushButton::clicked, this, &SpecialFolderDialog::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &SpecialFolderDialog::ButtonCancelClick);
}

// OK leaves the checked option as it is, so GetSpecialDirPath can read it after the dialog closes.
void SpecialFolderDialog::ButtonOKClick() {
    accept();
}

// Cancel clears the choice and then calls the base class's reject directly. This class's reject
// calls ButtonCancelClick, so calling reject here would never return.
void SpecialFolderDialog::ButtonCancelClick() {
    ClearOptions();
    QDialog::reject();
}

// Every route that rejects the dialog, including Escape and the window's close button, ends up
// clearing the choice in the same way as Cancel.
void SpecialFolderDialog::reject() {
    ButtonCancelClick();
}

void SpecialFolderDialog::ClearOptions() {
    // A checked button of an exclusive set refuses to be unchecked on its own.
    for (const Option& option : Options) {
        // Exclusivity is turned off only while the button is unchecked, then turned back on, so
        // all six buttons end up unchecked.
        QRadioButton* button = this->*option.Button;
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// Returns at the first checked button in table order. When none is checked, the loop runs through
// all six and `currentPath` comes back unchanged.
QString SpecialFolderDialog::GetSpecialDirPath(const QString& currentPath) {
    for (const Option& option : Options) {
        if (!(this->*option.Button)->isChecked())
            continue;
        // An option with no desktop folder shows the message, unchecks everything, and keeps the
        // caller's path.
        if (!swh::HasDesktopCounterpart(option.Folder)) {
            swh::ShowMessageBox(tr("ご使用のOSには対応しておりません。"), tr("エラー"),
                                swh::MessageButtons::Ok);
            ClearOptions();
            return currentPath;
        }
        const std::optional<std::string> path =
            swh::SpecialFolderPath(option.Folder, swh::ProcessPlaceEnvironment());
        // When no path is found for the folder, the caller keeps `currentPath`, as it does when
        // nothing is chosen.
        return path ? swh::QStringFromHostName(*path) : currentPath;
    }
    return currentPath;
}
