// SPDX-License-Identifier: MIT
// The controls of the list editor window: the left panel with the item editor and the folder
// contents view, the splitter, the item list and the status bar.
#include "gui/editor/ListEditorWindow.h"

#include "core/list/ScheduleText.h"
#include "gui/editor/FolderContentsModel.h"
#include "gui/editor/FolderContentsReader.h"
#include "gui/editor/FolderDrop.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ItemGridModel.h"
#include "gui/editor/ItemRulesPanel.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/QtText.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using swh::Named;

namespace {

// Lays a list view out again as soon as its viewport changes size, from the event loop, so that
// a scroll bar that appears with the entries does not hold their first showing back.
class RelayoutOnResize : public QObject {
public:
    explicit RelayoutOnResize(QListView* view) : QObject(view), view_(view) {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(view_, &QListView::doItemsLayout, Qt::QueuedConnection);
        return false;
    }

private:
    QListView* view_;
};

// Widths of the grid's columns, left to right.
constexpr int ColumnWidths[] = {109, 134, 63, 85, 110, 42, 130};

} // namespace

void ListEditorWindow::CreateControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelBlank1 = Named(new QWidget(central), "PanelBlank1");
    layout->addWidget(PanelBlank1);

    SplitterMain = Named(new QSplitter(Qt::Horizontal, central), "SplitterMain");
    SplitterMain->setHandleWidth(3);
    SplitterMain->setChildrenCollapsible(false);
    layout->addWidget(SplitterMain, 1);

    PanelRegist = Named(new QWidget(SplitterMain), "PanelRegist");
    auto* regist = new QVBoxLayout(PanelRegist);
    regist->setContentsMargins(6, 6, 6, 6);
    CreateItemEditor(PanelRegist);
    CreateFolderView(PanelRegist);
    // "登録" and "クリア" sit at the bottom, below the folder view; created with the editor, they
    // keep their place in the tab order right after it.
    regist->addWidget(PanelButton);

    PanelList = Named(new QWidget(SplitterMain), "PanelList");
    CreateItemList(PanelList);

    SplitterMain->addWidget(PanelRegist);
    SplitterMain->addWidget(PanelList);
    SplitterMain->setStretchFactor(0, 0);
    SplitterMain->setStretchFactor(1, 1);
    SplitterMain->setSizes({257, 841 - 257 - 3});

    setCentralWidget(central);
    CreateStatusBar();
}

