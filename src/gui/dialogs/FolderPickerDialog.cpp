// SPDX-License-Identifier: MIT
#include "gui/dialogs/FolderPickerDialog.h"

#include "gui/dialogs/DirTreeImages.h"
#include "gui/dialogs/SpecialFolderDialog.h"
#include "gui/qt/DialogButtons.h"
#include "gui/qt/FormSetup.h"
#include "gui/qt/ModalShow.h"
#include "gui/qt/QtText.h"
#include "system/FolderLevels.h"
#include "system/MountTable.h"

#include <QCollator>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <algorithm>

using swh::Named;

FolderPickerDialog* TheFolderPickerDialog = nullptr;

namespace {

// A tree without expand buttons: nodes open by double-click or keyboard.
class DirectoryTreeView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

QString RootLabelPrefix(swh::MountKind kind) {
    switch (kind) {
    case swh::MountKind::Removable:
        return QCoreApplication::translate("FolderPickerDialog", "リムーバブル ディスク (");
    case swh::MountKind::Network:
        return QCoreApplication::translate("FolderPickerDialog", "ネットワークドライブ (");
    case swh::MountKind::Optical:
        return QCoreApplication::translate("FolderPickerDialog", "CD-ROM ドライブ (");
    case swh::MountKind::Ram:
        return QCoreApplication::translate("FolderPickerDialog", "RAMディスクドライブ (");
    case swh::MountKind::Local:
        break;
    }
    return QCoreApplication::translate("FolderPickerDialog", "ローカルディスク (");
}

// The mount point inside a root's label: after the prefix's "(", before the closing ")". Every
// prefix holds exactly one "(", so one in the mount point itself is kept.
QString RootPathOfLabel(const QString& label) {
    const qsizetype open = label.indexOf(QLatin1Char('('));
    if (open < 0 || !label.endsWith(QLatin1Char(')')))
        return {};
    return label.mid(open + 1, label.size() - open - 2);
}

} // namespace

FolderPickerDialog::FolderPickerDialog(QWidget* parent) : QDialog(parent) {
    swh::SetUpFixedDialog(*this, "FormSelectDirectory", tr("フォルダを選択してください"), 336, 272);

    LabelCaptionCurrentDirectory =
        Named(new QLabel(tr("対象フォルダパス"), this), "LabelCaptionCurrentDirectory");
    LabelCaptionCurrentDirectory->setGeometry(8, 8, 273, 14);
    EditDirPath = Named(new QLineEdit(this), "EditDirPath");
    EditDirPath->setGeometry(8, 24, 273, 21);
    LabelCaptionDirTree = Named(new QLabel(tr("ディレクトリ"), this), "LabelCaptionDirTree");
    LabelCaptionDirTree->setGeometry(8, 56, 209, 14);

    auto* tree = new DirectoryTreeView(this);
    TreeViewDirectoryTree = Named(static_cast<QTreeWidget*>(tree), "TreeViewDirectoryTree");
    TreeViewDirectoryTree->setGeometry(8, 72, 209, 177);
    TreeViewDirectoryTree->setHeaderHidden(true);
    TreeViewDirectoryTree->setColumnCount(1);
    TreeViewDirectoryTree->setIndentation(20);
    TreeViewDirectoryTree->setRootIsDecorated(false);
    TreeViewDirectoryTree->setItemsExpandable(true);
    // The double-click opens or closes the node itself, before its images are set.
    TreeViewDirectoryTree->setExpandsOnDoubleClick(false);
    TreeViewDirectoryTree->setIconSize(QSize(16, 16));
    // Long names scroll sideways instead of being cut short.
    TreeViewDirectoryTree->header()->setStretchLastSection(false);
    TreeViewDirectoryTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ImageListDirTree = MakeDirTreeImages();

    GroupBoxCallDirDialog = Named(new QGroupBox(tr("特殊フォルダ"), this), "GroupBoxCallDirDialog");
    GroupBoxCallDirDialog->setGeometry(232, 72, 96, 56);
    // Enter in the path box must not close the dialog on a half-typed path.
    ButtonCallSPDirDialog =
        swh::PlainButton(tr("参照"), GroupBoxCallDirDialog, "ButtonCallSPDirDialog");
    ButtonCallSPDirDialog->setGeometry(8, 22, 80, 25);
    const swh::OkCancelButtons okCancel =
        swh::MakeOkCancelButtons(this, "ButtonSelDirOK", "ButtonSelDirCancel");
    ButtonSelDirOK = okCancel.Ok;
    ButtonSelDirOK->setGeometry(240, 192, 80, 25);
    ButtonSelDirCancel = okCancel.Cancel;
    ButtonSelDirCancel->setGeometry(240, 224, 80, 25);

    connect(TreeViewDirectoryTree, &QTreeWidget::itemClicked, this,
            &FolderPickerDialog::TreeViewDirectoryTreeClick);
    // The path box follows the highlighted folder, whether the mouse or the arrow keys moved the
    // highlight, so OK takes the folder the user sees chosen. A selection that goes away (the
    // tree rebuilt, a node read again) leaves the box as it is.
    connect(TreeViewDirectoryTree, &QTreeWidget::itemSelectionChanged, this,
            &FolderPickerDialog::TreeViewDirectoryTreeClick);
    connect(TreeViewDirectoryTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) {
                if (node->childCount() > 0)
                    node->setExpanded(!node->isExpanded());
                TreeViewDirectoryTreeDblClick();
            });
    connect(TreeViewDirectoryTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        TreeViewDirectoryTreeExpanding(node);
        TreeViewDirectoryTreeExpanded(node);
    });
    connect(ButtonSelDirOK, &QPushButton::clicked, this, &FolderPickerDialog::ButtonSelDirOKClick);
    connect(ButtonSelDirCancel, &QPushButton::clicked, this,
            &FolderPickerDialog::ButtonSelDirCancelClick);
    connect(ButtonCallSPDirDialog, &QPushButton::clicked, this,
            &FolderPickerDialog::ButtonCallSPDirDialogClick);
}

