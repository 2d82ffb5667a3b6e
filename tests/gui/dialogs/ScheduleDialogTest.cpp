// SPDX-License-Identifier: MIT
// The schedule dialog opened from the item editor's "設定", with the clock on Friday 12 August
// 2011 (EditorFixture) and the modal showing scripted.
#include "gui/dialogs/ScheduleDialog.h"
#include "gui/dialogs/UpDown.h"
#include "gui/qt/ModalShow.h"
#include "support/EditorFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

namespace swh {
namespace {

class ScheduleDialogTest : public test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TheScheduleDialog = &dialog;
        Start();
        editor->RadioButtonDate->setChecked(true);
    }
    void TearDown() override {
        SetModalResponderForTesting(nullptr);
        TheScheduleDialog = nullptr;
        EditorFixture::TearDown();
    }

    // Presses "設定" with `text` in the editor's box; `script` acts in the opened dialog, then
    // OK or Cancel closes it. Returns the editor's box afterwards.
    QString Open(const QString& text, const std::function<void(ScheduleDialog&)>& script,
                 bool ok = true) {
        editor->EditDate->setText(text);
        SetModalResponderForTesting([&](QDialog& shown) {
            auto& d = static_cast<ScheduleDialog&>(shown);
            d.FormShow();
            script(d);
            (ok ? d.ButtonDateOK : d.ButtonDateCancel)->click();
            return d.result();
        });
        editor->ButtonCallDateDialogClick();
        return editor->EditDate->text();
    }

    // "1" for each weekday box that is on, Sunday first.
    QString Weekdays() const {
        QString marks;
        for (QCheckBox* box : {dialog.CheckBoxSunday, dialog.CheckBoxMonday, dialog.CheckBoxTuesday,
                               dialog.CheckBoxWednesday, dialog.CheckBoxThursday,
                               dialog.CheckBoxFriday, dialog.CheckBoxSaturday})
            marks += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return marks;
    }

    static void Type(QLineEdit* box, const QString& keys) {
        for (const QChar c : keys) {
            const int key = c == QChar(8) ? Qt::Key_Backspace : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
        }
    }

    ScheduleDialog dialog;
};

// Every opening loads the editor's text over whatever the boxes held: the date of a date form as
// it stands, today's date where the text holds none.
TEST_F(ScheduleDialogTest, OpeningLoadsTheEditorsTextAndItsDate) {
    struct Case {
        QString text;
        bool useDate;
        QString weekdays;
        QString hour, minute;
        QDate date;
    };
    const QDate today(2011, 8, 12);
    const Case cases[] = {
        {"", false, "0000000", "0", "0", today},
        {"10:30 [月][木]", false, "0100100", "10", "30", today},
        {"09:10 <2011/12/24>", true, "0000000", "09", "10", QDate(2011, 12, 24)},
        {"09:10 <2011/2/30>", true, "0000000", "09", "10", today},
    };
    for (const Case& c : cases) {
        // A state that the opening has to clear: every box on, another hour, another date.
        dialog.CheckBoxEveryday->setChecked(true);
        dialog.CheckBoxUsingDateSetting->setChecked(!c.useDate);
        dialog.EditDataHour->setText("5");
        dialog.DateTimePickerSettingDate->setDate(QDate(2010, 1, 1));
        const std::string what = c.text.toStdString();
        Open(
            c.text,
            [&](ScheduleDialog& d) {
                EXPECT_EQ(d.CheckBoxUsingDateSetting->isChecked(), c.useDate) << what;
                EXPECT_EQ(Weekdays(), c.weekdays) << what;
                EXPECT_FALSE(d.CheckBoxEveryday->isChecked()) << what;
                EXPECT_EQ(d.EditDataHour->text(), c.hour) << what;
                EXPECT_EQ(d.EditDataMinute->text(), c.minute) << what;
                EXPECT_EQ(d.DateTimePickerSettingDate->date(), c.date) << what;
                EXPECT_EQ(d.DateTimePickerSettingDate->isEnabled(), c.useDate) << what;
                EXPECT_EQ(d.GroupBoxSettingDay->isEnabled(), !c.useDate) << what;
            },
            false);
        EXPECT_EQ(dialog.OpenedText, test::Sjis(c.text.toStdString()));
    }
}

