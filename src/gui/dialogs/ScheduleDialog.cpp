// SPDX-License-Identifier: MIT
#include "gui/dialogs/ScheduleDialog.h"

#include "gui/dialogs/UpDown.h"
#include "gui/qt/DialogButtons.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/QtText.h"
#include "system/Clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using swh::Named;

// Null here; it is the single shared instance that the header declares extern, and it stays null
// until something assigns it.
ScheduleDialog* TheScheduleDialog = nullptr;

namespace {

// Today's calendar date from the system clock, decoded into civil fields. It is the date
// BuildDeleteTimeText stamps into the text, and the fallback FormShow puts in the picker.
swh::CalendarDate Today() {
    const swh::CivilDateTime now = swh::DecodeDateTime(swh::Now());
    return {now.Year, now.Month, now.Day};
}

} // namespace

// Control characters are skipped, so keys such as backspace or Ctrl+C, whose text is a control
// code, pass. Any character outside ASCII '0'..'9' rejects the whole key. An empty text, as from
// arrow or Shift keys, returns true. For example, "7" passes, while "a" and the full-width '７' are
// dropped.
bool FilterDigitKey(const QString& typed) {
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control)
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The four panels are stacked with no margins or spacing. The date, time and day panels have fixed
// heights, and the button panel takes what remains.
ScheduleDialog::ScheduleDialog(QWidget* parent) : swh::EscapeIgnoringDialog(parent) {
    swh::SetUpFixedDialog(*this, "FormCallenderData", tr("日付を設定してください"), 290, 243);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateDatePanel();
    CreateTimePanel();
    CreateDayPanel();
    CreateButtonPanel();
    layout->addWidget(PanelSettingDate);
    layout->addWidget(PanelSettingTime);
    layout->addWidget(PanelSettingDay);
    // Stretch 1 gives all spare height to the button row, so the fixed-height panels above keep
    // their sizes.
    layout->addWidget(PanelSettingDateButton, 1);
}

void ScheduleDialog::CreateDatePanel() {
    PanelSettingDate = Named(new QWidget(this), "PanelSettingDate");
    PanelSettingDate->setFixedHeight(49);
    auto* row = new QHBoxLayout(PanelSettingDate);
    row->setContentsMargins(12, 8, 12, 8);
    CheckBoxUsingDateSetting =
        Named(new QCheckBox(tr("日付を設定する"), PanelSettingDate), "CheckBoxUsingDateSetting");
    DateTimePickerSettingDate = Named(new QDateEdit(PanelSettingDate), "DateTimePickerSettingDate");
    DateTimePickerSettingDate->setCalendarPopup(true);
    DateTimePickerSettingDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // Disabled to match the unchecked date box. setChecked(false) on an unchecked box emits no
    // toggled, so the handler would not set this state on its own.
    DateTimePickerSettingDate->setEnabled(false);
    // Room for the whole date beside the calendar's button, in the proportional form font.
    DateTimePickerSettingDate->setMinimumWidth(120);
    row->addWidget(CheckBoxUsingDateSetting);
    row->addStretch(1);
    row->addWidget(DateTimePickerSettingDate);
    // toggled also fires on programmatic setChecked when the state changes, so SetFields keeps the
    // picker and the weekday group enabled consistently.
    connect(CheckBoxUsingDateSetting, &QCheckBox::toggled, this,
            &ScheduleDialog::CheckBoxUsingDateSettingClick);
}

