// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "app/CreateForms.h"
#include "app/ReadShowMainWindow.h"
#include "core/list/SettingsFile.h"
#include "desktop/DataFolder.h"
#include "desktop/InstanceGuard.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/qt/Display.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/qt/FormFont.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/ScreenFit.h"
#include "gui/qt/TerminationSignals.h"
#include "gui/tray/ProgramIcons.h"
#include "gui/tray/TrayIcon.h"
#include "system/ApplicationTitle.h"
#include "system/ExecutableFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace swh {

namespace {

// The exit command's path without its question; closing the first window ends the event loop.
void TakeExitPath() {
    CloseForms();
}

} // namespace

void EndOnTerminationRequest() {
    CloseActiveModalWidgets();
    // The handler that opened a box goes on once the box's loop has returned; the program ends
    // after it, from the event loop, so no form is closed under a running handler.
    QMetaObject::invokeMethod(qApp, &TakeExitPath, Qt::QueuedConnection);
}

int RunStartup() {
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(FormFont());
    QApplication::setWindowIcon(RunIcon());
    InstallScreenFitting();

    // A logout, a service stop or Ctrl+C ends the program the way its exit command does, without
    // the question; caught from the start, so that no moment of start-up dies of it instead.
    CatchTerminationSignals(&EndOnTerminationRequest);

    InstanceGuard guard;
    if (guard.GetState() == InstanceGuard::State::AlreadyRunning) {
        ShowMessageBox(
            QCoreApplication::translate("Startup", "Sorrelwickhavenが既に起動しています。"),
            QCoreApplication::translate("Startup", "エラー"), MessageButtons::Ok);
        return 0;
    }

    const bool showMainWindow = ReadShowMainWindow(SettingsFilePath());
    SetApplicationTitle(showMainWindow ? DefaultApplicationTitle(ExecutableFileName())
                                       : std::string("Sorrelwickhaven"));

    const bool created = RunHandler([&] { CreateForms(showMainWindow); });
    if (created && TerminationRequested()) {
        // Asked to end while the forms were made (a long list load, a box at start): the event
        // loop would never see the request, so the exit path is taken here.
        TakeExitPath();
    } else if (created) {
        // Without a notification area the icon cannot be reached, so the list editor is shown
        // whatever the setting says; without any display there is nothing to show.
        if (showMainWindow || (!TrayIcon::IsReachable() && !HasNoDisplay()))
            EnsureMainWindow()->show();
        QApplication::exec();
    }
    DestroyForms();
    return 0;
}

} // namespace swh
