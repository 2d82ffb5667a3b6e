// SPDX-License-Identifier: MIT
// Creation, showing and closing of the list editor window, and the loading of a list into its grid.
#include "gui/editor/ListEditorWindow.h"

#include "core/cleaning/EngineTexts.h"
#include "core/cleaning/RunSummary.h"
#include "core/list/SettingsFile.h"
#include "desktop/DataFolder.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ItemGridModel.h"
#include "gui/editor/ListChangeTracker.h"
#include "gui/qt/FormFont.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/QtText.h"
#include "gui/qt/TerminationSignals.h"
#include "gui/tray/TrayCleaner.h"
#include "gui/tray/TrayIcon.h"
#include "system/ErrorText.h"
#include "system/HostPath.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

ListEditorWindow* TheListEditor = nullptr;

ListEditorWindow::ListEditorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Sorrelwickhaven"));
    setFont(swh::FormFont());
    resize(841, 518);
    move(204, 187);
    NotificationAreaReachable = [] { return swh::TrayIcon::IsReachable(); };

    CreateControls();
    CreateMenus();
    CreateToolBar();
    ListChanges = new swh::ListChangeTracker(&StringGridItemList->Rows(), this);
    connect(ListChanges, &swh::ListChangeTracker::ModifiedChanged, this,
            &ListEditorWindow::ShowListModified);
    ClearItemEditor();
    FormCreate();
}

ListEditorWindow::~ListEditorWindow() = default;

void ListEditorWindow::FormCreate() {
    SettingData_ = std::make_unique<ClassSettingData>();
    // The first start creates setting.ini from the defaults, before the resident form reads it.
    if (!swh::PathExists(swh::SettingsFilePath()))
        WriteSettings();
    ReadSettings();
    LoadListToGrid(SettingData_->DefaultList);
    ListChanges->MarkSaved();
}

void ListEditorWindow::FormShow() {
    ShowFolderContents(EditFolderPath->text());
    const QString captions[] = {
        tr("アイテム名"), tr("対象フォルダ"), tr("時間指定"), tr("削除時間"),
        tr("例外設定"),   tr("[解除]"),       tr("ルール"),
    };
    for (int column = 0; column < swh::ItemGridModel::ColumnCount; ++column)
        StringGridItemList->Rows().setHeaderData(column, Qt::Horizontal, captions[column]);
}

void ListEditorWindow::showEvent(QShowEvent* event) {
    FormShow();
    QMainWindow::showEvent(event);
}

bool ListEditorWindow::WriteSettings(Written what) {
    // The resident form says why the file could not be read; it is not written over with defaults.
    if (SettingsUnread_ && what != Written::ChosenOptions)
        return false;
    SettingsSaved_ = WriteSettingsFile(*SettingData_);
    if (SettingsSaved_)
        SettingsUnread_ = false;
    ReportSettingsSaved();
    return SettingsSaved_;
}

bool ListEditorWindow::WriteSettingsFile(const ClassSettingData& data) {
    const std::string path = swh::SettingsFilePath();
    const swh::SaveResult saved = swh::WriteSettings(path, data);
    if (!saved)
        swh::ShowMessageBox(tr("設定ファイルを保存できませんでした（") +
                                swh::QStringFromCp932(swh::ErrorReasonText(saved.Error())) +
                                tr("）。\n") + swh::QStringFromHostName(path) +
                                tr("\n選んだ設定はこのまま使われますが、保存できるまでファイルには"
                                   "残りません。"),
                            tr("エラー"), swh::MessageButtons::Ok);
    return static_cast<bool>(saved);
}

void ListEditorWindow::ReportSettingsSaved() {
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->SetSettingsUnsaved(!SettingsSaved_ || !StartupSaved_);
}

void ListEditorWindow::ShowLastRun(const QString& text) {
    StatusBarPanel3->setText(text);
    ShowRowTips();
}