void ScheduleDialog::CreateTimePanel() {
    PanelSettingTime = Named(new QWidget(this), "PanelSettingTime");
    PanelSettingTime->setFixedHeight(64);
    auto* panel = new QVBoxLayout(PanelSettingTime);
    panel->setContentsMargins(0, 0, 0, 4);
    LabelCaptionSettingTime =
        Named(new QLabel(tr("　時刻設定"), PanelSettingTime), "LabelCaptionSettingTime");
    panel->addWidget(LabelCaptionSettingTime);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    // Builds one digit box with its up-down control and unit caption, and appends them to the
    // shared row. It is called once for the hour and once for the minute.
    auto addTimeBox = [&](QLineEdit*& edit, const char* editName, swh::UpDown*& upDown,
                          const char* upDownName, int maximum, QLabel*& caption,
                          const char* captionName, const QString& unit) {
        edit = Named(new QLineEdit(QStringLiteral("0"), PanelSettingTime), editName);
        // Two characters for either box: a longer minute text would stretch the time past the
        // five characters that the weekday due test compares.
        edit->setMaxLength(2);
        edit->setFixedWidth(32);
        // Input methods commit text without key presses, past the digit filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The dialog's eventFilter sees each key press before the box does and can swallow it.
        edit->installEventFilter(this);
        upDown = Named(new swh::UpDown(edit, 0, maximum, PanelSettingTime), upDownName);
        upDown->setFixedHeight(edit->sizeHint().height());
        caption = Named(new QLabel(unit, PanelSettingTime), captionName);
        row->addWidget(edit);
        row->addWidget(upDown);
        row->addSpacing(4);
        row->addWidget(caption);
        row->addSpacing(16);
    };
    // The hour box's range is 0..23 and the minute box's is 0..59.
    addTimeBox(EditDataHour, "EditDataHour", UpDownDataHour, "UpDownDataHour", 23, LabelCaptionHour,
               "LabelCaptionHour", tr("時"));
    addTimeBox(EditDataMinute, "EditDataMinute", UpDownDataMinute, "UpDownDataMinute", 59,
               LabelCaptionDataMinute, "LabelCaptionDataMinute", tr("分"));
    row->addStretch(1);
    panel->addLayout(row);
}

void ScheduleDialog::CreateDayPanel() {
    PanelSettingDay = Named(new QWidget(this), "PanelSettingDay");
    PanelSettingDay->setFixedHeight(88);
    auto* panel = new QVBoxLayout(PanelSettingDay);
    panel->setContentsMargins(4, 0, 4, 0);
    GroupBoxSettingDay =
        Named(new QGroupBox(tr("繰り返し設定"), PanelSettingDay), "GroupBoxSettingDay");
    panel->addWidget(GroupBoxSettingDay);
    auto* grid = new QGridLayout(GroupBoxSettingDay);
    // Four boxes to a row within the dialog's fixed width.
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(2);
    auto box = [&](const char* caption, const char* name) {
        return Named(new QCheckBox(QString::fromUtf8(caption), GroupBoxSettingDay), name);
    };
    CheckBoxEveryday = box("毎日", "CheckBoxEveryday");
    CheckBoxSunday = box("日曜日", "CheckBoxSunday");
    CheckBoxMonday = box("月曜日", "CheckBoxMonday");
    CheckBoxTuesday = box("火曜日", "CheckBoxTuesday");
    CheckBoxWednesday = box("水曜日", "CheckBoxWednesday");
    CheckBoxThursday = box("木曜日", "CheckBoxThursday");
    CheckBoxFriday = box("金曜日", "CheckBoxFriday");
    CheckBoxSaturday = box("土曜日", "CheckBoxSaturday");
    // The grid has two rows of four: 毎日, Sunday, Monday, Tuesday on the first, and Wednesday to
    // Saturday on the second.
    QCheckBox* const places[2][4] = {
        {CheckBoxEveryday, CheckBoxSunday, CheckBoxMonday, CheckBoxTuesday},
        {CheckBoxWednesday, CheckBoxThursday, CheckBoxFriday, CheckBoxSaturday},
    };
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            grid->addWidget(places[row][column], row, column);

    // Tab order: Sunday to Saturday, then "毎日".
    QWidget* previous = CheckBoxSunday;
    // Each weekday after Sunday is chained after the one before it, giving Sunday → … → Saturday,
    // and then Saturday → 毎日.
    for (QCheckBox* next : WeekdayBoxes()) {
        if (next != CheckBoxSunday)
            setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, CheckBoxEveryday);

    // Checking 毎日 sets every weekday. Each weekday going off then runs CheckBoxWeekdayClick, which
    // only clears 毎日 again with its signals blocked, so the two rules do not loop.
    connect(CheckBoxEveryday, &QCheckBox::toggled, this, &ScheduleDialog::CheckBoxEverydayClick);
    for (QCheckBox* weekday : WeekdayBoxes())
        connect(weekday, &QCheckBox::toggled, this,
                [this, weekday] { CheckBoxWeekdayClick(weekday); });
}

