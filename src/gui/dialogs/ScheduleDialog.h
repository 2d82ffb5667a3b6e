// SPDX-License-Identifier: MIT
#pragma once
// ScheduleDialog: the schedule dialog, created once at start and shown modally from the item
// editor's "設定". The fields of the schedule record live in its controls; building and loading
// the text are the record's own operations (core/list/ScheduleText.h).
#include "core/list/ScheduleText.h"
#include "gui/qt/DialogButtons.h"

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace swh {
class UpDown;
}

// True when a typed character may reach the hour or minute box: a digit, or a control character
// (backspace, and the editing shortcuts, which type nothing). Every other character is dropped.
bool FilterDigitKey(const QString& typed);

class ScheduleDialog : public swh::EscapeIgnoringDialog {
    Q_OBJECT
public:
    explicit ScheduleDialog(QWidget* parent = nullptr);

    // The item editor's box that the dialog opens with; the list editor sets it before each
    // showing.
    QLineEdit* ItemEditorDate = nullptr;
    // The delete-time text the dialog was last opened with (CP932).
    std::string OpenedText;
    // True when the dialog was last closed with OK.
    bool OkPressed = false;

    // The schedule record as the controls hold it, and back into the controls; setting runs the
    // check boxes' rules as a user's clicks would.
    swh::ScheduleFields Fields() const;
    void SetFields(const swh::ScheduleFields& fields);
    // The empty state of the record (the date keeps its value), which disables the date picker.
    void ResetFields();
    // The delete-time text built from the controls with today's date; the controls then show
    // the normalised hour, minute and date.
    QString BuildDeleteTimeText();

    void FormShow();
    void CheckBoxUsingDateSettingClick();
    void CheckBoxEverydayClick();
    // The seven weekday boxes share one rule; each box's handler hands it the box.
    void CheckBoxWeekdayClick(QCheckBox* box);
    // True when the key may reach the box.
    bool EditDataHourKeyPress(const QKeyEvent& event);
    bool EditDataMinuteKeyPress(const QKeyEvent& event);
    void ButtonDateOKClick();
    void ButtonDateCancelClick();

    QWidget* PanelSettingDate = nullptr;
    QCheckBox* CheckBoxUsingDateSetting = nullptr;
    QDateEdit* DateTimePickerSettingDate = nullptr;
    QWidget* PanelSettingTime = nullptr;
    QLabel* LabelCaptionSettingTime = nullptr;
    QLineEdit* EditDataHour = nullptr;
    swh::UpDown* UpDownDataHour = nullptr;
    QLabel* LabelCaptionHour = nullptr;
    QLineEdit* EditDataMinute = nullptr;
    swh::UpDown* UpDownDataMinute = nullptr;
    QLabel* LabelCaptionDataMinute = nullptr;
    QWidget* PanelSettingDay = nullptr;
    QGroupBox* GroupBoxSettingDay = nullptr;
    QCheckBox* CheckBoxEveryday = nullptr;
    QCheckBox* CheckBoxSunday = nullptr;
    QCheckBox* CheckBoxMonday = nullptr;
    QCheckBox* CheckBoxTuesday = nullptr;
    QCheckBox* CheckBoxWednesday = nullptr;
    QCheckBox* CheckBoxThursday = nullptr;
    QCheckBox* CheckBoxFriday = nullptr;
    QCheckBox* CheckBoxSaturday = nullptr;
    QWidget* PanelSettingDateButton = nullptr;
    QPushButton* ButtonDateOK = nullptr;
    QPushButton* ButtonDateCancel = nullptr;

public slots:
    // Closing by the window manager (the dialog has no close box, but Alt+F4 still closes it)
    // counts as Cancel, so the editor's text stays as it was.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDatePanel();
    void CreateTimePanel();
    void CreateDayPanel();
    void CreateButtonPanel();
    // Sunday first.
    std::array<QCheckBox*, 7> WeekdayBoxes() const;
};

extern ScheduleDialog* TheScheduleDialog;
