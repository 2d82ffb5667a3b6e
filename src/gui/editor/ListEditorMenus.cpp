// SPDX-License-Identifier: MIT
// The menu bar and the tool bar of the list editor window, bound to the list commands.
#include "gui/editor/ListEditorWindow.h"

#include "gui/editor/ItemGrid.h"
#include "gui/qt/BeforeContextMenu.h"
#include "gui/tray/RunUndo.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The images of the list commands, in the order the tool bar numbers them.
enum class CommandImage { NewList, OpenList, SaveList, RunNow, Pause, Resume };

// Builds the window's menu bar, the item grid's own menu and the tool bar, giving every action and
// separator an object name and binding each command to a window slot. ImageOf picks each command's
// image from the current application style, so a menu entry and the tool button for the same
// command look alike. CreateMenus adds actions to StringGridItemList and CreateToolBar lays its
// bar into PanelBlank1, so both need CreateControls to have run first. The undo entries are not
// set once here: their enabled state is worked out each time their menu is about to open.
QIcon ImageOf(CommandImage image) {
    QStyle* style = QApplication::style();
    switch (image) {
    case CommandImage::NewList:
        return style->standardIcon(QStyle::SP_FileIcon);
    case CommandImage::OpenList:
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    case CommandImage::SaveList:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    case CommandImage::RunNow:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case CommandImage::Pause:
        return style->standardIcon(QStyle::SP_MediaPause);
    case CommandImage::Resume:
        return style->standardIcon(QStyle::SP_MediaPlay);
    }
    // Reached only for a value outside the enumerators; the caller then gets an empty icon.
    return {};
}

// Appends a text entry and gives it the Latin-1 name, so it can be found by object name later; the
// action is returned for the caller to keep and connect.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The separator is named like the entries but not returned, because nothing keeps or changes it.
void AddRule(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

} // namespace

