// SPDX-License-Identifier: MIT
#include "gui/dialogs/OptionsDialog.h"
#include "gui/dialogs/Homepage.h"
#include "gui/dialogs/StartupRegistration.h"
#include "gui/dialogs/TrashKeepPanel.h"
#include "gui/dialogs/VersionDialog.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/ModalShow.h"
#include "support/EditorFixture.h"
#include "support/ScopedEnv.h"
#include "system/HostPath.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace swh {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::Sjis;

// Each test runs with the autostart folder under the fixture's own folder. It also points
// TheOptionsDialog at the fixture's dialog and clears it again in TearDown, before that dialog is
// destroyed.
class OptionsDialogTest : public test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The old XDG_CONFIG_HOME is saved so TearDown can restore it, or unset it if it was not
        // set.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedConfigHome = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        TheOptionsDialog = &dialog;
    }
    void TearDown() override {
        TheOptionsDialog = nullptr;
        SetModalResponderForTesting(nullptr);
        if (savedConfigHome)
            ::setenv("XDG_CONFIG_HOME", savedConfigHome->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EditorFixture::TearDown();
    }

    // Runs the options command; `script` acts in the shown dialog, then `button` closes it.
    void RunOptions(const std::function<void(OptionsDialog&)>& script, bool ok = true) {
        SetModalResponderForTesting([&](QDialog& shown) {
            auto& d = static_cast<OptionsDialog&>(shown);
            d.FormShow();
            script(d);
            (ok ? d.ButtonOK : d.ButtonCancel)->click();
            return d.result();
        });
        editor->MenuOptionEnvClick();
    }

    // This path follows from the XDG_CONFIG_HOME set in SetUp.
    std::string Entry() const { return folder / "config/autostart/Sorrelwickhaven.desktop"; }

    OptionsDialog dialog;
    std::optional<std::string> savedConfigHome;
};

