// SPDX-License-Identifier: MIT
// The folder contents view below the item editor: its rebuilding from the folder text, stepping
// into a sub-folder, and the two buttons that go up and back down.
#include "gui/editor/FolderContentsModel.h"
#include "gui/editor/FolderContentsReader.h"
#include "gui/editor/FolderHistory.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/qt/QtText.h"
#include "system/Cp932.h"

#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace {

// The folder text as CP932, when it converts exactly; a text that does not could only be moved
// along as another path, so the buttons leave it alone.
std::optional<std::string> ExactCp932(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!swh::HasCp932Form(view))
        return std::nullopt;
    return swh::Cp932FromUtf8(view);
}

} // namespace

void ListEditorWindow::ShowFolderContents(const QString& folderText) {
    FolderReader->Request(folderText);
}

void ListEditorWindow::FolderContentsRead(std::vector<swh::FolderContentsEntry> entries) {
    FolderContents->SetEntries(std::move(entries));
    // The room of the widest entry, as the view's own items would take it.
    QStyleOptionViewItem option;
    option.initFrom(ListViewCurrentFileList);
    option.font = ListViewCurrentFileList->font();
    option.decorationSize = ListViewCurrentFileList->iconSize();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    QSize widest;
    for (const int row : FolderContents->WidestRows(32))
        widest = widest.expandedTo(
            ListViewCurrentFileList->itemDelegate()->sizeHint(option, FolderContents->index(row)));
    FolderContents->SetItemSize(widest);
}

void ListEditorWindow::WaitForFolderContents() {
    if (FolderViewDelay->isActive()) {
        FolderViewDelay->stop();
        ShowFolderContents(EditFolderPath->text());
    }
    FolderReader->WaitUntilIdle();
}

void ListEditorWindow::CleaningEnded() {
    // A hidden window lists its folder again when it is shown.
    if (isVisible())
        ShowFolderContents(EditFolderPath->text());
}

void ListEditorWindow::EditFolderPathChange() {
    // A text set at once (a dialog, the history buttons, a step into a folder) is listed at
    // once. A key typed is told of twice, as an edit and as a change, in an order that is the
    // line edit's own: the change of a text just typed leaves the wait alone.
    if (!TypedFolderText.isNull() && EditFolderPath->text() == TypedFolderText) {
        TypedFolderText = QString();
        return;
    }
    FolderViewDelay->start(0);
}

void ListEditorWindow::EditFolderPathEdited() {
    // Typing a path would read a folder at every key, "/" and "/h" and "/ho" on the way to the
    // one meant: the view is read when the typing pauses.
    TypedFolderText = EditFolderPath->text();
    FolderViewDelay->start(250);
}

void ListEditorWindow::ListViewCurrentFileListDblClick() {
    const QModelIndexList selected = ListViewCurrentFileList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    EnterFolderEntry(FolderContents->Entry(selected.constFirst().row()));
}

void ListEditorWindow::EnterFolderEntry(const swh::FolderContentsEntry& entry) {
    if (!entry.IsFolder || !entry.Exact)
        return;
    const std::optional<std::string> folder = ExactCp932(EditFolderPath->text());
    if (!folder)
        return;
    EditFolderPath->setText(
        swh::QStringFromCp932(swh::JoinFolderPath(*folder, swh::Cp932FromQString(entry.Name))));
}

void ListEditorWindow::BitBtnDirReverseClick() {
    if (const std::optional<std::string> folder = ExactCp932(EditFolderPath->text()))
        EditFolderPath->setText(swh::QStringFromCp932(
            swh::MoveInFolderHistory(FolderHistory, *folder, swh::HistoryDirection::Reverse)));
}

void ListEditorWindow::BitBtnDirForwardClick() {
    if (const std::optional<std::string> folder = ExactCp932(EditFolderPath->text()))
        EditFolderPath->setText(swh::QStringFromCp932(
            swh::MoveInFolderHistory(FolderHistory, *folder, swh::HistoryDirection::Forward)));
}
