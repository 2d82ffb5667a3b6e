// SPDX-License-Identifier: MIT
#pragma once
// OptionsDialog: the options dialog, created once at start and shown modally. It keeps no data
// of its own: every box mirrors one field of the settings record it is given, the list editor's.
#include "core/list/SettingData.h"
#include "gui/qt/DialogButtons.h"

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace swh {
class TrashKeepPanel;
}

class OptionsDialog : public swh::EscapeIgnoringDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent = nullptr);

    // The record that the boxes mirror; the list editor sets it before each showing.
    swh::ClassSettingData* SettingData = nullptr;

    // Sets every box from the record.
    void LoadOptions();
    // Copies every box back into the record, then applies the start-at-login option; the message
    // for the user when the login entry could not be written or removed.
    std::optional<QString> ApplyOptions();

    void FormShow();
    void ButtonOKClick();
    // Throws the changes away (the boxes are loaded from the record again) and closes.
    void ButtonCancelClick();

    QWidget* PanelBlank = nullptr;
    QWidget* PanelEnvMain = nullptr;
    QTabWidget* TabbedNotebookEnv = nullptr;
    QCheckBox* CheckBoxShowMainWindow = nullptr;
    QCheckBox* CheckBoxShowBaloon = nullptr;
    QCheckBox* CheckBoxRegistStartUp = nullptr;
    QGroupBox* GroupBoxSettingLogs = nullptr;
    QCheckBox* CheckBoxMakeDeleteLog = nullptr;
    QCheckBox* CheckBoxSeparateDeleteLog = nullptr;
    QCheckBox* CheckBoxMakeErrorLog = nullptr;
    QCheckBox* CheckBoxSeparateErrorLog = nullptr;
    QCheckBox* CheckBoxNotDelSub = nullptr;
    QCheckBox* CheckBoxMoveToTrash = nullptr;
    // How long what the program moved into the trash stays there, and what it holds there now.
    swh::TrashKeepPanel* TrashKeep = nullptr;
    // "変更・移動から [N] 分以内のファイルは削除しない": the number between the caption's two
    // halves.
    QLabel* LabelCaptionKeepNewer = nullptr;
    QSpinBox* SpinEditKeepNewerMinutes = nullptr; // the count, in the unit beside it
    QComboBox* ComboBoxKeepNewerUnit = nullptr;   // 分, 時間 or 日
    QLabel* LabelCaptionKeepNewerUnit = nullptr;
    QLabel* LabelCaptionDefaultList = nullptr;
    QLineEdit* EditDefault = nullptr;
    QWidget* PanelEnvButton = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

public slots:
    // Closing by the window manager (the dialog has no close box, but Alt+F4 still closes it)
    // counts as Cancel, so no change slips into the record unasked.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern OptionsDialog* TheOptionsDialog;
