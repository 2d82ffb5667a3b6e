// SPDX-License-Identifier: MIT
// The tray menu and its commands: show the list editor, run now, pause and resume, take back the
// last run, the two log folders, and exit.
#include "gui/tray/TrayCleaner.h"

#include "desktop/DataFolder.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/MessageBox.h"
#include "gui/tray/ProgramIcons.h"
#include "gui/tray/RunUndo.h"
#include "gui/tray/TrayIcon.h"
#include "system/Cp932.h"
#include "system/FileOps.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

void TrayCleaner::CreatePopupMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto add = [this](const char* name, const QString& caption,
                            void (TrayCleaner::*handler)()) {
        QAction* action = PopupMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    const auto separator = [this](const char* name) {
        PopupMenu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    add("ShowMainWindow", tr("メインウィンドウを表示する(&W)"), &TrayCleaner::ShowMainWindowClick);
    separator("sep1");
    add("CleanNow", tr("今すぐ削除実行(&R)"), &TrayCleaner::CleanNowClick);
    add("Stop", tr("処理を一時停止(&S)"), &TrayCleaner::StopClick);
    add("Start", tr("処理を再開(&B)"), &TrayCleaner::StartClick);
    add("UndoLastRun", tr("前回の削除を元に戻す(&U)"), &TrayCleaner::UndoLastRunClick);
    separator("sep2");
    add("OpenDeleteLog", tr("削除ログを開く"), &TrayCleaner::OpenDeleteLogClick);
    add("OpenErrorLog", tr("エラーログを開く"), &TrayCleaner::OpenErrorLogClick);
    separator("sep3");
    add("Exit", tr("終了(&X)"), &TrayCleaner::ExitClick);
    // Whether there is a run to take back is asked each time the menu opens: a run from the
    // command line may have added one meanwhile.
    PopupMenu->setToolTipsVisible(true);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] {
        if (auto* undo = PopupMenu->findChild<QAction*>(QStringLiteral("UndoLastRun")))
            swh::ApplyUndoState(*undo, swh::UndoStateFor());
    });
}

void TrayCleaner::TrayIconNotify(const QPoint& cursor) {
    // A waiting tick runs first, then the menu opens; it closes when the user clicks elsewhere.
    QCoreApplication::processEvents();
    PopupMenu->popup(cursor);
    PopupMenu->activateWindow();
}

void TrayCleaner::PauseCleaning() {
    QApplication::setWindowIcon(StopIcon());
    Tray->SetIcon(StopIcon());
    TimerForCleaner->stop();
    Paused_ = true;
    UpdateTip();
    AnnounceNextRuns();
}

void TrayCleaner::ResumeCleaning() {
    QApplication::setWindowIcon(RunIcon());
    Tray->SetIcon(RunIcon());
    TimerForCleaner->start();
    Paused_ = false;
    UpdateTip();
    AnnounceNextRuns();
}

void TrayCleaner::ShowMainWindowClick() {
    emit ShowMainWindowRequested();
}
void TrayCleaner::CleanNowClick() {
    CleanAllNow();
}
void TrayCleaner::UndoLastRunClick() {
    TakeBackLastRuns({});
}
void TrayCleaner::StopClick() {
    PauseCleaning();
}
void TrayCleaner::StartClick() {
    ResumeCleaning();
}

namespace {

// A log folder appears with the first cleaning; before it there is nothing to open, and the
// desktop would answer with an error of its own.
void OpenLogFolder(const char* name) {
    const std::string folder = swh::DataFolder() + name;
    if (swh::FolderExists(folder))
        swh::OpenWithDesktop(folder);
}

} // namespace

void TrayCleaner::OpenDeleteLogClick() {
    OpenLogFolder("ClearLog");
}
void TrayCleaner::OpenErrorLogClick() {
    OpenLogFolder("ErrorLog");
}

void TrayCleaner::ExitClick() {
    const swh::MessageResult answer = swh::ShowMessageBox(
        QStringLiteral(
            "現在実行中の全ての削除処理を中止し、アプリケーションを終了します。\nよろしいですか？"),
        tr("確認"), swh::MessageButtons::YesNo);
    if (answer == swh::MessageResult::No)
        return;
    if (ExitAllowed && !ExitAllowed())
        return;
    emit CloseMainWindowRequested();
    close();
}