void ListEditorWindow::CreateItemEditor(QWidget* panel) {
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());

    LabelItemName = Named(new QLabel(tr("アイテム名称"), panel), "LabelItemName");
    EditItemName = Named(new QLineEdit(panel), "EditItemName");
    LabelFolderPath = Named(new QLabel(tr("対象フォルダのパス"), panel), "LabelFolderPath");
    EditFolderPath = Named(new QLineEdit(panel), "EditFolderPath");
    new swh::FolderDropTarget(EditFolderPath);
    ButtonCallSelDirDialog = Named(new QPushButton(tr("参照"), panel), "ButtonCallSelDirDialog");
    layout->addWidget(LabelItemName);
    layout->addWidget(EditItemName);
    layout->addWidget(LabelFolderPath);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(EditFolderPath, 1);
    folderRow->addWidget(ButtonCallSelDirDialog);
    layout->addLayout(folderRow);

    GroupBoxClearTime = Named(new QGroupBox(tr("時間指定"), panel), "GroupBoxClearTime");
    auto* schedule = new QGridLayout(GroupBoxClearTime);
    RadioButtonTimeInterval =
        Named(new QRadioButton(tr("間隔指定"), GroupBoxClearTime), "RadioButtonTimeInterval");
    // Not editable: a typed text that names no entry would only count as no interval.
    ComboBoxTimeInterval = Named(new QComboBox(GroupBoxClearTime), "ComboBoxTimeInterval");
    // Each entry shows its label and carries the stored text, defined once with the schedule
    // texts; the first says that none is chosen.
    ComboBoxTimeInterval->addItem(QStringLiteral("-------------"));
    for (const swh::IntervalLabel& interval : swh::IntervalLabels())
        ComboBoxTimeInterval->addItem(swh::QStringFromCp932(interval.Label),
                                      swh::QStringFromCp932(interval.Label));
    RadioButtonDate = Named(new QRadioButton(tr("日時指定"), GroupBoxClearTime), "RadioButtonDate");
    EditDate = Named(new QLineEdit(GroupBoxClearTime), "EditDate");
    EditDate->setEnabled(false);
    ButtonCallDateDialog =
        Named(new QPushButton(tr("設定"), GroupBoxClearTime), "ButtonCallDateDialog");
    schedule->addWidget(RadioButtonTimeInterval, 0, 0);
    schedule->addWidget(ComboBoxTimeInterval, 0, 1, 1, 2);
    schedule->addWidget(RadioButtonDate, 1, 0);
    schedule->addWidget(ButtonCallDateDialog, 1, 2);
    schedule->addWidget(EditDate, 2, 0, 1, 3);
    schedule->setColumnStretch(1, 1);
    layout->addWidget(GroupBoxClearTime);

    PanelButton = Named(new QWidget(panel), "PanelButton");
    auto* buttons = new QHBoxLayout(PanelButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    ButtonRegister = Named(new QPushButton(tr("登録"), PanelButton), "ButtonRegister");
    ButtonClear = Named(new QPushButton(tr("クリア"), PanelButton), "ButtonClear");
    buttons->addStretch(1);
    buttons->addWidget(ButtonRegister);
    buttons->addWidget(ButtonClear);
    // Below the schedule, but made after the buttons: the keys reach "登録" right after the
    // schedule as before, and an item's own rules after "クリア".
    RulesPanel = new swh::ItemRulesPanel(panel);
    layout->addWidget(RulesPanel);

    connect(RadioButtonTimeInterval, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonTimeIntervalClick();
    });
    connect(RadioButtonDate, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonDateClick();
    });
    connect(ButtonCallSelDirDialog, &QPushButton::clicked, this,
            &ListEditorWindow::ButtonCallSelDirDialogClick);
    connect(ButtonCallDateDialog, &QPushButton::clicked, this,
            &ListEditorWindow::ButtonCallDateDialogClick);
    connect(ButtonRegister, &QPushButton::clicked, this, &ListEditorWindow::ButtonRegisterClick);
    connect(ButtonClear, &QPushButton::clicked, this, &ListEditorWindow::ButtonClearClick);
}

