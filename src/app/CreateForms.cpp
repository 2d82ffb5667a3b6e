// SPDX-License-Identifier: MIT
#include "app/CreateForms.h"

#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/dialogs/OptionsDialog.h"
#include "gui/dialogs/ScheduleDialog.h"
#include "gui/dialogs/SpecialFolderDialog.h"
#include "gui/dialogs/TrashKeepPanel.h"
#include "gui/dialogs/VersionDialog.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/qt/QtText.h"
#include "gui/tray/TrayCleaner.h"

#include <QCoreApplication>
#include <ctime>
#include <limits>

namespace swh {

namespace {

template <class Form> void Release(Form*& form) {
    delete form;
    form = nullptr;
}

// The resident form's notices reach the list editor; it may have loaded its list long before
// the window was made.
void JoinMainWindow() {
    QObject::connect(TheTrayCleaner, &TrayCleaner::ScheduleStatusChanged, TheListEditor,
                     &ListEditorWindow::ShowScheduleStatus);
    QObject::connect(TheTrayCleaner, &TrayCleaner::LastRunChanged, TheListEditor,
                     &ListEditorWindow::ShowLastRun);
    QObject::connect(TheTrayCleaner, &TrayCleaner::CleaningEnded, TheListEditor,
                     &ListEditorWindow::CleaningEnded);
    QObject::connect(TheTrayCleaner, &TrayCleaner::NextRunsChanged, TheListEditor,
                     &ListEditorWindow::ShowRowTips);
    TheListEditor->ShowScheduleStatus(QStringFromCp932(TheTrayCleaner->ScheduleStatus()));
    TheListEditor->ShowLastRun(QStringFromCp932(TheTrayCleaner->LastRunText()));
}

// The dialogs are opened from the list editor only.
void CreateDialogs() {
    TheScheduleDialog = new ScheduleDialog;
    TheFolderPickerDialog = new FolderPickerDialog;
    TheSpecialFolderDialog = new SpecialFolderDialog;
    TheOptionsDialog = new OptionsDialog;
    // Emptying what the program put into the trash is the resident form's, which keeps it from
    // running beside a cleaning.
    TheOptionsDialog->TrashKeep->EmptyNow = [] {
        if (TheTrayCleaner == nullptr)
            return;
        // Asked for in a dialog that shows what is left: it waits for the purge's end.
        TheTrayCleaner->WaitForPurge();
        TheTrayCleaner->PurgeTrash(std::numeric_limits<std::time_t>::max());
        TheTrayCleaner->WaitForPurge();
    };
    TheVersionDialog = new VersionDialog;
}

void ShowMainWindow() {
    EnsureMainWindow();
    TheListEditor->show();
    TheListEditor->raise();
    TheListEditor->activateWindow();
}

} // namespace

QWidget* CreateForms(bool showMainWindow) {
    QWidget* first = nullptr;
    // Each creation runs its form's creation handler at once, so this order is also the order of
    // their start-up work: the list editor writes a missing setting.ini before the resident form
    // reads it. (A start in the tray has read ShowMainWindow=0 from a file that exists.)
    if (showMainWindow) {
        TheListEditor = new ListEditorWindow;
        TheTrayCleaner = new TrayCleaner;
        first = TheListEditor;
        QObject::connect(TheListEditor, &ListEditorWindow::Closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        JoinMainWindow();
        CreateDialogs();
    } else {
        TheTrayCleaner = new TrayCleaner;
        first = TheTrayCleaner;
        QObject::connect(TheTrayCleaner, &TrayCleaner::Closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    }
    // The resident form asks for the list editor through signals, so the engine does not depend
    // on the editor.
    QObject::connect(TheTrayCleaner, &TrayCleaner::ShowMainWindowRequested, TheTrayCleaner,
                     &ShowMainWindow);
    QObject::connect(TheTrayCleaner, &TrayCleaner::CloseMainWindowRequested, TheTrayCleaner,
                     &CloseForms);
    // The tray's exit, like the editor's own, first offers to save the list's unsaved changes.
    TheTrayCleaner->ExitAllowed = [] {
        return TheListEditor == nullptr || TheListEditor->ConfirmUnsavedChanges();
    };
    return first;
}

QWidget* EnsureMainWindow() {
    if (TheListEditor == nullptr) {
        TheListEditor = new ListEditorWindow;
        JoinMainWindow();
        CreateDialogs();
    }
    return TheListEditor;
}

void CloseForms() {
    if (TheListEditor != nullptr) {
        TheListEditor->close();
        return;
    }
    if (TheTrayCleaner == nullptr) {
        QCoreApplication::quit();
        return;
    }
    // A setting.ini that could not be read is left as it is: the record holds defaults.
    if (TheTrayCleaner->SettingsWereRead())
        ListEditorWindow::WriteSettingsFile(*TheTrayCleaner->SettingData());
    TheTrayCleaner->close();
}

void DestroyForms() {
    Release(TheVersionDialog);
    Release(TheOptionsDialog);
    Release(TheSpecialFolderDialog);
    Release(TheFolderPickerDialog);
    Release(TheScheduleDialog);
    Release(TheListEditor);
    Release(TheTrayCleaner);
}

} // namespace swh