void ScheduleDialog::CreateButtonPanel() {
    PanelSettingDateButton = Named(new QWidget(this), "PanelSettingDateButton");
    auto* row = new QHBoxLayout(PanelSettingDateButton);
    row->setContentsMargins(24, 8, 24, 8);
    const swh::OkCancelButtons okCancel =
        swh::MakeOkCancelButtons(PanelSettingDateButton, "ButtonDateOK", "ButtonDateCancel");
    ButtonDateOK = okCancel.Ok;
    ButtonDateCancel = okCancel.Cancel;
    for (QPushButton* button : {ButtonDateOK, ButtonDateCancel})
        button->setFixedWidth(90);
    row->addWidget(ButtonDateOK);
    row->addStretch(1);
    row->addWidget(ButtonDateCancel);
    connect(ButtonDateOK, &QPushButton::clicked, this, &ScheduleDialog::ButtonDateOKClick);
    connect(ButtonDateCancel, &QPushButton::clicked, this, &ScheduleDialog::ButtonDateCancelClick);
}

// Sunday comes first. The index here is the index into ScheduleFields::Weekdays in both Fields and
// SetFields.
std::array<QCheckBox*, 7> ScheduleDialog::WeekdayBoxes() const {
    return {CheckBoxSunday,   CheckBoxMonday, CheckBoxTuesday, CheckBoxWednesday,
            CheckBoxThursday, CheckBoxFriday, CheckBoxSaturday};
}

// The date is read even when the date box is off, so the record keeps the picker's value either
// way.
swh::ScheduleFields ScheduleDialog::Fields() const {
    swh::ScheduleFields fields;
    fields.UseDate = CheckBoxUsingDateSetting->isChecked();
    const QDate date = DateTimePickerSettingDate->date();
    fields.Date = {date.year(), date.month(), date.day()};
    fields.HourText = swh::Cp932FromQString(EditDataHour->text());
    fields.MinuteText = swh::Cp932FromQString(EditDataMinute->text());
    const std::array<QCheckBox*, 7> weekdays = WeekdayBoxes();
    for (std::size_t day = 0; day < 7; ++day)
        fields.Weekdays[day] = weekdays[day]->isChecked();
    fields.Everyday = CheckBoxEveryday->isChecked();
    return fields;
}

void ScheduleDialog::SetFields(const swh::ScheduleFields& fields) {
    CheckBoxUsingDateSetting->setChecked(fields.UseDate);
    DateTimePickerSettingDate->setDate(QDate(fields.Date.Year, fields.Date.Month, fields.Date.Day));
    EditDataHour->setText(swh::QStringFromCp932(fields.HourText));
    EditDataMinute->setText(swh::QStringFromCp932(fields.MinuteText));
    // The weekdays before "毎日": a weekday going off has already switched it off without the
    // cascade, so setting it afterwards never clears weekdays that the record keeps on.
    const std::array<QCheckBox*, 7> weekdays = WeekdayBoxes();
    for (std::size_t day = 0; day < 7; ++day)
        weekdays[day]->setChecked(fields.Weekdays[day]);
    CheckBoxEveryday->setChecked(fields.Everyday);
}

void ScheduleDialog::ResetFields() {
    // Starting from the current controls lets ResetScheduleFields leave alone whatever it does not
    // reset, such as the date.
    swh::ScheduleFields fields = Fields();
    swh::ResetScheduleFields(fields);
    SetFields(fields);
}

