// SPDX-License-Identifier: MIT
// The item editor: clearing, registration into the grid with its checks, and the grid's click that
// loads an item into the editor or removes it.
#include "gui/editor/ListEditorWindow.h"

#include "core/cleaning/Item.h"
#include "core/list/ScheduleText.h"
#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/dialogs/ScheduleDialog.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ItemGridModel.h"
#include "gui/editor/ItemRulesPanel.h"
#include "gui/editor/ListRowCheck.h"
#include "gui/qt/MessageBox.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/QtText.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/FolderStatus.h"
#include "system/HostPath.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString NewItemName = QCoreApplication::translate("ListEditorWindow", "新規アイテム");
// The stored kind texts, as the grid holds them.
QString IntervalKind() {
    return swh::QStringFromCp932(swh::IntervalKindText());
}
QString DateKind() {
    return swh::QStringFromCp932(swh::DateKindText());
}

void ShowError(const QString& text) {
    swh::ShowMessageBox(text, QCoreApplication::translate("ListEditorWindow", "エラー"),
                        swh::MessageButtons::Ok);
}

// Why a name or folder typed into the editor cannot be stored in a list file unchanged, if so:
// a comma would split the line there, and a character without a Shift-JIS form would be lost.
// The name is typed text, stored in the characters that CP932 reads back; a folder is a path and
// is stored exactly or not at all.
QString StorageFault(const QString& text, const QString& what, bool typedText) {
    if (text.contains(QLatin1Char(',')))
        return what +
               QCoreApplication::translate("ListEditorWindow", "にカンマ（,）は使用できません。");
    return swh::UnstorableCharacter(text, typedText, what).value_or(QString());
}

} // namespace

void ListEditorWindow::ShowRefusal(const swh::Refusal& refusal, int row) {
    if (refusal.Suggested.isEmpty()) {
        ShowError(refusal.Text);
        return;
    }
    // The pattern the user meant, put into the row's exclusions with one button.
    const swh::MessageResult answer =
        swh::ShowMessageBox(refusal.Text, tr("エラー"), swh::MessageButtons::ActionOrOk,
                            tr("「%1」にする(&R)").arg(refusal.Suggested));
    if (answer == swh::MessageResult::Yes)
        SetCellText(row, 4, refusal.CorrectedExclusions);
}

void ListEditorWindow::RadioButtonTimeIntervalClick() {
    ComboBoxTimeInterval->setEnabled(true);
    ButtonCallDateDialog->setEnabled(false);
}

void ListEditorWindow::RadioButtonDateClick() {
    ComboBoxTimeInterval->setEnabled(false);
    ButtonCallDateDialog->setEnabled(true);
}

void ListEditorWindow::ButtonCallDateDialogClick() {
    if (TheScheduleDialog == nullptr)
        return;
    TheScheduleDialog->ItemEditorDate = EditDate;
    // A dialog that was never shown (the program is ending) was not closed with OK this time,
    // whatever its last closing was.
    const int result = swh::ShowModal(*TheScheduleDialog);
    if (result == QDialog::Accepted && TheScheduleDialog->OkPressed)
        EditDate->setText(TheScheduleDialog->BuildDeleteTimeText());
}

void ListEditorWindow::ButtonCallSelDirDialogClick() {
    if (TheFolderPickerDialog == nullptr)
        return;
    TheFolderPickerDialog->MainFolderPath = EditFolderPath;
    swh::ShowModal(*TheFolderPickerDialog);
    // Whichever way it closed: Cancel has put this box's own text back into the dialog's.
    EditFolderPath->setText(TheFolderPickerDialog->GetDirPath());
}

void ListEditorWindow::ShowReminder() {
    StatusBarPanel1->setText(tr("アイテムリストを保存して変更を反映してください。"));
}

void ListEditorWindow::ClearItemEditor() {
    EditItemName->setText(NewItemName);
    // Clearing an empty text changes nothing, and the view is refreshed all the same.
    EditFolderPath->clear();
    ShowFolderContents(QString());
    RadioButtonTimeInterval->setChecked(true);
    ComboBoxTimeInterval->setEnabled(true);
    ComboBoxTimeInterval->setCurrentIndex(0);
    RadioButtonDate->setChecked(false);
    EditDate->clear();
    EditDate->setEnabled(false);
    ButtonCallDateDialog->setEnabled(false);
    if (TheScheduleDialog != nullptr)
        TheScheduleDialog->ResetFields();
    RulesPanel->Clear();
}

