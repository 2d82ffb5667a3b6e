// SPDX-License-Identifier: MIT
// The commands on the list as a whole: new, open, save under a name, overwrite, exit; run now,
// pause and resume (the resident form's own operations); options, help, homepage and version; the
// question about unsaved changes; and the hand-over of a saved or opened list to the resident
// form.
#include "gui/editor/ListEditorWindow.h"

#include "desktop/CleaningSetup.h"
#include "desktop/DataFolder.h"
#include "desktop/Trash.h"
#include "gui/dialogs/Homepage.h"
#include "gui/dialogs/LogWindow.h"
#include "gui/dialogs/OptionsDialog.h"
#include "gui/dialogs/PreviewDialog.h"
#include "gui/dialogs/VersionDialog.h"
#include "gui/editor/HelpPage.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ItemRulesPanel.h"
#include "gui/editor/ListChangeTracker.h"
#include "gui/editor/ListRowCheck.h"
#include "gui/qt/DesktopOpen.h"
#include "gui/qt/ErrorDisplay.h"
#include "gui/qt/FileDialog.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/QtText.h"
#include "gui/tray/TrayCleaner.h"
#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/HostPath.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString ListFilter =
    QCoreApplication::translate("ListEditorWindow", "削除リストファイル(*.lst)");

void ShowError(const QString& text) {
    swh::ShowMessageBox(text, QCoreApplication::translate("ListEditorWindow", "エラー"),
                        swh::MessageButtons::Ok);
}

// The list file the user chose in a file dialog, as the CP932 path the settings store; nothing
// (the user told) when the path has characters that the settings file cannot hold.
std::optional<std::string> ChooseListFile(swh::FileDialogKind kind, QWidget* parent) {
    const std::optional<QString> chosen =
        swh::ShowFileDialog(kind, QString::fromStdString(swh::DataFolder()), ListFilter, parent);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    if (!swh::HasCp932Form(chosen->toStdString())) {
        ShowError(QCoreApplication::translate(
            "ListEditorWindow",
            "ファイルのパスに、設定ファイルに保存できない文字が含まれています。"));
        return std::nullopt;
    }
    return swh::Cp932FromHostName(chosen->toStdString());
}

bool EndsWithListSuffix(const std::string& path) {
    static const std::string suffix = ".lst";
    return path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

bool ListEditorWindow::ConfirmUnsavedChanges() {
    CommitGridEdit();
    if (!ListChanges->IsModified())
        return true;
    switch (
        swh::ShowMessageBox(tr("アイテムリストの変更が保存されていません。\n変更を保存しますか？"),
                            tr("確認"), swh::MessageButtons::YesNoCancel)) {
    case swh::MessageResult::Yes:
        return OverwriteList();
    case swh::MessageResult::No:
        return true;
    default:
        return false;
    }
}

void ListEditorWindow::NewList() {
    if (!ConfirmUnsavedChanges())
        return;
    ClearItemEditor();
    StatusBarPanel1->clear();
    EmptyGrid();
    ListUnnamed_ = true;
    ListChanges->MarkSaved();
}

void ListEditorWindow::OpenList() {
    if (!ConfirmUnsavedChanges())
        return;
    const std::optional<std::string> path = ChooseListFile(swh::FileDialogKind::Open, this);
    if (!path)
        return;
    if (!LoadListToGrid(*path))
        return; // too large: the grid and the current list stay as they were
    ListUnnamed_ = false;
    ListChanges->MarkSaved();
    StatusBarPanel1->setText(swh::QStringFromCp932(*path));
    SettingData_->DefaultList = *path;
    WriteSettings();
    HandOverList(*path);
}

std::optional<std::vector<swh::ListEntry>> ListEditorWindow::ItemsToSave() {
    std::vector<swh::ListEntry> entries;
    for (int row = 0; row < ItemRowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < swh::ItemGridModel::FieldCount; ++column)
            fields << CellText(row, column);
        if (const std::optional<swh::Refusal> refusal = swh::RowRefusal(fields, row + 1)) {
            ShowRefusal(*refusal, row);
            return std::nullopt;
        }
        entries.push_back({swh::ListItemFromRow(fields), StringGridItemList->Rows().Rules(row)});
    }
    // The rules file names each item's section by its name: two items of one name can only
    // share their rules.
    if (const std::optional<std::string> clash = swh::RulesClash(entries)) {
        ShowError(tr("「%1」という名前のアイテムが複数あり、ルールが違います。\n"
                     "ルールは名前ごとに保存されるため、名前を変えるかルールをそろえてください。")
                      .arg(swh::QStringFromCp932(*clash)));
        return std::nullopt;
    }
    return entries;
}