QString ScheduleDialog::BuildDeleteTimeText() {
    swh::ScheduleFields fields = Fields();
    // fields is passed as non-const. Writing it back lets any change BuildScheduleText made to it
    // show in the controls.
    const std::string text = swh::BuildScheduleText(fields, Today());
    SetFields(fields);
    return swh::QStringFromCp932(text);
}

void ScheduleDialog::FormShow() {
    // With no editor box set, the dialog opens as if the text were empty, and Cancel later
    // restores that same state.
    OpenedText = ItemEditorDate != nullptr ? swh::Cp932FromQString(ItemEditorDate->text()) : "";
    swh::ScheduleFields fields = Fields();
    swh::LoadScheduleText(fields, OpenedText);
    SetFields(fields);
    // The date of the text is shown as it is, so that OK without a change keeps it; today is
    // offered only where the text holds no date the picker can show.
    const std::optional<swh::CalendarDate> date = swh::ScheduleTextDate(OpenedText);
    const QDate shown = date ? QDate(date->Year, date->Month, date->Day) : QDate();
    // An invalid QDate means the text held no date. A date outside the picker's range would
    // otherwise be clamped and shown as a different day. In both cases today is offered instead.
    if (!shown.isValid() || shown < DateTimePickerSettingDate->minimumDate() ||
        shown > DateTimePickerSettingDate->maximumDate()) {
        const swh::CalendarDate today = Today();
        DateTimePickerSettingDate->setDate(QDate(today.Year, today.Month, today.Day));
    }
}

// The single date and the repeat weekdays are exclusive: turning one on disables the other's
// controls.
void ScheduleDialog::CheckBoxUsingDateSettingClick() {
    const bool useDate = CheckBoxUsingDateSetting->isChecked();
    DateTimePickerSettingDate->setEnabled(useDate);
    GroupBoxSettingDay->setEnabled(!useDate);
}

// All seven weekdays follow 毎日, so unchecking it clears every weekday.
void ScheduleDialog::CheckBoxEverydayClick() {
    const bool everyday = CheckBoxEveryday->isChecked();
    for (QCheckBox* weekday : WeekdayBoxes())
        weekday->setChecked(everyday);
}

// Checking a weekday never turns 毎日 on, even when all seven end up checked.
void ScheduleDialog::CheckBoxWeekdayClick(QCheckBox* box) {
    if (box->isChecked())
        return;
    // Only "毎日" itself: its own rule would clear the other weekdays.
    const QSignalBlocker quiet(CheckBoxEveryday);
    // Signals are blocked so that CheckBoxEverydayClick does not run and clear the other weekdays.
    CheckBoxEveryday->setChecked(false);
}

bool ScheduleDialog::EditDataHourKeyPress(const QKeyEvent& event) {
    return FilterDigitKey(event.text());
}

bool ScheduleDialog::EditDataMinuteKeyPress(const QKeyEvent& event) {
    return FilterDigitKey(event.text());
}

void ScheduleDialog::ButtonDateOKClick() {
    // The caller reads this flag after the modal dialog closes to decide whether to take the built
    // text.
    OkPressed = true;
    accept();
}

void ScheduleDialog::ButtonDateCancelClick() {
    OkPressed = false;
    // The controls are reloaded from the opened text, so a later Fields() returns the state the
    // dialog opened with.
    swh::ScheduleFields fields = Fields();
    swh::LoadScheduleText(fields, OpenedText);
    SetFields(fields);
    // The base reject is called directly: this->reject() would call ButtonDateCancelClick again
    // and recurse.
    QDialog::reject();
}

void ScheduleDialog::reject() {
    ButtonDateCancelClick();
}

void ScheduleDialog::showEvent(QShowEvent* event) {
    // FormShow runs before the base showEvent, so the controls are reloaded from the editor's text
    // on every showing.
    FormShow();
    QDialog::showEvent(event);
}

// Returning true swallows a rejected key before the box gets it. Every other event, and every
// allowed key, goes to the base filter.
bool ScheduleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == EditDataHour && !EditDataHourKeyPress(key))
            return true;
        if (watched == EditDataMinute && !EditDataMinuteKeyPress(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