// One table drives each check box: the dialog member, the settings field and its ini key. Each one
// is toggled, and the new value must reach the editor's record, the engine's copy and setting.ini.
TEST_F(OptionsDialogTest, EveryBoxReachesItsFieldTheFileAndTheEngine) {
    struct Case {
        QCheckBox* OptionsDialog::*Box;
        std::uint8_t ClassSettingData::*Field;
        const char* Key;
    };
    const Case cases[] = {
        {&OptionsDialog::CheckBoxShowMainWindow, &ClassSettingData::ShowMainWindow,
         "ShowMainWindow"},
        {&OptionsDialog::CheckBoxShowBaloon, &ClassSettingData::ShowBaloon, "ShowBaloon"},
        {&OptionsDialog::CheckBoxRegistStartUp, &ClassSettingData::RegistStartup, "RegistStartup"},
        {&OptionsDialog::CheckBoxMakeDeleteLog, &ClassSettingData::MakeDeleteLog, "MakeDeleteLog"},
        {&OptionsDialog::CheckBoxSeparateDeleteLog, &ClassSettingData::SepDeleteLog,
         "SepDeleteLog"},
        {&OptionsDialog::CheckBoxMakeErrorLog, &ClassSettingData::MakeErrorLog, "MakeErrorLog"},
        {&OptionsDialog::CheckBoxSeparateErrorLog, &ClassSettingData::SepErrorLog, "SepErrorLog"},
        {&OptionsDialog::CheckBoxNotDelSub, &ClassSettingData::NotDeleteSubFolder,
         "NotDeleteSubFolder"},
        {&OptionsDialog::CheckBoxMoveToTrash, &ClassSettingData::MoveToTrash, "MoveToTrash"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // Each case toggles a different field, so the earlier cases do not change this one's
        // starting value.
        const std::uint8_t before = editor->SettingData()->*c.Field;
        RunOptions([&](OptionsDialog& d) {
            EXPECT_EQ((d.*c.Box)->isChecked(), before != 0);
            (d.*c.Box)->toggle();
        });
        const std::uint8_t after = before ? 0 : 1;
        EXPECT_EQ(editor->SettingData()->*c.Field, after);
        EXPECT_EQ(cleaner->SettingData()->*c.Field, after) << "the engine read the file again";
        // The key, "=", the value and CRLF are matched together as one whole line of the file.
        EXPECT_NE(ReadWholeFile(folder / "setting.ini")
                      .find(std::string(c.Key) + "=" + std::to_string(after) + "\r\n"),
                  std::string::npos);
    }
}

// The age guard is set from 90 to 45 by typing, survives OK but not Cancel, and is capped at a
// year. Setting it to 0 removes its line from the file.
TEST_F(OptionsDialogTest, AgeGuardMinutesReachTheRecordTheFileAndTheEngine) {
    ClassSettingData s;
    s.KeepNewerMinutes = 90;
    Start(s);
    // Types into the spin box's line edit without leaving it, so OK must take a value that was
    // never committed by focus-out.
    const auto typeInto = [](QSpinBox* spin, const QString& text) {
        auto* edit = spin->findChild<QLineEdit*>();
        edit->selectAll();
        edit->insert(text);
    };
    RunOptions([&](OptionsDialog& d) {
        // Both controls must sit on tab 1, "削除設定".
        QWidget* page = d.TabbedNotebookEnv->widget(1);
        EXPECT_EQ(d.TabbedNotebookEnv->tabText(1), "削除設定");
        for (QWidget* w : {static_cast<QWidget*>(d.CheckBoxMoveToTrash),
                           static_cast<QWidget*>(d.SpinEditKeepNewerMinutes)})
            EXPECT_TRUE(page->isAncestorOf(w)) << w->objectName().toStdString();
        EXPECT_EQ(d.CheckBoxMoveToTrash->text(), "削除したファイルをゴミ箱に移動する");
        // The label text and unit are joined with "N" in place of the number, so the page reads as
        // one sentence.
        EXPECT_EQ(d.LabelCaptionKeepNewer->text() + "N" + d.ComboBoxKeepNewerUnit->currentText() +
                      d.LabelCaptionKeepNewerUnit->text(),
                  "変更・移動からN分以内のファイルは削除しない");
        EXPECT_EQ(d.SpinEditKeepNewerMinutes->value(), 90);
        typeInto(d.SpinEditKeepNewerMinutes, "45"); // typed, the box never left
    });
    EXPECT_EQ(editor->SettingData()->KeepNewerMinutes, 45);
    EXPECT_EQ(cleaner->SettingData()->KeepNewerMinutes, 45);
    // The leading "\r\n" makes sure the match is the key's own line, not the end of some other
    // key.
    EXPECT_NE(ReadWholeFile(folder / "setting.ini").find("\r\nKeepNewerMinutes=45\r\n"),
              std::string::npos);

    RunOptions([&](OptionsDialog& d) { typeInto(d.SpinEditKeepNewerMinutes, "10"); }, false);
    EXPECT_EQ(editor->SettingData()->KeepNewerMinutes, 45) << "Cancel throws the change away";

    RunOptions([&](OptionsDialog& d) {
        // 525600 is 365 × 24 × 60.
        EXPECT_EQ(d.SpinEditKeepNewerMinutes->maximum(), 525600) << "a year, in minutes";
        d.SpinEditKeepNewerMinutes->setValue(0);
    });
    EXPECT_EQ(cleaner->SettingData()->KeepNewerMinutes, 0);
    EXPECT_EQ(ReadWholeFile(folder / "setting.ini").find("KeepNewerMinutes"), std::string::npos)
        << "off again, the line is gone";
}

// The purge of what the program put into the trash: off by default, a line of its own when on,
// and the page says what the program holds there.
TEST_F(OptionsDialogTest, TrashKeepDaysReachTheFileAndTheEngine) {
    // Keeping trash is off by default, and then its spin box is disabled. The page reports 0
    // items, and the empty button is disabled.
    Start();
    RunOptions([](OptionsDialog& d) {
        EXPECT_FALSE(d.TrashKeep->CheckBoxTrashKeep->isChecked());
        EXPECT_FALSE(d.TrashKeep->SpinEditTrashKeepDays->isEnabled());
        EXPECT_EQ(d.TrashKeep->LabelTrashHoldings->text(),
                  "このプログラムがゴミ箱に移動したもの: 0件（0 B）");
        EXPECT_FALSE(d.TrashKeep->ButtonEmptyOurTrash->isEnabled()) << "nothing to empty";
        // The box is checked before the value is set, and 14 reaches both the engine and its own
        // line in setting.ini.
        d.TrashKeep->CheckBoxTrashKeep->setChecked(true);
        d.TrashKeep->SpinEditTrashKeepDays->setValue(14);
    });
    EXPECT_EQ(cleaner->SettingData()->TrashKeepDays, 14);
    EXPECT_NE(ReadWholeFile(folder / "setting.ini").find("\r\nTrashKeepDays=14\r\n"),
              std::string::npos);
    // Unchecking the box removes the line again, rather than writing 0.
    RunOptions([](OptionsDialog& d) { d.TrashKeep->CheckBoxTrashKeep->setChecked(false); });
    EXPECT_EQ(ReadWholeFile(folder / "setting.ini").find("TrashKeepDays"), std::string::npos);
}

TEST_F(OptionsDialogTest, AgeGuardInHoursOrDaysIsStoredInMinutes) {
    // "30日より古いファイルだけを削除": what every peer tool offers.
    Start();
    RunOptions([](OptionsDialog& d) {
        // Index 2 is days, and the maximum follows the unit: 365 days instead of 525600 minutes.
        d.ComboBoxKeepNewerUnit->setCurrentIndex(2); // 日
        EXPECT_EQ(d.SpinEditKeepNewerMinutes->maximum(), 365) << "a year, in days";
        d.SpinEditKeepNewerMinutes->setValue(30);
    });
    // 30 days × 1440 minutes = 43200.
    EXPECT_EQ(cleaner->SettingData()->KeepNewerMinutes, 43200);
    EXPECT_NE(ReadWholeFile(folder / "setting.ini").find("\r\nKeepNewerMinutes=43200\r\n"),
              std::string::npos);
    struct Case {
        int Minutes;
        const char* Unit;
        int Count;
    };
    // Each stored value shows in the unit that gives a whole count: 43200 = 30 × 1440 and 120 = 2
    // × 60. 90 is not a whole number of hours, so it stays 90 minutes.
    for (const Case c : {Case{43200, "日", 30}, Case{120, "時間", 2}, Case{90, "分", 90}}) {
        // The record is set directly; OK with nothing changed must store the same minutes back.
        editor->SettingData()->KeepNewerMinutes = c.Minutes;
        RunOptions([&](OptionsDialog& d) {
            EXPECT_EQ(d.ComboBoxKeepNewerUnit->currentText(), c.Unit) << c.Minutes;
            EXPECT_EQ(d.SpinEditKeepNewerMinutes->value(), c.Count) << c.Minutes;
        });
        EXPECT_EQ(editor->SettingData()->KeepNewerMinutes, c.Minutes) << "shown and kept unchanged";
    }
}

// Neither the ini file nor the autostart entry can be written. Each failure gets its own message,
// the choices still apply to the engine, and the tip says the settings are unsaved. Once both can
// be written again, the next OK saves them.
TEST_F(OptionsDialogTest, SettingsThatCannotBeSavedAreSaidAndStayInForceForTheRun) {
    // A setting.ini that is read-only even for root; and something other than a folder where the
    // autostart folder belongs.
    Start();
    const std::string ini = folder / "setting.ini";
    // Mode 0444 makes setting.ini read-only.
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    // A file in place of the config folder keeps the autostart folder from being created.
    test::WriteWholeFile(folder / "config", "not a folder");
    RunOptions([](OptionsDialog& d) {
        d.CheckBoxMoveToTrash->setChecked(true);
        d.CheckBoxRegistStartUp->setChecked(true);
    });
    // The startup message comes first, then the settings-file one.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Title, "エラー");
    EXPECT_EQ(boxes[0].Text,
              "スタートアップに登録できませんでした（パスの途中にフォルダではないもの"
              "があります）。\n" +
                  QString::fromStdString(Entry()) + "\nログイン時には起動されません。");
    EXPECT_EQ(boxes[1].Text, "設定ファイルを保存できませんでした（アクセスが拒否されました）。\n" +
                                 QString::fromStdString(ini) +
                                 "\n選んだ設定はこのまま使われますが、保存できるまでファイルには"
                                 "残りません。");
    EXPECT_EQ(editor->SettingData()->MoveToTrash, 1);
    EXPECT_EQ(cleaner->SettingData()->MoveToTrash, 1) << "the trash is used as the user believes";
    EXPECT_EQ(cleaner->SettingData()->RegistStartup, 1);
    // The file does not have the new value, even though the engine uses it.
    EXPECT_EQ(ReadWholeFile(ini).find("MoveToTrash"), std::string::npos);
    EXPECT_EQ(cleaner->Notice.Tip, Sjis("Sorrelwickhaven\n設定が保存されていません"));

    // Once both can be written again, the next OK saves what was chosen and the tip says no more.
    ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
    fs::remove(folder / "config");
    boxes.clear();
    // OK with no change still writes the file and the entry.
    RunOptions([](OptionsDialog&) {});
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(ReadWholeFile(ini).find("\r\nMoveToTrash=1\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(Entry()));
    EXPECT_EQ(cleaner->Notice.Tip, "Sorrelwickhaven");
}

// Cancel keeps the record, but writes both the ini file and the entry again, so files removed by
// hand come back.
TEST_F(OptionsDialogTest, CancelKeepsTheRecordButWritesTheFileAndTheEntryAgain) {
    ClassSettingData s;
    s.RegistStartup = 1;
    s.DefaultList = test::Sjis("/リスト/a.lst");
    Start(s);
    // This first OK writes the entry and the file, and both are then deleted by hand.
    RunOptions([](OptionsDialog&) {});
    ASSERT_TRUE(fs::exists(Entry()));
    fs::remove(Entry());
    fs::remove(folder / "setting.ini");

    RunOptions(
        [](OptionsDialog& d) {
            // The default list box is read-only and shows the stored path as it was set.
            EXPECT_FALSE(d.EditDefault->isEnabled());
            EXPECT_EQ(d.EditDefault->text(), "/リスト/a.lst");
            d.CheckBoxRegistStartUp->setChecked(false);
            d.CheckBoxShowBaloon->setChecked(false);
        },
        false);
    // The record still equals s, so the two changes made before Cancel were dropped.
    EXPECT_EQ(*editor->SettingData(), s);
    EXPECT_EQ(ReadWholeFile(folder / "setting.ini"), SettingsText(s));
    EXPECT_TRUE(fs::exists(Entry()))
        << "an entry removed by hand comes back while the option is on";
}

// Changes take effect at once: with the balloon off and delete logging off, the next clean raises
// no balloon and logs no deleted file.
TEST_F(OptionsDialogTest, TheEngineFollowsNewValuesAtOnce) {
    Start();
    // The startup warning is processed before the observer is installed, so it is not counted
    // below.
    QCoreApplication::processEvents(); // the start's own warning
    std::vector<QString> shown;
    TrayIcon::SetBalloonObserverForTesting(
        [&](const QString& title, const QString& text) { shown.push_back(title + "|" + text); });
    RunOptions([](OptionsDialog& d) {
        d.CheckBoxShowBaloon->setChecked(false);
        d.CheckBoxMakeDeleteLog->setChecked(false);
    });
    const std::string target = folder / "target";
    fs::create_directory(target);
    test::WriteWholeFile(target + "/a.txt", "x");
    // The interval is an hour, so only CleanAllNow runs this clean. WaitForCleaning and
    // processEvents make sure any balloon has been delivered before the checks.
    cleaner->AddItemFromLine(
        ListItem{"item", Cp932FromHostName(target), Sjis("間隔指定"), Sjis("1時間"), ""});
    cleaner->CleanAllNow();
    cleaner->WaitForCleaning();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fs::exists(target + "/a.txt"));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ReadWholeFile(folder / "ClearLog/item.log").find("[File]"), std::string::npos);
}

// Checks the entry text, both against fixed text and with desktop-file-validate. The entry follows
// a moved executable, and removing it twice is quiet. Other entries are never touched.
TEST_F(OptionsDialogTest, StartAtLoginEntryFollowsTheOptionAndTheExecutable) {
    const std::string other = folder / "config/autostart/other.desktop";
    fs::create_directories(folder / "config/autostart");
    test::WriteWholeFile(other, "[Desktop Entry]\n");
    const std::string name = ExecutableFileName();
    // With no usable PATH, the program cannot be found by name, so Exec holds the quoted full
    // path.
    const test::ScopedEnv path("PATH", "/nonexistent");

    ApplyStartupRegistration(true);
    // Exec quotes the path, while TryExec below holds it unquoted.
    const std::string byPath = "\"" + folder.Path() + "/" + name + "\"";
    EXPECT_EQ(ReadWholeFile(Entry()), "[Desktop Entry]\nType=Application\nName=Sorrelwickhaven\n"
                                      "Comment=指定したフォルダの中身を定期的に削除します\nExec=" +
                                          byPath + "\nTryExec=" + folder.Path() + "/" + name +
                                          "\nIcon=sorrelwickhaven\nTerminal=false\n"
                                          "X-GNOME-Autostart-enabled=true\n");
    if (std::system(("/usr/bin/desktop-file-validate '" + Entry() + "'").c_str()) != 0)
        ADD_FAILURE() << "desktop-file-validate refuses the entry";

    SetExecutableFolderForTesting(folder / "moved");
    ApplyStartupRegistration(true);
    EXPECT_NE(ReadWholeFile(Entry()).find("\nExec=\"" + folder / "moved/" + name + "\"\n"),
              std::string::npos);

    // The second removal finds nothing to remove and still leaves no entry.
    ApplyStartupRegistration(false);
    EXPECT_FALSE(fs::exists(Entry()));
    ApplyStartupRegistration(false);
    EXPECT_FALSE(fs::exists(Entry()));
    EXPECT_EQ(ReadWholeFile(other), "[Desktop Entry]\n") << "another entry is never touched";
}

// Exec uses the bare name only when the first match on PATH resolves to this very program, through
// the symlink in bin. Otherwise it uses the quoted path in lib.
TEST_F(OptionsDialogTest, StartAtLoginNamesTheProgramByItsNameWhenPathFindsThatVeryProgram) {
    // The program, and the link to it on $PATH that a package installs.
    const std::string name = ExecutableFileName();
    fs::create_directories(folder / "lib");
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "elsewhere");
    test::WriteWholeFile(folder / "lib/" + name, "#!/bin/sh\n");
    fs::permissions(folder / "lib/" + name, fs::perms::owner_all);
    fs::create_symlink(folder / "lib/" + name, folder / "bin/" + name);
    test::WriteWholeFile(folder / "elsewhere/" + name, "#!/bin/sh\n");
    fs::permissions(folder / "elsewhere/" + name, fs::perms::owner_all);
    SetExecutableFolderForTesting(folder / "lib");
    struct Case {
        std::string Path;
        std::string Command; // Exec and TryExec
    };
    // bin comes first, so the name is used. A relative PATH entry is passed over and bin is still
    // found. elsewhere holds another program of the same name ahead of bin, so the full path is
    // used. With no match at all, the full path is used too.
    const Case cases[] = {
        {folder / "bin" + ":/usr/bin", name},
        {"relative:" + folder / "bin", name},
        {folder / "elsewhere" + ":" + folder / "bin", "\"" + folder / "lib/" + name + "\""},
        {"/nonexistent", "\"" + folder / "lib/" + name + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const test::ScopedEnv path("PATH", c.Path);
        ApplyStartupRegistration(true);
        const std::string entry = ReadWholeFile(Entry());
        EXPECT_NE(entry.find("\nExec=" + c.Command + "\n"), std::string::npos) << entry;
        // TryExec follows Exec: the bare name, or the unquoted full path.
        const std::string tryExec = c.Command == name ? name : folder / "lib/" + name;
        EXPECT_NE(entry.find("\nTryExec=" + tryExec + "\n"), std::string::npos) << entry;
    }
}

// A symlink at the entry's place is replaced or removed itself. Its target is never written, and a
// missing target is not created.
TEST_F(OptionsDialogTest, StartAtLoginReplacesAndRemovesTheEntrysNameNeverALinksTarget) {
    fs::create_directories(folder / "config/autostart");
    const std::string outside = folder / "outside.desktop";
    const std::string outsideText = "[Desktop Entry]\nExec=/usr/bin/other\n";
    test::WriteWholeFile(outside, outsideText);
    // One target exists outside the autostart folder; the other does not exist.
    for (const std::string& target : {outside, folder / "missing.desktop"}) {
        SCOPED_TRACE(target);
        fs::remove(Entry());
        fs::create_symlink(target, Entry());
        ApplyStartupRegistration(true);
        EXPECT_FALSE(fs::is_symlink(Entry()));
        EXPECT_NE(ReadWholeFile(Entry()).find("\nExec=\""), std::string::npos);

        fs::remove(Entry());
        fs::create_symlink(target, Entry());
        ApplyStartupRegistration(false);
        EXPECT_FALSE(fs::is_symlink(Entry()));
        EXPECT_FALSE(fs::exists(Entry()));
        // The outside file stays byte for byte the same after both calls.
        EXPECT_EQ(ReadWholeFile(outside), outsideText);
        EXPECT_FALSE(fs::exists(folder / "missing.desktop"));
    }
}

// When the running folder's name cannot be written into an entry, a message says so and the older
// entry is removed as well. The choice is still saved in setting.ini.
TEST_F(OptionsDialogTest, AnEntryThatCannotBeWrittenIsSaidAndTakesTheOlderOneWithIt) {
    // Run from a folder whose name no entry can hold, with an older copy's entry in place: that
    // copy must not start at the next login as if it were this one.
    Start();
    fs::create_directories(folder / "config/autostart");
    // Two folder names that an entry cannot hold.
    for (const std::string name : {"a\nb", "\x83\x5c"}) {
        SCOPED_TRACE(name);
        const std::string run = folder / name;
        fs::create_directories(run);
        SetExecutableFolderForTesting(run);
        // An older entry is written anew in each round, so each round shows that it gets removed.
        test::WriteWholeFile(Entry(), "[Desktop Entry]\nType=Application\nExec=/opt/old/swh\n");
        boxes.clear();
        RunOptions([](OptionsDialog& d) { d.CheckBoxRegistStartUp->setChecked(true); });
        EXPECT_EQ(
            BoxTexts(),
            QStringList({"スタートアップに登録できませんでした（プログラムのパスに、スタート"
                         "アップの項目に書けない文字（改行など）があります）。\n" +
                         QString::fromStdString(Entry()) + "\nログイン時には起動されません。"}));
        EXPECT_FALSE(fs::exists(Entry()));
        // The ini file sits in the run folder, because SetExecutableFolderForTesting moved it
        // there.
        EXPECT_NE(ReadWholeFile(run + "/setting.ini").find("\r\nRegistStartup=1\r\n"),
                  std::string::npos)
            << "the choice stays, and the next OK tries again";
        EXPECT_TRUE(
            cleaner->Notice.Tip.starts_with(Sjis("Sorrelwickhaven\n設定が保存されていません")));
    }
}

// A read-only autostart folder keeps the older entry from being removed, and the message says that
// the older program will still start at login.
TEST_F(OptionsDialogTest, AnOlderEntryThatCannotGoIsSaidToStartAtLogin) {
    // The autostart folder on a file system of its own, read-only once the older entry is there;
    // mounted in a mount namespace of this thread's own, so nothing of it is seen outside.
    const std::string autostart = folder / "config/autostart";
    fs::create_directories(autostart);
    // A mount namespace of its own, with "/" made private throughout, keeps this tmpfs from being
    // seen outside. If any step is refused, the test is skipped.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", autostart.c_str(), "tmpfs", 0, "mode=0700") != 0)
        GTEST_SKIP() << "no private mount of a tmpfs here: " << std::strerror(errno);
    test::WriteWholeFile(Entry(), "[Desktop Entry]\nType=Application\nExec=/opt/old/swh\n");
    // The folder is made read-only only after the older entry has been written.
    const bool readOnly =
        ::mount(nullptr, autostart.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    // The function is called only on a read-only folder; value_or("") turns a missing message into
    // an empty string.
    const QString shown = readOnly ? ApplyStartupRegistration(true).value_or("") : QString();
    ::umount2(autostart.c_str(), MNT_DETACH);
    ASSERT_TRUE(readOnly) << std::strerror(errno);
    EXPECT_EQ(shown, "スタートアップに登録できませんでした（読み取り専用のドライブです）。\n" +
                         QString::fromStdString(Entry()) +
                         "\n以前からある項目を削除できませんでした（読み取り専用のドライブです）。"
                         "ログイン時にはその項目に書かれたプログラムが起動します。");
}

// The version dialog shows its icon and version text. Each Donate click opens the donation page
// again, so two clicks give two identical opens.
TEST(VersionDialog, ShowsTheIconAndOpensTheDonationPageEachTime) {
    VersionDialog dialog;
    dialog.FormShow();
    EXPECT_FALSE(dialog.ImageIcon->pixmap().isNull());
    EXPECT_EQ(dialog.LabelCaptionVersion->text(), "バージョン情報　：　3.00");
    EXPECT_EQ(dialog.LabelCaptionType->text(), "種別　：　寄付歓迎フリーソフト");
    std::vector<std::string> opened;
    SetDesktopOpenerForTesting([&](const std::string& url) { opened.push_back(url); });
    dialog.ButtonDonate->click();
    dialog.ButtonDonate->click();
    SetDesktopOpenerForTesting(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>(2, std::string(HomepageUrl) + "donate.html"));
}

} // namespace
} // namespace swh
