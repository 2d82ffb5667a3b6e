// SPDX-License-Identifier: MIT
#pragma once
// ListEditorWindow: the list editor window. It owns the master settings record and is the only
// writer of setting.ini. Member functions are spread over one file per concern:
// ListEditorWindow.cpp (creation, showing, closing, the grid's loading), ListEditorLayout.cpp (the
// controls), ListEditorMenus.cpp (menu bar and tool bar), ListEditorItemEditor.cpp (the item
// editor, registration, the grid's click and removal), ListEditorCommands.cpp (the list commands,
// the question about unsaved changes and the hand-over to the resident form),
// ListEditorFolderView.cpp (the folder contents view below the editor and its two buttons).
//
// The grid's header row is the table's header, so table row 0 holds the first item and the last
// table row is the trailing row: with n items the table has n + 1 rows, never fewer than one. The
// rows live in the grid's model (ItemGridModel), which holds them as the list file does.
#include "core/list/ListDocument.h"
#include "core/list/ListFile.h"
#include "core/list/SettingData.h"
#include "gui/editor/ListRowCheck.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolBar;
class QTimer;
class QToolButton;

namespace swh {
struct Item;
class FolderContentsModel;
class FolderContentsReader;
struct FolderContentsEntry;
class ItemGrid;
class ItemRulesPanel;
class ListChangeTracker;
} // namespace swh

class ListEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    using ClassSettingData = swh::ClassSettingData;

    explicit ListEditorWindow(QWidget* parent = nullptr);
    ~ListEditorWindow() override;

    ClassSettingData* SettingData() { return SettingData_.get(); }

    // Writes the record to setting.ini; false when it could not be, which the user is told in
    // a box naming the file and why, and the tray tip keeps saying until a write succeeds. While
    // the file could not be read the record holds defaults, and only the user's own choice of
    // options (`Written::ChosenOptions`) goes over it.
    enum class Written { AsItStands, ChosenOptions };
    bool WriteSettings(Written what = Written::AsItStands);
    // Writes `data` to setting.ini, telling the user when it cannot be written.
    static bool WriteSettingsFile(const ClassSettingData& data);
    // Reads setting.ini into the record and shows the default list in the status bar.
    void ReadSettings();

    // Replaces the item rows with the records of the list file at the CP932 `path`; a file that
    // cannot be read leaves no item row. A list too large to load is refused with a message and
    // the grid stays as it was: false then.
    bool LoadListToGrid(const std::string& path);

    // The title bar's minimise and close. Where the tray icon can be reached they only hide the
    // window; elsewhere hiding would leave nothing to reach the program by, so close asks the exit
    // question (and offers to save the list's changes) and minimise minimises. True when the
    // window is to close for good.
    enum class SystemCommand { Minimize, Close };
    bool WMSysCommand(SystemCommand command);
    // Whether the notification area can be reached; tests replace it.
    std::function<bool()> NotificationAreaReachable;

    // Item editor.
    void ClearItemEditor();
    void RegisterItem();
    void StringGridItemListClick();
    void RadioButtonTimeIntervalClick();
    void RadioButtonDateClick();
    void ButtonCallDateDialogClick();
    void ButtonCallSelDirDialogClick();
    void ButtonClearClick() { ClearItemEditor(); }
    void ButtonRegisterClick() { RegisterItem(); }
    // Tells why a row or an item is refused; where a regular pattern is offered for a wildcard,
    // its button puts the corrected exclusions into the row `row`.
    void ShowRefusal(const swh::Refusal& refusal, int row);

    // Folder contents view.
    // Rebuilds the view for the folder text, read off the GUI thread; an empty or relative text
    // shows nothing.
    void ShowFolderContents(const QString& folderText);
    void FolderContentsRead(std::vector<swh::FolderContentsEntry> entries);
    // Lists the folder text now, without waiting for the typing to pause, and waits for the view
    // to show it (tests, benches).
    void WaitForFolderContents();
    void EditFolderPathChange();
    void EditFolderPathEdited();
    void ListViewCurrentFileListDblClick();
    // Steps into a folder entry; a file entry, or one whose name the text cannot hold exactly,
    // does nothing.
    void EnterFolderEntry(const swh::FolderContentsEntry& entry);
    void BitBtnDirReverseClick();
    void BitBtnDirForwardClick();
    // The names that REV has left, each after a "/", the most recent last (CP932). It lives as
    // long as the window, the program's one list editor; only FWD shortens or clears it.
    std::string FolderHistory;

    // List commands. Each first puts the text of a cell editor still open into the grid.
    void NewList();
    void OpenList();
    // Both true when the list was written (and handed over); false when the user cancelled, a
    // row was refused or the file could not be written (the user told).
    bool SaveListAs();
    bool OverwriteList();
    // The resident form drops its items and loads them again from the list file at `path`; a
    // list with items runs on schedule from then on, unless the user paused processing.
    void HandOverList(const std::string& path);
    // Asked before the grid is given up (exit, a new list, opening a list): when the grid differs
    // from the list as stored, asks whether to save it. True when the command may go on (nothing
    // changed, the list was saved, or the user chose not to save); false when the user cancelled
    // or the save did not happen.
    bool ConfirmUnsavedChanges();
    void MenuFileExitClick();
    void MenuToolRunNowClick();
    // The grid's run-now: the item of the current row alone, as the saved list holds it.
    void GridRunNowClick();
    // Shows what a cleaning of the current item row (else the row the item editor names, else
    // the editor's folder) would do now, from the texts as they stand, saved or not.
    void MenuToolPreviewClick();
    // The logs of every item, and of the current row's item.
    void MenuToolLogClick();
    void GridLogClick();
    void MenuToolUndoClick();
    void GridUndoClick();
    // The current row's item name (CP932), empty when there is none.
    std::string CurrentItemName() const;
    void MenuOptionEnvClick();
    void MenuHelpHelpClick();
    void MenuHelpHomepageClick();
    void MenuHelpVersionClick();
    void ToolButtonStopClick();
    void ToolButtonStartClick();

    // The grid's cell text ("" for a cell never written), and its writing; the remove column
    // shows "[X]" on every item row and is not written.
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    int ItemRowCount() const;
    // Whether the grid's item rows differ from the list as last opened, saved or started anew;
    // the title bar shows "*" before the title while they do.
    swh::ListChangeTracker* ListChanges = nullptr;

    // Menu bar.
    QMenu* MenuFile = nullptr;
    QAction* MenuFileNewList = nullptr;
    QAction* MenuFileOpenList = nullptr;
    QAction* MenuFileListOverwrite = nullptr;
    QAction* MenuFileListSave = nullptr;
    QAction* MenuFileExit = nullptr;
    QMenu* MenuTool = nullptr;
    QAction* MenuToolRunNow = nullptr;
    QAction* MenuGridRunNow = nullptr;
    QAction* MenuToolPreview = nullptr;
    QAction* MenuToolLog = nullptr;
    QAction* MenuGridLog = nullptr;
    QAction* MenuToolUndo = nullptr;
    QAction* MenuGridUndo = nullptr;
    QAction* MenuOptionEnv = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuHelpHelp = nullptr;
    QAction* MenuHelpHomepage = nullptr;
    QAction* MenuHelpVersion = nullptr;

    // Tool bar.
    QWidget* PanelBlank1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QAction* ToolButtonNewFile = nullptr;
    QAction* ToolButtonOpenFile = nullptr;
    QAction* ToolButtonSave = nullptr;
    QAction* ToolButtonStop = nullptr;
    QAction* ToolButtonStart = nullptr;
    QAction* ToolButtonRunNow = nullptr;

    // Item editor, in the left panel.
    QWidget* PanelRegist = nullptr;
    QLabel* LabelItemName = nullptr;
    QLineEdit* EditItemName = nullptr;
    QLabel* LabelFolderPath = nullptr;
    QLineEdit* EditFolderPath = nullptr;
    QPushButton* ButtonCallSelDirDialog = nullptr;
    QGroupBox* GroupBoxClearTime = nullptr;
    // The rules of the item's own, below its schedule.
    swh::ItemRulesPanel* RulesPanel = nullptr;
    QRadioButton* RadioButtonTimeInterval = nullptr;
    QComboBox* ComboBoxTimeInterval = nullptr;
    QRadioButton* RadioButtonDate = nullptr;
    QLineEdit* EditDate = nullptr;
    QPushButton* ButtonCallDateDialog = nullptr;
    QWidget* PanelButton = nullptr;
    QPushButton* ButtonRegister = nullptr;
    QPushButton* ButtonClear = nullptr;

    // Folder contents view, below the editor.
    QLabel* LabelCurrentFileList = nullptr;
    QToolButton* BitBtnDirReverse = nullptr;
    QToolButton* BitBtnDirForward = nullptr;
    QListView* ListViewCurrentFileList = nullptr;
    swh::FolderContentsModel* FolderContents = nullptr;
    swh::FolderContentsReader* FolderReader = nullptr;
    QTimer* FolderViewDelay = nullptr;
    QString TypedFolderText; // the text of the last key typed, until its change is seen

    QSplitter* SplitterMain = nullptr;
    QWidget* PanelList = nullptr;
    QLabel* LabelItemList = nullptr;
    swh::ItemGrid* StringGridItemList = nullptr;

    QLabel* StatusBarPanel0 = nullptr;
    QLabel* StatusBarPanel1 = nullptr;
    QLabel* StatusBarPanel2 = nullptr;
    QLabel* StatusBarPanel3 = nullptr; // what the newest run did

    // What the resident form tells the window: the line of its tip that names the cleaning in
    // progress or the next run, and the end of a cleaning, after which the folder contents view
    // lists what the cleaning left.
    void ShowScheduleStatus(const QString& text);
    // What the newest run did, in the status bar, and each item's own in its row's tool tip.
    void ShowLastRun(const QString& text);
    // Each row's tool tip anew: the item's next run and what its last run did.
    void ShowRowTips();
    void CleaningEnded();