void ListEditorWindow::CreateFolderView(QWidget* panel) {
    auto* layout = static_cast<QVBoxLayout*>(panel->layout());
    auto* header = new QHBoxLayout;
    LabelCurrentFileList = Named(new QLabel(tr("現在のファイル"), panel), "LabelCurrentFileList");
    LabelCurrentFileList->setFixedHeight(31);
    BitBtnDirReverse = Named(new QToolButton(panel), "BitBtnDirReverse");
    BitBtnDirReverse->setArrowType(Qt::LeftArrow);
    BitBtnDirForward = Named(new QToolButton(panel), "BitBtnDirForward");
    BitBtnDirForward->setArrowType(Qt::RightArrow);
    header->setSpacing(0);
    header->addWidget(LabelCurrentFileList, 1);
    for (QToolButton* button : {BitBtnDirReverse, BitBtnDirForward}) {
        button->setFixedSize(24, 24);
        header->addWidget(button);
    }
    layout->addLayout(header);

    // List style: small images, no columns, entries running down and on into the next column.
    ListViewCurrentFileList = Named(new QListView(panel), "ListViewCurrentFileList");
    ListViewCurrentFileList->setViewMode(QListView::ListMode);
    ListViewCurrentFileList->setFlow(QListView::TopToBottom);
    ListViewCurrentFileList->setWrapping(true);
    // Laid out again at once when its room changes (the window resized, a scroll bar come or
    // gone), rather than after the list view's own wait of a tenth of a second.
    ListViewCurrentFileList->setResizeMode(QListView::Fixed);
    new RelayoutOnResize(ListViewCurrentFileList);
    ListViewCurrentFileList->setIconSize(QSize(16, 16));
    ListViewCurrentFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewCurrentFileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewCurrentFileList->setUniformItemSizes(true);
    // The view gives up height to the item's rules above it, so the window keeps its size.
    ListViewCurrentFileList->setMinimumHeight(24);
    FolderContents = new swh::FolderContentsModel(ListViewCurrentFileList);
    ListViewCurrentFileList->setModel(FolderContents);
    layout->addWidget(ListViewCurrentFileList, 1);
    FolderReader = new swh::FolderContentsReader(this);
    FolderReader->OnRead = [this](std::vector<swh::FolderContentsEntry> entries) {
        FolderContentsRead(std::move(entries));
    };
    FolderViewDelay = new QTimer(this);
    FolderViewDelay->setSingleShot(true);
    connect(FolderViewDelay, &QTimer::timeout, this,
            [this] { ShowFolderContents(EditFolderPath->text()); });

    connect(EditFolderPath, &QLineEdit::textChanged, this, &ListEditorWindow::EditFolderPathChange);
    connect(EditFolderPath, &QLineEdit::textEdited, this, &ListEditorWindow::EditFolderPathEdited);
    connect(ListViewCurrentFileList, &QListView::doubleClicked, this,
            &ListEditorWindow::ListViewCurrentFileListDblClick);
    connect(BitBtnDirReverse, &QToolButton::clicked, this,
            &ListEditorWindow::BitBtnDirReverseClick);
    connect(BitBtnDirForward, &QToolButton::clicked, this,
            &ListEditorWindow::BitBtnDirForwardClick);
}

void ListEditorWindow::CreateItemList(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(3, 6, 3, 3);
    LabelItemList = Named(new QLabel(tr("アイテムリスト"), panel), "LabelItemList");
    layout->addWidget(LabelItemList);

    StringGridItemList = Named(new swh::ItemGrid(panel), "StringGridItemList");
    for (int column = 0; column < swh::ItemGridModel::ColumnCount; ++column)
        StringGridItemList->setColumnWidth(column, ColumnWidths[column]);
    // The header row is fixed: it neither selects a column nor moves.
    StringGridItemList->horizontalHeader()->setSectionsClickable(false);
    StringGridItemList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGridItemList->horizontalHeader()->setFixedHeight(20);
    StringGridItemList->verticalHeader()->hide();
    StringGridItemList->verticalHeader()->setMinimumSectionSize(8);
    StringGridItemList->verticalHeader()->setDefaultSectionSize(20);
    StringGridItemList->setShowGrid(true);
    layout->addWidget(StringGridItemList, 1);
    connect(StringGridItemList, &swh::ItemGrid::SelectionMade, this,
            &ListEditorWindow::StringGridItemListClick);
}

void ListEditorWindow::CreateStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // Without bevels: the panels are plain labels, with no frame around either.
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    StatusBarPanel0 = Named(new QLabel(tr("現在のリスト："), statusBar()), "StatusBarPanel0");
    StatusBarPanel0->setFixedWidth(85);
    StatusBarPanel1 = Named(new QLabel(statusBar()), "StatusBarPanel1");
    StatusBarPanel1->setFixedWidth(600);
    statusBar()->addWidget(StatusBarPanel0);
    statusBar()->addWidget(StatusBarPanel1);
    // The cleaning in progress or the item that runs next, as the tray tip's second line says.
    StatusBarPanel2 = Named(new QLabel(statusBar()), "StatusBarPanel2");
    statusBar()->addPermanentWidget(StatusBarPanel2);
    StatusBarPanel3 = Named(new QLabel(statusBar()), "StatusBarPanel3");
    statusBar()->addPermanentWidget(StatusBarPanel3);
    // The panels show a list's path and item names, never markup (see gui/qt/PlainText.h).
    for (QLabel* panel : {StatusBarPanel0, StatusBarPanel1, StatusBarPanel2, StatusBarPanel3})
        panel->setTextFormat(Qt::PlainText);
}
