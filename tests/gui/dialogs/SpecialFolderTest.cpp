// SPDX-License-Identifier: MIT
#include "support/PickerFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace swh {
namespace {

// Tests the special folder dialog that is opened from the folder picker. ChooseSpecial stores a
// script for the special folder dialog, opens the tree dialog through Browse and clicks the button
// there, so the special dialog runs inside the tree dialog's script. The tests check that a chosen
// folder reaches the editor's path box and is still chosen at the next opening. They also check
// that options the dialog cannot serve raise one error box and clear the choice, and that Cancel,
// a reject, or OK with nothing chosen leave the shown path.
class SpecialFolders : public test::PickerFixture {
protected:
    std::vector<QRadioButton*> Options() const {
        return {special.RadioButtonTrash,  special.RadioButtonRecent,  special.RadioButtonIETemp,
                special.RadioButtonCookie, special.RadioButtonHistory, special.RadioButtonStartUp};
    }
    // These are radio buttons, so a count of 0 or 1 tells whether any choice is kept.
    int CheckedCount() const {
        int checked = 0;
        for (QRadioButton* option : Options())
            checked += option->isChecked() ? 1 : 0;
        return checked;
    }
    // Opens the tree dialog, gives its path box `shownPath`, and presses "参照" of its special
    // folder group; `script` acts in the special folder dialog.
    void ChooseSpecial(const QString& shownPath, std::function<void(SpecialFolderDialog&)> script) {
        // Stored before Browse, because the click below is what opens the special folder dialog
        // that runs it.
        specialScript = std::move(script);
        Browse([&](FolderPickerDialog& d) {
            d.EditDirPath->setText(shownPath);
            d.ButtonCallSPDirDialog->click();
            // Expected for every outcome, including Cancel or reject in the special folder dialog.
            EXPECT_EQ(d.result(), QDialog::Accepted) << "the tree dialog closes as well";
        });
    }
};

TEST_F(SpecialFolders, ChosenFolderReachesTheEditorAndTheChoiceIsKept) {
    const std::string trash = folder / "data/Trash";
    EXPECT_EQ(CheckedCount(), 0) << "nothing is chosen at start";
    ChooseSpecial("/shown", [&](SpecialFolderDialog& s) {
        s.RadioButtonTrash->setChecked(true);
        s.ButtonOK->click();
    });
    EXPECT_EQ(editor->EditFolderPath->text(), QString::fromStdString(trash));
    // A second opening still shows Trash chosen: the choice outlives the first dialog.
    ChooseSpecial("/shown", [&](SpecialFolderDialog& s) {
        EXPECT_TRUE(s.RadioButtonTrash->isChecked());
        EXPECT_EQ(CheckedCount(), 1);
        s.ButtonOK->click();
    });
    EXPECT_EQ(editor->EditFolderPath->text(), QString::fromStdString(trash));
    EXPECT_TRUE(boxes.empty());

    // Read when asked: a relative XDG_DATA_HOME gives way to the default under $HOME.
    ::setenv("XDG_DATA_HOME", "data", 1);
    ::setenv("HOME", (folder / "home").c_str(), 1);
    // With HOME set to folder/home, the path becomes folder/home/.local/share/Trash.
    special.RadioButtonTrash->setChecked(true);
    EXPECT_EQ(special.GetSpecialDirPath("/shown"),
              QString::fromStdString(folder / "home/.local/share/Trash"));
}

TEST_F(SpecialFolders, OptionWithoutDesktopFolderSaysSoAndClearsTheChoice) {
    for (QRadioButton* SpecialFolderDialog::*option :
         {&SpecialFolderDialog::RadioButtonRecent, &SpecialFolderDialog::RadioButtonIETemp,
          &SpecialFolderDialog::RadioButtonCookie, &SpecialFolderDialog::RadioButtonHistory,
          &SpecialFolderDialog::RadioButtonStartUp}) {
        // Each failure is labelled with the option's caption.
        SCOPED_TRACE((special.*option)->text().toStdString());
        // Cleared for each option, so exactly one box is expected for each.
        boxes.clear();
        ChooseSpecial(QStringLiteral("/表示中"), [&](SpecialFolderDialog& s) {
            (s.*option)->setChecked(true);
            s.ButtonOK->click();
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, QStringLiteral("ご使用のOSには対応しておりません。"));
        EXPECT_EQ(boxes[0].Title, QStringLiteral("エラー"));
        EXPECT_EQ(boxes[0].Buttons, MessageButtons::Ok);
        EXPECT_EQ(CheckedCount(), 0);
        EXPECT_EQ(editor->EditFolderPath->text(), QStringLiteral("/表示中"));
    }
}

TEST_F(SpecialFolders, CancelClearsOkWithoutChoiceKeepsThePathShown) {
    ChooseSpecial(QStringLiteral("/表示中"), [](SpecialFolderDialog& s) {
        s.RadioButtonStartUp->setChecked(true);
        s.ButtonCancel->click();
    });
    EXPECT_EQ(CheckedCount(), 0);
    EXPECT_EQ(editor->EditFolderPath->text(), QStringLiteral("/表示中"));

    // Closing without a button clears the choice as Cancel does.
    ChooseSpecial(QStringLiteral("/また"), [](SpecialFolderDialog& s) {
        s.RadioButtonTrash->setChecked(true);
        s.reject(); // Escape or the window manager's close
    });
    EXPECT_EQ(CheckedCount(), 0);
    EXPECT_EQ(editor->EditFolderPath->text(), QStringLiteral("/また"));

    // OK with nothing chosen leaves the tree dialog's path as it was and raises no box.
    ChooseSpecial(QStringLiteral("/最後"), [](SpecialFolderDialog& s) { s.ButtonOK->click(); });
    EXPECT_EQ(editor->EditFolderPath->text(), QStringLiteral("/最後"));
    EXPECT_TRUE(boxes.empty());
}

} // namespace
} // namespace swh