signals:
    // The window has been closed for good (the program ends), not merely hidden.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Whether the last writes of setting.ini and of the login entry went through; what the user
    // chose stays in force either way, but is lost at exit when they did not.
    bool SettingsSaved_ = true;
    bool SettingsUnread_ = false;
    bool StartupSaved_ = true;
    void ReportSettingsSaved();

    void FormCreate();
    void FormShow();
    void FormClose();
    void CreateControls();
    void CreateItemEditor(QWidget* panel);
    void CreateFolderView(QWidget* panel);
    void CreateItemList(QWidget* panel);
    void CreateStatusBar();
    void CreateMenus();
    void CreateToolBar();
    // Leaves the header and one empty trailing row.
    void EmptyGrid();
    void CommitGridEdit();
    void ShowListModified(bool modified);
    // The item rows as list records, or nothing (the user told why) when a row cannot be written
    // and read back unchanged.
    std::optional<std::vector<swh::ListEntry>> ItemsToSave();
    // Writes the list, hands it over and makes it the current list; false (the user told) when
    // the file could not be written.
    bool SaveListTo(const std::string& path, const std::vector<swh::ListEntry>& entries);
    void ShowReminder();
    std::optional<swh::Item> ItemToPreview();
    // The exit question; true unless the user answered No.
    bool ExitConfirmed();

    std::unique_ptr<ClassSettingData> SettingData_;
    // After a new list the grid belongs to no file yet: saving it asks for a name, rather than
    // writing over the list that was current before.
    bool ListUnnamed_ = false;
};

extern ListEditorWindow* TheListEditor;