bool ListEditorWindow::SaveListTo(const std::string& path,
                                  const std::vector<swh::ListEntry>& entries) {
    const swh::ListSaveResult saved = swh::SaveList(swh::HostPathFromCp932(path), entries);
    if (!saved) {
        // The rules are written first: when they fail, the list on disk is still the old one.
        ShowError(tr("削除リストを保存できませんでした（") +
                  swh::QStringFromCp932(swh::ErrorReasonText(saved.Saved.Error())) + tr("）。\n") +
                  swh::QStringFromHostName(saved.FailedPath));
        return false;
    }
    ListUnnamed_ = false;
    ListChanges->MarkSaved();
    HandOverList(path);
    SettingData_->DefaultList = path;
    WriteSettings();
    StatusBarPanel1->setText(swh::QStringFromCp932(path));
    return true;
}

bool ListEditorWindow::SaveListAs() {
    CommitGridEdit();
    // Refused rows are told before a file is chosen: nothing is written until every row can be.
    const std::optional<std::vector<swh::ListEntry>> items = ItemsToSave();
    if (!items)
        return false;
    std::optional<std::string> path = ChooseListFile(swh::FileDialogKind::Save, this);
    if (!path)
        return false;
    if (!EndsWithListSuffix(*path))
        *path += ".lst";
    // Asked here rather than in the dialog, so that the question is about the name that will be
    // written, also when ".lst" was appended to the chosen one.
    if (swh::PathExists(swh::HostPathFromCp932(*path))) {
        const swh::MessageResult answer = swh::ShowMessageBox(
            swh::QStringFromCp932(*path) + tr(" は既に存在します。\n上書きしますか？"), tr("確認"),
            swh::MessageButtons::YesNo);
        if (answer != swh::MessageResult::Yes)
            return false;
    }
    return SaveListTo(*path, *items);
}

bool ListEditorWindow::OverwriteList() {
    CommitGridEdit();
    const std::string current = SettingData_->DefaultList;
    if (ListUnnamed_ || current.empty() || !swh::PathExists(swh::HostPathFromCp932(current)))
        return SaveListAs();
    const std::optional<std::vector<swh::ListEntry>> items = ItemsToSave();
    if (!items)
        return false;
    return SaveListTo(current, *items);
}

void ListEditorWindow::HandOverList(const std::string& path) {
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->HandOverList(path);
}

bool ListEditorWindow::ExitConfirmed() {
    return swh::ShowMessageBox(tr("現在実行中の全ての削除処理を中止し、アプリケーショ"
                                  "ンを終了します。\nよろしいですか？"),
                               tr("確認"), swh::MessageButtons::YesNo) != swh::MessageResult::No;
}

void ListEditorWindow::MenuFileExitClick() {
    if (ExitConfirmed() && ConfirmUnsavedChanges())
        close();
}

void ListEditorWindow::MenuToolRunNowClick() {
    // Run-now cleans the saved list; the commit keeps typed text from being lost all the same.
    CommitGridEdit();
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->CleanAllNow();
}

void ListEditorWindow::GridRunNowClick() {
    CommitGridEdit();
    const int row = StringGridItemList->currentIndex().row();
    if (row < 0 || row >= ItemRowCount() || CellText(row, 0).isEmpty()) {
        ShowError(tr("削除を実行するアイテムを選択してください。"));
        return;
    }
    // As the tray's run-now, the saved list's item: the row's unsaved changes do not run.
    if (TheTrayCleaner != nullptr &&
        !TheTrayCleaner->CleanNamedItemNow(swh::Cp932FromTypedText(CellText(row, 0))))
        ShowError(tr("アイテム「%1」は保存された削除リストにありません。\n"
                     "削除リストを保存してから実行してください。")
                      .arg(CellText(row, 0)));
}