void ListEditorWindow::ShowRowTips() {
    std::map<QString, QString> byName;
    if (TheTrayCleaner == nullptr)
        return;
    // The next run first, also before an item's first run: when it will run is what is asked.
    for (const auto& [name, next] : TheTrayCleaner->NextRuns())
        byName[swh::QStringFromCp932(name)] =
            tr("次回: ") + swh::QStringFromCp932(swh::FormatDateTime("yyyy/mm/dd hh:mm", next));
    for (const auto& [name, run] : TheTrayCleaner->LastRuns()) {
        QString& tip = byName[swh::QStringFromCp932(name)];
        if (!tip.isEmpty())
            tip += QLatin1Char('\n');
        tip += tr("前回: ") + swh::QStringFromCp932(swh::ItemRunLine(run)) +
               (run.Target == swh::TargetState::Cleaned
                    ? tr("（残したファイル %1件）").arg(run.FilesKept)
                    : QString());
    }
    StringGridItemList->Rows().SetRowTips(std::move(byName));
}

void ListEditorWindow::ShowScheduleStatus(const QString& text) {
    StatusBarPanel2->setText(text);
}

void ListEditorWindow::ReadSettings() {
    SettingsUnread_ = !swh::ReadSettings(swh::SettingsFilePath(), *SettingData_);
    StatusBarPanel1->setText(swh::QStringFromCp932(SettingData_->DefaultList));
}

QString ListEditorWindow::CellText(int row, int column) const {
    return StringGridItemList->Rows().Text(row, column);
}

void ListEditorWindow::SetCellText(int row, int column, const QString& text) {
    StringGridItemList->Rows().SetText(row, column, text);
}

int ListEditorWindow::ItemRowCount() const {
    return StringGridItemList->Rows().ItemCount();
}

void ListEditorWindow::CommitGridEdit() {
    StringGridItemList->CommitOpenEditor();
}

void ListEditorWindow::ShowListModified(bool modified) {
    // As desktop editors mark a document with unsaved changes.
    setWindowTitle(modified ? QStringLiteral("*Sorrelwickhaven")
                            : QStringLiteral("Sorrelwickhaven"));
}

bool ListEditorWindow::LoadListToGrid(const std::string& path) {
    swh::LoadedList list = swh::LoadList(swh::HostPathFromCp932(path));
    if (list.TooLarge) {
        swh::ShowMessageBox(tr("削除リストが大きすぎるため読み込めません。\n%1\n"
                               "削除リストは%2MB、%3アイテムまでです。")
                                .arg(swh::QStringFromCp932(path),
                                     QString::number(swh::MaxListFileBytes >> 20),
                                     QString::number(swh::MaxListItems)),
                            tr("エラー"), swh::MessageButtons::Ok);
        return false;
    }
    // The program is ending: the rows would never be seen.
    if (swh::TerminationRequested())
        list.Entries.clear();
    StringGridItemList->Rows().Reset(std::move(list.Entries));
    // The rules that could not be read are said; the items follow the options meanwhile, and a
    // save writes the rules as the grid shows them.
    if (!list.RulesRead)
        swh::ShowMessageBox(
            swh::QStringFromCp932(swh::texts::RulesUnreadable(list.RulesPath, list.RulesRead)) +
                tr("\nアイテムごとのルールは読み込まれていません。"
                   "保存すると、ルールはこの画面の内容で置き換えられます。"),
            tr("エラー"), swh::MessageButtons::Ok);
    else if (!list.RulesProblems.empty())
        swh::ShowMessageBox(
            swh::QStringFromCp932(swh::texts::RulesLinesUnread(list.RulesPath, list.RulesProblems)),
            tr("注意"), swh::MessageButtons::Ok);
    return true;
}

void ListEditorWindow::EmptyGrid() {
    StringGridItemList->Rows().Reset({});
}

bool ListEditorWindow::WMSysCommand(SystemCommand command) {
    if (NotificationAreaReachable()) {
        hide();
        return false;
    }
    return command == SystemCommand::Close && ExitConfirmed() && ConfirmUnsavedChanges();
}

void ListEditorWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    if (!NotificationAreaReachable())
        return;
    // Hidden rather than minimised, so showing it again from the tray brings it back as it was;
    // after the state change has been handled, not inside it.
    QTimer::singleShot(0, this, [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        WMSysCommand(SystemCommand::Minimize);
    });
}

void ListEditorWindow::closeEvent(QCloseEvent* event) {
    // A close from the window manager is the title bar's button or menu; the program's own close
    // (the exit commands, the termination signals) ends the program.
    if (event->spontaneous() && !WMSysCommand(SystemCommand::Close)) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit Closed();
}

void ListEditorWindow::FormClose() {
    WriteSettings();
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->close();
}