TEST_F(ScheduleDialogTest, OkBuildsTheTextAndTheBoxesShowWhatWasBuilt) {
    struct Case {
        const char* what;
        std::function<void(ScheduleDialog&)> script;
        QString text, hour, minute;
    };
    const std::vector<Case> cases = {
        {"nothing chosen: today's date", [](ScheduleDialog&) {}, "00:00 <2011/8/12>", "00", "00"},
        {"minute 75", [](ScheduleDialog& d) { d.EditDataMinute->setText("75"); },
         "00:00 <2011/8/12>", "00", "00"},
        {"weekdays, short numbers",
         [](ScheduleDialog& d) {
             d.EditDataHour->setText("7");
             d.EditDataMinute->setText("5");
             d.CheckBoxMonday->setChecked(true);
             d.CheckBoxFriday->setChecked(true);
         },
         "07:05 [月][金]", "07", "05"},
        {"pasted text that is no number",
         [](ScheduleDialog& d) {
             d.EditDataHour->selectAll();
             d.EditDataHour->insert("ab");
             d.EditDataMinute->selectAll();
             d.EditDataMinute->insert("3x");
             d.CheckBoxSunday->setChecked(true);
         },
         "00:00 [日]", "00", "00"},
        {"a date chosen beside weekdays: the date counts",
         [](ScheduleDialog& d) {
             d.CheckBoxMonday->setChecked(true);
             d.CheckBoxUsingDateSetting->setChecked(true);
             d.DateTimePickerSettingDate->setDate(QDate(2011, 12, 24));
             d.EditDataHour->setText("23");
             d.EditDataMinute->setText("59");
         },
         "23:59 <2011/12/24>", "23", "59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Open("", c.script), c.text) << c.what;
        EXPECT_TRUE(dialog.OkPressed) << c.what;
        EXPECT_EQ(dialog.EditDataHour->text(), c.hour) << c.what;
        EXPECT_EQ(dialog.EditDataMinute->text(), c.minute) << c.what;
        EXPECT_TRUE(dialog.CheckBoxUsingDateSetting->isChecked() || !c.text.contains('<'))
            << c.what;
    }
}

// Reopening a one-time item and confirming it must not move its day: the folder would be emptied
// on another day than the one the user chose.
TEST_F(ScheduleDialogTest, OkWithoutAChangeKeepsTheText) {
    for (const QString text : {"00:00 <2028/12/12>", "23:45 <2011/8/13>", "07:05 [月][金]"})
        EXPECT_EQ(Open(text, [](ScheduleDialog&) {}), text);
}

// Cancel, and a close by the window manager, keep the editor's text, and the boxes return to it.
TEST_F(ScheduleDialogTest, CancelKeepsTheEditorsText) {
    const QString text = "10:30 [月][木]";
    for (const bool byWindowManager : {false, true}) {
        editor->EditDate->setText(text);
        SetModalResponderForTesting([&](QDialog& shown) {
            auto& d = static_cast<ScheduleDialog&>(shown);
            d.FormShow();
            d.CheckBoxEveryday->setChecked(true);
            d.CheckBoxUsingDateSetting->setChecked(true);
            d.EditDataHour->setText("7");
            if (byWindowManager)
                d.reject();
            else
                d.ButtonDateCancel->click();
            return d.result();
        });
        editor->ButtonCallDateDialogClick();
        EXPECT_EQ(editor->EditDate->text(), text) << byWindowManager;
        EXPECT_FALSE(dialog.OkPressed) << byWindowManager;
        EXPECT_EQ(Weekdays(), "0100100") << byWindowManager;
        EXPECT_FALSE(dialog.CheckBoxUsingDateSetting->isChecked()) << byWindowManager;
        EXPECT_EQ(dialog.EditDataHour->text(), "10") << byWindowManager;
    }
}

TEST_F(ScheduleDialogTest, EverydaySwitchesTheWeekdaysAndAWeekdayOffClearsOnlyIt) {
    dialog.CheckBoxEveryday->setChecked(true);
    EXPECT_EQ(Weekdays(), "1111111");
    dialog.CheckBoxFriday->setChecked(false);
    EXPECT_FALSE(dialog.CheckBoxEveryday->isChecked());
    EXPECT_EQ(Weekdays(), "1111101");

    dialog.CheckBoxFriday->setChecked(true);
    EXPECT_FALSE(dialog.CheckBoxEveryday->isChecked()) << "all seven by hand do not tick it";
    dialog.CheckBoxEveryday->setChecked(true);
    dialog.CheckBoxEveryday->setChecked(false);
    EXPECT_EQ(Weekdays(), "0000000");
}

TEST_F(ScheduleDialogTest, DateBoxSwitchesBetweenPickerAndWeekdaysKeepingTheMarks) {
    dialog.CheckBoxTuesday->setChecked(true);
    dialog.CheckBoxUsingDateSetting->setChecked(true);
    EXPECT_TRUE(dialog.DateTimePickerSettingDate->isEnabled());
    EXPECT_FALSE(dialog.GroupBoxSettingDay->isEnabled());
    EXPECT_TRUE(dialog.CheckBoxTuesday->isChecked());

    // Clearing the editor resets the record, which switches the picker off again.
    editor->ClearItemEditor();
    EXPECT_FALSE(dialog.DateTimePickerSettingDate->isEnabled());
    EXPECT_TRUE(dialog.GroupBoxSettingDay->isEnabled());
    EXPECT_EQ(Weekdays(), "0000000");
    EXPECT_EQ(dialog.EditDataHour->text(), "0");
}

// Typed keys: only digits (and editing keys) reach the boxes, two characters at most in either.
TEST_F(ScheduleDialogTest, BoxesTakeTwoDigitsAndDropOtherCharacters) {
    struct Case {
        QLineEdit* ScheduleDialog::*Box;
        QString keys;
        QString text;
    };
    const Case cases[] = {
        {&ScheduleDialog::EditDataHour, "a1b2c3", "12"},
        {&ScheduleDialog::EditDataMinute, "x9:", "9"},
        {&ScheduleDialog::EditDataMinute, "007", "00"},
        {&ScheduleDialog::EditDataHour, QString("45") + QChar(8), "4"},
        {&ScheduleDialog::EditDataHour, "１２", ""}, // full-width digits are no digits
    };
    for (const Case& c : cases) {
        QLineEdit* box = dialog.*c.Box;
        box->clear();
        Type(box, c.keys);
        EXPECT_EQ(box->text(), c.text) << c.keys.toStdString();
    }
}

// The spin buttons step from the number in the box, stop at the ends and never wrap round.
TEST_F(ScheduleDialogTest, SpinButtonsStayWithinTheirRange) {
    struct Case {
        QLineEdit* ScheduleDialog::*Box;
        UpDown* ScheduleDialog::*Spin;
        QString before;
        int delta;
        QString after;
    };
    const Case cases[] = {
        {&ScheduleDialog::EditDataHour, &ScheduleDialog::UpDownDataHour, "22", 1, "23"},
        {&ScheduleDialog::EditDataHour, &ScheduleDialog::UpDownDataHour, "23", 1, "23"},
        {&ScheduleDialog::EditDataHour, &ScheduleDialog::UpDownDataHour, "0", -1, "0"},
        {&ScheduleDialog::EditDataMinute, &ScheduleDialog::UpDownDataMinute, "59", 1, "59"},
        {&ScheduleDialog::EditDataMinute, &ScheduleDialog::UpDownDataMinute, "75", -1, "58"},
        {&ScheduleDialog::EditDataMinute, &ScheduleDialog::UpDownDataMinute, "09", 1, "10"},
    };
    for (const Case& c : cases) {
        (dialog.*c.Box)->setText(c.before);
        (dialog.*c.Spin)->Step(c.delta);
        EXPECT_EQ((dialog.*c.Box)->text(), c.after) << c.before.toStdString() << c.delta;
    }
}

} // namespace
} // namespace swh