QString FolderPickerDialog::GetDirPath() const {
    return EditDirPath->text();
}

QString FolderPickerDialog::NodePath(const QTreeWidgetItem* node) const {
    QStringList labels;
    for (; node->parent() != nullptr; node = node->parent())
        labels.prepend(node->text(0));
    QString path = RootPathOfLabel(node->text(0));
    for (const QString& label : labels) {
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += label;
    }
    return path;
}

void FolderPickerDialog::FormShow() {
    BuildTree();
    EditDirPath->setText(MainFolderPath != nullptr ? MainFolderPath->text() : QString());
}

void FolderPickerDialog::BuildTree() {
    TreeViewDirectoryTree->clear();
    const swh::FolderTreeMounts mounts = swh::ReadMountTable();
    LeftOut_ = mounts.LeftOut;
    QList<QTreeWidgetItem*> roots;
    for (const swh::MountRoot& root : mounts.Roots) {
        auto* node = new QTreeWidgetItem(QStringList(
            RootLabelPrefix(root.Kind) + swh::QStringFromHostName(root.Path) + QLatin1Char(')')));
        SetImage(node, 0);
        std::vector<swh::FolderNode> folders = swh::ReadTwoFolderLevels(root.Path, LeftOut_);
        node->addChildren(MakeNodes(folders));
        roots.append(node);
    }
    TreeViewDirectoryTree->addTopLevelItems(roots);
}

void FolderPickerDialog::FillNode(QTreeWidgetItem* node, const std::string& hostPath) {
    qDeleteAll(node->takeChildren());
    std::vector<swh::FolderNode> folders = swh::ReadTwoFolderLevels(hostPath, LeftOut_);
    node->addChildren(MakeNodes(folders));
}

QList<QTreeWidgetItem*> FolderPickerDialog::MakeNodes(std::vector<swh::FolderNode>& folders) const {
    struct Labelled {
        QString Label;
        swh::FolderNode* Folder;
    };
    std::vector<Labelled> labelled;
    labelled.reserve(folders.size());
    for (swh::FolderNode& folder : folders)
        labelled.push_back(Labelled{swh::QStringFromHostName(folder.HostName), &folder});
    // The file system lists names in no order a reader would follow; sort them as the user's
    // language does.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(labelled.begin(), labelled.end(), [&](const Labelled& a, const Labelled& b) {
        return collator.compare(a.Label, b.Label) < 0;
    });
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(static_cast<qsizetype>(labelled.size()));
    for (Labelled& entry : labelled) {
        auto* node = new QTreeWidgetItem(QStringList(entry.Label));
        SetImage(node, 0);
        node->addChildren(MakeNodes(entry.Folder->Children));
        nodes.append(node);
    }
    return nodes;
}

void FolderPickerDialog::SetImage(QTreeWidgetItem* node, int image) const {
    node->setIcon(0, ImageListDirTree.value(image));
}

void FolderPickerDialog::TreeViewDirectoryTreeClick() {
    const QList<QTreeWidgetItem*> selected = TreeViewDirectoryTree->selectedItems();
    if (!selected.isEmpty())
        EditDirPath->setText(NodePath(selected.front()));
}

void FolderPickerDialog::TreeViewDirectoryTreeDblClick() {
    const QList<QTreeWidgetItem*> selected = TreeViewDirectoryTree->selectedItems();
    if (!selected.isEmpty())
        SetImage(selected.front(), selected.front()->isExpanded() ? 1 : 0);
}

void FolderPickerDialog::TreeViewDirectoryTreeExpanding(QTreeWidgetItem* node) {
    // Every opening shows the disk as it is now, and reads the level below ahead again.
    FillNode(node, swh::HostPathFromQString(NodePath(node)));
}

void FolderPickerDialog::TreeViewDirectoryTreeExpanded(QTreeWidgetItem* node) {
    SetImage(node, node->isExpanded() ? 1 : 0);
}

void FolderPickerDialog::ButtonSelDirOKClick() {
    accept();
}

void FolderPickerDialog::ButtonSelDirCancelClick() {
    EditDirPath->clear();
    TreeViewDirectoryTree->clear();
    EditDirPath->setText(MainFolderPath != nullptr ? MainFolderPath->text() : QString());
    QDialog::reject();
}

void FolderPickerDialog::ButtonCallSPDirDialogClick() {
    if (TheSpecialFolderDialog != nullptr) {
        swh::ShowModal(*TheSpecialFolderDialog);
        EditDirPath->setText(TheSpecialFolderDialog->GetSpecialDirPath(EditDirPath->text()));
    }
    // The special folder reaches the list editor at once.
    accept();
}

void FolderPickerDialog::reject() {
    ButtonSelDirCancelClick();
}

void FolderPickerDialog::showEvent(QShowEvent* event) {
    // Only a showing by the program rebuilds the tree, not the window system's own re-mapping.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}