std::optional<swh::Item> ListEditorWindow::ItemToPreview() {
    // The row as a save would store it, read as the cleaner reads it.
    const auto rowItem = [this](int row) {
        QStringList fields;
        for (int column = 0; column < swh::ItemGridModel::FieldCount; ++column)
            fields << CellText(row, column);
        return swh::ReadItem(
            swh::ListEntry{swh::ListItemFromRow(fields), StringGridItemList->Rows().Rules(row)});
    };
    const int current = StringGridItemList->currentIndex().row();
    if (current >= 0 && current < ItemRowCount() && !CellText(current, 1).isEmpty())
        return rowItem(current);
    for (int row = 0; row < ItemRowCount(); ++row)
        if (CellText(row, 0) == EditItemName->text() && !CellText(row, 1).isEmpty())
            return rowItem(row);
    if (!EditFolderPath->text().isEmpty()) {
        // Not registered yet: the rules the editor shows are the ones it would get.
        swh::Item typed = swh::ItemToWalk(swh::Cp932FromQString(EditItemName->text()),
                                          swh::Cp932FromQString(EditFolderPath->text()), "");
        typed.Rules = RulesPanel->Rules();
        return typed;
    }
    return std::nullopt;
}

void ListEditorWindow::MenuToolPreviewClick() {
    const std::optional<swh::Item> item = ItemToPreview();
    if (!item) {
        ShowError(tr("プレビューするアイテムを選択してください。"));
        return;
    }
    PreviewDialog preview(this);
    preview.Preview(*item, swh::CleaningSettingsFor(*SettingData_));
}

void ListEditorWindow::MenuToolLogClick() {
    LogWindow logs(this);
    logs.ShowLogs(swh::DataFolder(), std::nullopt);
}

void ListEditorWindow::GridLogClick() {
    CommitGridEdit();
    const int row = StringGridItemList->currentIndex().row();
    if (row < 0 || row >= ItemRowCount() || CellText(row, 0).isEmpty()) {
        ShowError(tr("ログを表示するアイテムを選択してください。"));
        return;
    }
    LogWindow logs(this);
    logs.ShowLogs(swh::DataFolder(), swh::Cp932FromTypedText(CellText(row, 0)));
}

std::string ListEditorWindow::CurrentItemName() const {
    const int row = StringGridItemList->currentIndex().row();
    if (row < 0 || row >= ItemRowCount())
        return {};
    return swh::Cp932FromTypedText(CellText(row, 0));
}

void ListEditorWindow::MenuToolUndoClick() {
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->TakeBackLastRuns({});
}

void ListEditorWindow::GridUndoClick() {
    const std::string item = CurrentItemName();
    if (item.empty()) {
        ShowError(tr("元に戻すアイテムを選択してください。"));
        return;
    }
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->TakeBackLastRuns({item});
}

void ListEditorWindow::ToolButtonStopClick() {
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->PauseCleaning();
}

void ListEditorWindow::ToolButtonStartClick() {
    if (TheTrayCleaner != nullptr)
        TheTrayCleaner->ResumeCleaning();
}

void ListEditorWindow::MenuOptionEnvClick() {
    if (TheOptionsDialog == nullptr)
        return;
    TheOptionsDialog->SettingData = SettingData_.get();
    swh::ShowModal(*TheOptionsDialog);
    // Whichever button closed the dialog: after Cancel the record is unchanged, but the file is
    // written and the start-at-login entry applied again all the same.
    const std::optional<QString> startupFailure = TheOptionsDialog->ApplyOptions();
    if (startupFailure)
        ShowError(*startupFailure);
    StartupSaved_ = !startupFailure;
    if (WriteSettings(Written::ChosenOptions)) {
        ReadSettings();
        // The engine works with the new values from its next action on.
        if (TheTrayCleaner != nullptr)
            TheTrayCleaner->ReadSettings();
    } else if (TheTrayCleaner != nullptr) {
        // The file still holds the old options: reading it back would quietly undo the user's
        // choice (a trash switched on would delete for good). The choice holds for this run.
        TheTrayCleaner->UseSettings(*SettingData_);
    }
    ReportSettingsSaved();
}

void ListEditorWindow::MenuHelpHelpClick() {
    const std::optional<std::string> page = swh::HelpPagePath();
    if (!page) {
        ShowError(tr("ヘルプが見つかりません。\n") +
                  swh::QStringFromHostName(swh::HelpPageCandidates().front()));
        return;
    }
    swh::OpenWithDesktop(*page);
}

void ListEditorWindow::MenuHelpHomepageClick() {
    swh::OpenWithDesktop(swh::HomepageUrl);
}

void ListEditorWindow::MenuHelpVersionClick() {
    if (TheVersionDialog != nullptr)
        swh::ShowModal(*TheVersionDialog);
}