void ListEditorWindow::RegisterItem() {
    // Exclusions typed into the target row count as typed, even while their editor is open.
    CommitGridEdit();
    QString kind;
    QString deleteTime;
    if (RadioButtonTimeInterval->isChecked()) {
        kind = IntervalKind();
        if (ComboBoxTimeInterval->currentIndex() <= 0) {
            ShowError(tr("削除間隔が指定されていません。"));
            return;
        }
        deleteTime = ComboBoxTimeInterval->currentData().toString();
    }
    if (RadioButtonDate->isChecked()) {
        kind = DateKind();
        if (EditDate->text().isEmpty()) {
            ShowError(tr("削除日時が指定されていません。"));
            return;
        }
        deleteTime = EditDate->text();
        // A one-time moment already past is dropped at the next load and never runs.
        const swh::Item dated = swh::ReadItem(swh::ListItem{
            {}, {}, swh::Cp932FromQString(kind), swh::Cp932FromQString(deleteTime), {}});
        if (dated.RunsOnce() && dated.Due && *dated.Due < swh::Now() &&
            swh::ShowMessageBox(
                tr("削除日時が過ぎています。\nこのアイテムは実行されず、次に削除リストを"
                   "読み込むときにリストから外されます。\n登録しますか？"),
                tr("確認"), swh::MessageButtons::YesNo) != swh::MessageResult::Yes)
            return;
    }
    const QString typedName = EditItemName->text();
    const QString name = typedName.isEmpty() ? NewItemName : typedName;
    if (const QString fault = StorageFault(name, tr("アイテム名称"), true); !fault.isEmpty()) {
        ShowError(fault);
        return;
    }
    if (const std::optional<QString> refusal = swh::ItemNameRefusal(name)) {
        ShowError(*refusal);
        return;
    }
    const QString folder = EditFolderPath->text();
    if (folder.isEmpty()) {
        ShowError(tr("フォルダのパスが入力されていません。"));
        return;
    }
    if (const QString fault = StorageFault(folder, tr("対象フォルダのパス"), false);
        !fault.isEmpty()) {
        ShowError(fault);
        return;
    }
    const std::string hostFolder = swh::HostPathFromCp932(swh::Cp932FromQString(folder));
    if (!swh::IsExistingFolder(hostFolder)) {
        ShowError(tr("指定されたフォルダは存在しません。"));
        return;
    }
    if (const std::optional<QString> refusal = swh::TargetFolderRefusal(folder)) {
        ShowError(*refusal);
        return;
    }

    // Only item rows are searched: a name typed into the trailing row must not turn that row
    // into an item with no trailing row after it, which would never be saved. Names are the same
    // when they are stored the same ("〜" typed, "～" read from a list file).
    int target = -1;
    const QString storedName = swh::WithCp932ReadForms(typedName);
    for (int row = 0; row < ItemRowCount() && !typedName.isEmpty(); ++row) {
        if (swh::WithCp932ReadForms(CellText(row, 0)) == storedName) {
            target = row;
            break;
        }
    }
    // The item takes the exclusions of its row: patterns that keep every file are refused here,
    // before they reach a save.
    const int exclusionsRow = target >= 0 ? target : ItemRowCount();
    if (const std::optional<swh::Refusal> refusal =
            swh::ExclusionsRefusal(CellText(exclusionsRow, 4))) {
        ShowRefusal(*refusal, exclusionsRow);
        return;
    }
    if (target >= 0) {
        const swh::MessageResult answer = swh::ShowMessageBox(
            tr("元のアイテムに上書きしますか？"), tr("確認"), swh::MessageButtons::YesNo);
        if (answer == swh::MessageResult::No)
            return;
    } else {
        target = ItemRowCount();
        StringGridItemList->Rows().AppendRow();
    }
    // Column 4, the exclusions, is only ever typed into the grid: it stays as it is. The row
    // shows its "[X]" as every item row does.
    SetCellText(target, 0, name);
    SetCellText(target, 1, folder);
    SetCellText(target, 2, kind);
    SetCellText(target, 3, deleteTime);
    StringGridItemList->Rows().SetRules(target, RulesPanel->Rules());
    ClearItemEditor();
    ShowReminder();
}

void ListEditorWindow::StringGridItemListClick() {
    const QItemSelection ranges = StringGridItemList->selectionModel()->selection();
    if (ranges.isEmpty())
        return;
    const int top = ranges.constFirst().top();
    const int right = ranges.constFirst().right();
    const QString name = CellText(top, 0);
    if (name.isEmpty())
        return;

    ClearItemEditor();
    EditItemName->setText(name);
    EditFolderPath->setText(CellText(top, 1));
    const QString kind = CellText(top, 2);
    if (kind == IntervalKind()) {
        RadioButtonTimeInterval->setChecked(true);
        // No entry at all when the text names none: registering then asks for an interval.
        ComboBoxTimeInterval->setCurrentIndex(ComboBoxTimeInterval->findData(CellText(top, 3)));
    } else if (kind == DateKind()) {
        RadioButtonDate->setChecked(true);
        EditDate->setText(CellText(top, 3));
    }
    RulesPanel->SetRules(StringGridItemList->Rows().Rules(top));

    const bool removeColumn = right == swh::ItemGridModel::RemoveColumn;
    const bool trailingRow = top == ItemRowCount();
    if (!removeColumn || trailingRow)
        return;
    const swh::MessageResult answer =
        swh::ShowMessageBox(QStringLiteral("\"") + name + tr("\"を解除します。\nよろしいですか？"),
                            tr("確認！"), swh::MessageButtons::YesNo);
    if (answer != swh::MessageResult::Yes)
        return;
    StringGridItemList->Rows().RemoveItem(top);
    ClearItemEditor();
    ShowReminder();
}
