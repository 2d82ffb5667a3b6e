// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "app/CreateForms.h"
#include "app/PlatformChoice.h"

#include "core/list/ListFile.h"
#include "desktop/InstanceGuard.h"
#include "gui/dialogs/OptionsDialog.h"
#include "gui/dialogs/VersionDialog.h"
#include "gui/editor/FolderContentsModel.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/TerminationSignals.h"
#include "gui/tray/TrayCleaner.h"
#include "support/DefaultSettings.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WalkGate.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/ExecutableFolder.h"
#include "system/HostPath.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace swh {
namespace {

using test::DefaultSettingsFile;

// Each test gets its own executable folder, lock folder and answered message boxes.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetExecutableFolderForTesting(folder.Path());
        ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        SetMessageBoxResponderForTesting([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return MessageResult::Ok;
        });
    }
    void TearDown() override {
        DestroyForms();
        SetMessageBoxResponderForTesting(nullptr);
        SetExecutableFolderForTesting(std::nullopt);
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // Runs the event loop until the first window's close ends it; a guard timer fails the test
    // instead of hanging it when the loop would not end.
    bool LoopEndsAfter(const std::function<void()>& action) {
        bool guardFired = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guardFired = true;
            QApplication::quit();
        });
        guard.start(10000);
        QTimer::singleShot(0, action);
        QApplication::exec();
        return !guardFired;
    }

    // The record that the exit path writes: the list editor's, or the resident form's when the
    // window was never made.
    static ClassSettingData& Master() {
        return TheListEditor != nullptr ? *TheListEditor->SettingData()
                                        : *TheTrayCleaner->SettingData();
    }

    test::TempFolder folder;
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(StartupTest, FirstStartWritesDefaultSettingsAndPutsTheListEditorFirst) {
    QWidget* first = CreateForms(true);
    EXPECT_EQ(first, TheListEditor);
    EXPECT_EQ(test::ReadWholeFile(folder / "setting.ini"), DefaultSettingsFile);
    EXPECT_EQ(*TheListEditor->SettingData(), ClassSettingData{});
    EXPECT_EQ(*TheTrayCleaner->SettingData(), ClassSettingData{});
    EXPECT_EQ(TheListEditor->windowTitle(), "Sorrelwickhaven");
    EXPECT_EQ(TheListEditor->size(), QSize(841, 518));
    EXPECT_FALSE(TheTrayCleaner->isVisible());
    EXPECT_NE(TheVersionDialog, nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StartupTest, TheWindowNamesTheNextRunAndListsWhatACleaningLeft) {
    const std::string target = folder / "target";
    std::filesystem::create_directory(target);
    test::WriteWholeFile(target + "/a.txt", "x");
    ASSERT_TRUE(WriteListFile(
        folder / "list.lst",
        {{"a", Cp932FromHostName(target), Cp932FromUtf8("間隔指定"), Cp932FromUtf8("5分"), ""}}));
    test::WriteWholeFile(folder / "setting.ini", "DefaultList=" + folder / "list.lst\r\n");
    SetClockForTesting(EncodeDateTime({2011, 8, 12, 9, 5, 30}));
    CreateForms(false);
    EXPECT_EQ(TheListEditor, nullptr) << "a start in the tray makes the window at its first use";
    TheTrayCleaner->ShowMainWindowClick();
    // The resident form had loaded its list before the window was made.
    EXPECT_EQ(TheListEditor->StatusBarPanel2->text(), QStringLiteral("次回: a 09:10"));

    TheListEditor->EditFolderPath->setText(QString::fromStdString(target));
    TheListEditor->WaitForFolderContents();
    ASSERT_EQ(TheListEditor->FolderContents->rowCount(), 1);
    TheTrayCleaner->CleanAllNow();
    TheTrayCleaner->WaitForCleaning();
    TheListEditor->WaitForFolderContents();
    EXPECT_EQ(TheListEditor->FolderContents->rowCount(), 0);
    // What the run did: in the status bar, the tip's last line, and the item's row.
    EXPECT_EQ(TheListEditor->StatusBarPanel3->text(), QStringLiteral("前回: a 09:05 1件 1 B"));
    EXPECT_EQ(TheTrayCleaner->Notice.Tip,
              Cp932FromUtf8("Sorrelwickhaven\n次回: a 09:10\n前回: a 09:05 1件 1 B"));
    EXPECT_EQ(
        TheListEditor->StringGridItemList->model()->index(0, 1).data(Qt::ToolTipRole),
        QStringLiteral("次回: 2011/08/12 09:10\n前回: a 09:05 1件 1 B（残したファイル 0件）"));
    TheTrayCleaner->PauseCleaning();
    EXPECT_EQ(TheListEditor->StatusBarPanel2->text(), QStringLiteral("一時停止中"))
        << "nothing runs while paused, which the status bar says";
    TheTrayCleaner->ResumeCleaning();
    EXPECT_EQ(TheListEditor->StatusBarPanel2->text(), QStringLiteral("次回: a 09:10"));
    SetClockForTesting(std::nullopt);
}

TEST_F(StartupTest, BothRecordsReadAnExistingFileThatIsNotRewritten) {
    const std::string custom = "ShowMainWindow=0\r\nShowBaloon=0\r\nDefaultList=/x.lst\r\n";
    test::WriteWholeFile(folder / "setting.ini", custom);
    QWidget* first = CreateForms(false);
    EXPECT_EQ(first, TheTrayCleaner);
    EXPECT_EQ(test::ReadWholeFile(folder / "setting.ini"), custom);
    EXPECT_EQ(TheTrayCleaner->SettingData()->ShowBaloon, 0);
    EXPECT_EQ(TheListEditor, nullptr);
    EnsureMainWindow();
    EXPECT_EQ(TheListEditor->SettingData()->DefaultList, "/x.lst");
    EXPECT_NE(TheOptionsDialog, nullptr) << "the dialogs come with the window";
    EXPECT_EQ(test::ReadWholeFile(folder / "setting.ini"), custom);
}

TEST_F(StartupTest, ClosingTheFirstWindowEndsTheLoopAndWritesTheSettings) {
    for (bool showMainWindow : {true, false}) {
        SCOPED_TRACE(showMainWindow);
        CreateForms(showMainWindow);
        Master().SepErrorLog = 1;
        // The exit path closes the list editor, which closes the resident form after it; without
        // a list editor the resident form's record is written.
        EXPECT_TRUE(LoopEndsAfter([] { CloseForms(); }));
        EXPECT_NE(test::ReadWholeFile(folder / "setting.ini").find("SepErrorLog=1\r\n"),
                  std::string::npos);
        DestroyForms();
    }
}

TEST_F(StartupTest, ExitFromTheTrayMenuEndsTheProgramWhicheverWindowIsFirst) {
    for (bool showMainWindow : {true, false}) {
        SCOPED_TRACE(showMainWindow);
        CreateForms(showMainWindow);
        Master().DefaultList = "/chosen.lst";
        SetMessageBoxResponderForTesting(
            [](const MessageBoxRequest&) { return MessageResult::Yes; });
        EXPECT_TRUE(LoopEndsAfter([] { TheTrayCleaner->ExitClick(); }));
        EXPECT_NE(test::ReadWholeFile(folder / "setting.ini").find("DefaultList=/chosen.lst\r\n"),
                  std::string::npos)
            << "the list editor's close wrote the settings";
        EXPECT_TRUE(TheTrayCleaner->Items().empty());
        DestroyForms();
    }
}

// The tray's exit gives up the list editor's grid too: its unsaved changes are offered for saving,
// and Cancel keeps the program running.
TEST_F(StartupTest, ExitFromTheTrayMenuOffersToSaveTheListsChanges) {
    const std::string list = folder / "list.lst";
    ASSERT_TRUE(WriteListFile(
        list, {{"a", folder.Path(), Cp932FromUtf8("間隔指定"), Cp932FromUtf8("1分"), ""}}));
    test::WriteWholeFile(folder / "setting.ini",
                         "ShowMainWindow=0\r\nDefaultList=" + list + "\r\n");
    CreateForms(false);
    EnsureMainWindow(); // the user opened the window from the tray and edited the list
    TheListEditor->SetCellText(0, 0, "renamed");
    std::vector<MessageResult> answers = {MessageResult::Yes, MessageResult::Cancel};
    SetMessageBoxResponderForTesting([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        const MessageResult answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    bool closed = false;
    QObject::connect(TheTrayCleaner, &TrayCleaner::Closed, [&] { closed = true; });
    TheTrayCleaner->ExitClick();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Text, "アイテムリストの変更が保存されていません。\n変更を保存しますか？");
    EXPECT_FALSE(closed) << "Cancel keeps the program running";
    EXPECT_EQ(TheTrayCleaner->Items().front().Name(), "a");

    answers = {MessageResult::Yes, MessageResult::No};
    EXPECT_TRUE(LoopEndsAfter([] { TheTrayCleaner->ExitClick(); }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(ReadListFile(list).at(0).Name, "a") << "No: not saved";
}

// SIGTERM or SIGINT while a dialog waits in its nested loop: the dialog is closed, the handler
// that opened it ends, and the program takes the exit path, settings written.
TEST_F(StartupTest, ATerminationRequestClosesTheOpenDialogAndEndsTheProgram) {
    // As in the program: the closed dialog, the last window on screen, must not end the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    for (bool showMainWindow : {true, false}) {
        SCOPED_TRACE(showMainWindow);
        std::remove((folder / "setting.ini").c_str());
        CreateForms(showMainWindow);
        Master().SepErrorLog = 1;
        int result = -1;
        bool closedUnderTheHandler = true;
        EXPECT_TRUE(LoopEndsAfter([&] {
            QDialog dialog;
            QTimer::singleShot(0, &EndOnTerminationRequest);
            result = ShowModal(dialog);
            closedUnderTheHandler =
                test::ReadWholeFile(folder / "setting.ini").find("SepErrorLog=1") !=
                std::string::npos;
        }));
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(closedUnderTheHandler) << "the exit path waits for the handler to return";
        EXPECT_NE(test::ReadWholeFile(folder / "setting.ini").find("SepErrorLog=1\r\n"),
                  std::string::npos);
        DestroyForms();
    }
}

// SIGTERM while a cleaning runs on its worker: the walk stops at its next entry and the program
// ends by the exit path, settings written, whichever window came first.
TEST_F(StartupTest, ATerminationRequestDuringACleaningEndsItPromptlyWithTheSettingsWritten) {
    for (bool showMainWindow : {true, false}) {
        SCOPED_TRACE(showMainWindow);
        const std::string target = folder / "target";
        std::filesystem::create_directories(target + "/held");
        test::WriteWholeFile(target + "/held/inner.txt", "x");
        std::remove((folder / "setting.ini").c_str());
        CreateForms(showMainWindow);
        Master().SepErrorLog = 1;
        TheTrayCleaner->AddItemFromLine(
            {"a", Cp932FromHostName(target), Cp932FromUtf8("間隔指定"), Cp932FromUtf8("1分"), ""});
        {
            test::WalkGate gate(*TheTrayCleaner, "held");
            TheTrayCleaner->CleanAllNow();
            gate.WaitUntilHeld();
            EXPECT_TRUE(LoopEndsAfter([] {
                SetTerminationRequestedForTesting(true);
                EndOnTerminationRequest();
            }));
            EXPECT_FALSE(TheTrayCleaner->IsCleaning());
        }
        SetTerminationRequestedForTesting(false);
        EXPECT_TRUE(std::filesystem::exists(target + "/held/inner.txt"));
        EXPECT_NE(test::ReadWholeFile(folder / "setting.ini").find("SepErrorLog=1\r\n"),
                  std::string::npos);
        DestroyForms();
    }
}

TEST_F(StartupTest, ShowMainWindowFromTheTrayMenu) {
    CreateForms(false);
    EXPECT_EQ(TheListEditor, nullptr);
    TheTrayCleaner->ShowMainWindowClick();
    ASSERT_NE(TheListEditor, nullptr);
    EXPECT_TRUE(TheListEditor->isVisible());
    TheTrayCleaner->ShowMainWindowClick();
    EXPECT_TRUE(TheListEditor->isVisible()) << "the same window again";
}

TEST_F(StartupTest, SecondStartIsRefusedWithItsMessageAndExitCodeZero) {
    InstanceGuard running;
    ASSERT_EQ(running.GetState(), InstanceGuard::State::Acquired);
    EXPECT_EQ(RunStartup(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Sorrelwickhavenが既に起動しています。");
    EXPECT_EQ(boxes[0].Title, "エラー");
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::Ok);
    EXPECT_EQ(TheListEditor, nullptr);
    EXPECT_FALSE(test::ReadWholeFile(folder / "setting.ini").size()) << "nothing was written";
}

// What the process writes to standard error while this object lives, caught in a file.
class CaughtStandardError {
public:
    explicit CaughtStandardError(const std::string& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~CaughtStandardError() { Release(); }
    std::string Text() {
        Release();
        return test::ReadWholeFile(path_);
    }

private:
    void Release() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::string path_;
    int saved_ = -1;
};

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The platform Qt is given, and the one line where a display cannot be opened. What the user or
// the session set is theirs; what the program set for Qt is taken back once Qt has started, so
// the programs opened from here do not inherit it.
TEST(PlatformChoice, LeavesTheSessionsChoiceAloneAndSaysOnceThatADisplayCannotBeOpened) {
    int unused = 99;
    while (::access(("/tmp/.X11-unix/X" + std::to_string(unused)).c_str(), F_OK) == 0)
        ++unused;
    const std::string noServer = ":" + std::to_string(unused);
    const std::string line =
        "sorrelwickhaven: cannot open display \"" + noServer + "\"; running without a display\n";
    struct Case {
        const char* Name;
        std::optional<std::string> Platform, Wayland, Display;
        std::optional<std::string> PlatformForQt;
        std::string Said;
    };
    const std::vector<Case> cases = {
        {"an explicit platform", "minimal", std::nullopt, noServer, "minimal", ""},
        {"a Wayland session", std::nullopt, "wayland-0", noServer, std::nullopt, ""},
        {"no display", std::nullopt, std::nullopt, std::nullopt, "offscreen", ""},
        {"an empty display", std::nullopt, std::nullopt, "", "offscreen", ""},
        {"a display without a server", std::nullopt, std::nullopt, noServer, "offscreen", line},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::ScopedEnv platform("QT_QPA_PLATFORM", c.Platform);
        const test::ScopedEnv wayland("WAYLAND_DISPLAY", c.Wayland);
        const test::ScopedEnv display("DISPLAY", c.Display);
        CaughtStandardError caught(folder / "stderr");
        {
            PlatformChoice choice;
            EXPECT_EQ(Env("QT_QPA_PLATFORM"), c.PlatformForQt);
            choice.Settle();
            EXPECT_EQ(Env("QT_QPA_PLATFORM"), c.Platform);
        }
        EXPECT_EQ(caught.Text(), c.Said);
    }
}

} // namespace
} // namespace swh
