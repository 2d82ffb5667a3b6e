#include "app/CreateForms.h"

#include "gui/dialogs/Callenderdata.h"
#include "gui/dialogs/Optionenv.h"
#include "gui/dialogs/Selectdirectory.h"
#include "gui/dialogs/Selectspdirectory.h"
#include "gui/dialogs/Versioninfo.h"
#include "gui/editor/Main.h"
#include "gui/qt/QtText.h"
#include "gui/tray/Cleaner.h"

#include <QCoreApplication>

namespace swh {

namespace {

template <class Form> void Release(Form*& form) {
    delete form;
    form = nullptr;
}

// The resident form's notices reach the list editor; it may have loaded its list long before
// the window was made.
void JoinMainWindow() {
    QObject::connect(FormCleaner, &TFormCleaner::ScheduleStatusChanged, FormMain,
                     &TFormMain::ShowScheduleStatus);
    QObject::connect(FormCleaner, &TFormCleaner::CleaningEnded, FormMain,
                     &TFormMain::CleaningEnded);
    FormMain->ShowScheduleStatus(QStringFromCp932(FormCleaner->ScheduleStatus()));
}

// The dialogs are opened from the list editor only.
void CreateDialogs() {
    FormCallenderData = new TFormCallenderData;
    FormSelectDirectory = new TFormSelectDirectory;
    FormSelectSPDirectory = new TFormSelectSPDirectory;
    FormOptionEnv = new TFormOptionEnv;
    FormVersionInfo = new TFormVersionInfo;
}

void ShowMainWindow() {
    EnsureMainWindow();
    FormMain->show();
    FormMain->raise();
    FormMain->activateWindow();
}

} // namespace

QWidget* CreateForms(bool showMainWindow) {
    QWidget* first = nullptr;
    // Each creation runs its form's creation handler at once, so this order is also the order of
    // their start-up work: the list editor writes a missing setting.ini before the resident form
    // reads it. (A start in the tray has read ShowMainWindow=0 from a file that exists.)
    if (showMainWindow) {
        FormMain = new TFormMain;
        FormCleaner = new TFormCleaner;
        first = FormMain;
        QObject::connect(FormMain, &TFormMain::Closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        JoinMainWindow();
        CreateDialogs();
    } else {
        FormCleaner = new TFormCleaner;
        first = FormCleaner;
        QObject::connect(FormCleaner, &TFormCleaner::Closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    }
    // The resident form asks for the list editor through signals, so the engine does not depend
    // on the editor.
    QObject::connect(FormCleaner, &TFormCleaner::ShowMainWindowRequested, FormCleaner,
                     &ShowMainWindow);
    QObject::connect(FormCleaner, &TFormCleaner::CloseMainWindowRequested, FormCleaner,
                     &CloseForms);
    // The tray's exit, like the editor's own, first offers to save the list's unsaved changes.
    FormCleaner->ExitAllowed = [] {
        return FormMain == nullptr || FormMain->ConfirmUnsavedChanges();
    };
    return first;
}

QWidget* EnsureMainWindow() {
    if (FormMain == nullptr) {
        FormMain = new TFormMain;
        JoinMainWindow();
        CreateDialogs();
    }
    return FormMain;
}

void CloseForms() {
    if (FormMain != nullptr) {
        FormMain->close();
        return;
    }
    if (FormCleaner == nullptr) {
        QCoreApplication::quit();
        return;
    }
    TFormMain::WriteSettingsFile(*FormCleaner->SettingData());
    FormCleaner->close();
}

void DestroyForms() {
    Release(FormVersionInfo);
    Release(FormOptionEnv);
    Release(FormSelectSPDirectory);
    Release(FormSelectDirectory);
    Release(FormCallenderData);
    Release(FormMain);
    Release(FormCleaner);
}

} // namespace swh