void ListEditorWindow::CreateMenus() {
    menuBar()->setObjectName(QStringLiteral("MainMenu"));

    MenuFile = menuBar()->addMenu(tr("ファイル(&F)"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuFileNewList = AddItem(MenuFile, "MenuFileNewList", tr("削除リストの新規作成(&N)"));
    AddRule(MenuFile, "MenuFileSeparater1");
    MenuFileOpenList = AddItem(MenuFile, "MenuFileOpenList", tr("削除リストを開く(&O)..."));
    AddRule(MenuFile, "MenuFileSeparater2");
    MenuFileListOverwrite =
        AddItem(MenuFile, "MenuFileListOverwrite", tr("削除リストの上書き保存(&S)"));
    // Only the overwrite save has a key; the save under a new name has none.
    MenuFileListOverwrite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuFileListSave =
        AddItem(MenuFile, "MenuFileListSave", tr("削除リストに名前を付けて保存(&A)..."));
    AddRule(MenuFile, "MenuFileSeparater3");
    MenuFileExit = AddItem(MenuFile, "MenuFileExit", tr("終了(&X)"));
    MenuFileNewList->setIcon(ImageOf(CommandImage::NewList));
    MenuFileOpenList->setIcon(ImageOf(CommandImage::OpenList));
    MenuFileListOverwrite->setIcon(ImageOf(CommandImage::SaveList));
    // Both saves show the same image, which the tool bar's overwrite button also uses.
    MenuFileListSave->setIcon(ImageOf(CommandImage::SaveList));

    MenuTool = menuBar()->addMenu(tr("ツール(&T)"));
    MenuTool->setObjectName(QStringLiteral("MenuTool"));
    MenuToolRunNow = AddItem(MenuTool, "MenuToolRunNow", tr("今すぐ削除実行(&R)"));
    MenuToolPreview = AddItem(MenuTool, "MenuToolPreview", tr("削除のプレビュー(&P)"));
    MenuToolLog = AddItem(MenuTool, "MenuToolLog", tr("ログの表示(&L)"));
    MenuToolUndo = AddItem(MenuTool, "MenuToolUndo", tr("前回の削除を元に戻す(&U)"));
    AddRule(MenuTool, "N1");
    MenuOptionEnv = AddItem(MenuTool, "MenuOptionEnv", tr("環境設定(&E)"));

    MenuHelp = menuBar()->addMenu(tr("ヘルプ(&H)"));
    MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    MenuHelpHelp = AddItem(MenuHelp, "MenuHelpHelp", tr("Sorrelwickhavenヘルプ(&H)"));
    MenuHelpHomepage = AddItem(MenuHelp, "MenuHelpHomepage", tr("Orvandelworksホームページ(&G)"));
    AddRule(MenuHelp, "MenuHelpSeparater1");
    MenuHelpVersion = AddItem(MenuHelp, "MenuHelpVersion", tr("バージョン情報(&A)"));

    connect(MenuFileNewList, &QAction::triggered, this, &ListEditorWindow::NewList);
    connect(MenuFileOpenList, &QAction::triggered, this, &ListEditorWindow::OpenList);
    connect(MenuFileListOverwrite, &QAction::triggered, this, &ListEditorWindow::OverwriteList);
    connect(MenuFileListSave, &QAction::triggered, this, &ListEditorWindow::SaveListAs);
    connect(MenuFileExit, &QAction::triggered, this, &ListEditorWindow::MenuFileExitClick);
    connect(MenuToolRunNow, &QAction::triggered, this, &ListEditorWindow::MenuToolRunNowClick);
    connect(MenuToolPreview, &QAction::triggered, this, &ListEditorWindow::MenuToolPreviewClick);
    // The grid's own menu offers the preview, the run-now and the logs of the row under the
    // cursor, which a right press has made the current one.
    StringGridItemList->setContextMenuPolicy(Qt::ActionsContextMenu);
    // This is the same action as the tool menu's preview entry, so the grid's menu triggers the
    // same slot through one connection.
    StringGridItemList->addAction(MenuToolPreview);
    MenuGridRunNow = new QAction(tr("このアイテムを今すぐ削除実行(&N)"), this);
    MenuGridRunNow->setObjectName(QStringLiteral("MenuGridRunNow"));
    StringGridItemList->addAction(MenuGridRunNow);
    // The grid's run-now, log and undo entries each have their own action and slot, apart from the
    // tool menu's.
    connect(MenuGridRunNow, &QAction::triggered, this, &ListEditorWindow::GridRunNowClick);
    MenuGridLog = new QAction(tr("このアイテムのログの表示(&L)"), this);
    MenuGridLog->setObjectName(QStringLiteral("MenuGridLog"));
    StringGridItemList->addAction(MenuGridLog);
    connect(MenuGridLog, &QAction::triggered, this, &ListEditorWindow::GridLogClick);
    MenuGridUndo = new QAction(tr("このアイテムの前回の削除を元に戻す(&U)"), this);
    MenuGridUndo->setObjectName(QStringLiteral("MenuGridUndo"));
    StringGridItemList->addAction(MenuGridUndo);
    connect(MenuGridUndo, &QAction::triggered, this, &ListEditorWindow::GridUndoClick);
    connect(MenuToolUndo, &QAction::triggered, this, &ListEditorWindow::MenuToolUndoClick);
    // Whether there is a run to take back is asked as each menu opens: a run of the tray or of the
    // command line may have added one meanwhile. Disabled entries say why in their tool tip.
    MenuTool->setToolTipsVisible(true);
    connect(MenuTool, &QMenu::aboutToShow, this,
            [this] { swh::ApplyUndoState(*MenuToolUndo, swh::UndoStateFor()); });
    // Before the grid's menu opens, undo is asked only about the current row's item; with no item
    // name the entry is just disabled, without asking for an undo state.
    swh::CallBeforeContextMenu(*StringGridItemList, [this] {
        const std::string item = CurrentItemName();
        if (item.empty())
            MenuGridUndo->setEnabled(false);
        else
            swh::ApplyUndoState(*MenuGridUndo, swh::UndoStateFor({item}));
    });
    connect(MenuToolLog, &QAction::triggered, this, &ListEditorWindow::MenuToolLogClick);
    connect(MenuOptionEnv, &QAction::triggered, this, &ListEditorWindow::MenuOptionEnvClick);
    connect(MenuHelpHelp, &QAction::triggered, this, &ListEditorWindow::MenuHelpHelpClick);
    connect(MenuHelpHomepage, &QAction::triggered, this, &ListEditorWindow::MenuHelpHomepageClick);
    connect(MenuHelpVersion, &QAction::triggered, this, &ListEditorWindow::MenuHelpVersionClick);
}

// The tool bar is not added to the main window's tool bar area; it sits in PanelBlank1, the strip
// above the splitter in the central widget.
void ListEditorWindow::CreateToolBar() {
    auto* layout = new QVBoxLayout(PanelBlank1);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(PanelBlank1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setMovable(false);
    layout->addWidget(ToolBar1);

    // Each button shows its image, and its hint as the tool tip; the caption is not shown.
    const auto add = [this](const char* name, const QString& hint, const QString& caption,
                            CommandImage image, auto command) {
        // The caption becomes the action's text, kept for the action but not drawn, since the
        // buttons show only their icons.
        QAction* action = ToolBar1->addAction(ImageOf(image), caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        // The button that the tool bar made for the action gets the same object name as the action
        // itself.
        ToolBar1->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
        // command is a pointer to a window member function; the generic lambda lets each call pass
        // its own slot.
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    ToolButtonNewFile = add("ToolButtonNewFile", tr("削除リストの新規作成"), tr("新規作成"),
                            CommandImage::NewList, &ListEditorWindow::NewList);
    ToolButtonOpenFile = add("ToolButtonOpenFile", tr("削除リストを開く"), tr("ファイルを開く"),
                             CommandImage::OpenList, &ListEditorWindow::OpenList);
    ToolButtonSave = add("ToolButtonSave", tr("削除リスト上書き保存"), tr("上書き保存"),
                         CommandImage::SaveList, &ListEditorWindow::OverwriteList);
    // Separates the list file commands from pause, resume and run now.
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButtonSep1"));
    ToolButtonStop = add("ToolButtonStop", tr("削除一時停止"), tr("一時停止"), CommandImage::Pause,
                         &ListEditorWindow::ToolButtonStopClick);
    ToolButtonStart = add("ToolButtonStart", tr("削除再開"), tr("再開"), CommandImage::Resume,
                          &ListEditorWindow::ToolButtonStartClick);
    // Calls the same slot as the tool menu's run-now entry.
    ToolButtonRunNow = add("ToolButtonRunNow", tr("今すぐ削除実行"), tr("今すぐ削除実行"),
                           CommandImage::RunNow, &ListEditorWindow::MenuToolRunNowClick);
}
