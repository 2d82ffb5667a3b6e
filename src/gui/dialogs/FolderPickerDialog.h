// SPDX-License-Identifier: MIT
#pragma once
// FolderPickerDialog: the folder tree dialog, created once at start and shown modally from the
// list editor's "参照". Every showing builds the tree afresh: one root per mounted file system,
// labelled with its kind and mount point, and the folders below, read two levels ahead. A node's
// path is its root's mount point joined with "/" and the labels on the way down; nothing else is
// kept in the nodes.
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace swh {
struct FolderNode;
}

class FolderPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderPickerDialog(QWidget* parent = nullptr);

    // The list editor's folder path box, read at every showing and on Cancel; the list editor
    // sets it before each showing.
    QLineEdit* MainFolderPath = nullptr;

    // The text of the path box.
    QString GetDirPath() const;
    // The node's path: "/" for the root folder, else without a trailing "/".
    QString NodePath(const QTreeWidgetItem* node) const;

    void FormShow();
    // Also runs whenever the selection moves, by mouse or keyboard.
    void TreeViewDirectoryTreeClick();
    void TreeViewDirectoryTreeDblClick();
    void TreeViewDirectoryTreeExpanding(QTreeWidgetItem* node);
    void TreeViewDirectoryTreeExpanded(QTreeWidgetItem* node);
    void ButtonSelDirOKClick();
    void ButtonSelDirCancelClick();
    void ButtonCallSPDirDialogClick();

    QLabel* LabelCaptionCurrentDirectory = nullptr;
    QLineEdit* EditDirPath = nullptr;
    QLabel* LabelCaptionDirTree = nullptr;
    QTreeWidget* TreeViewDirectoryTree = nullptr;
    QPushButton* ButtonSelDirOK = nullptr;
    QPushButton* ButtonSelDirCancel = nullptr;
    QGroupBox* GroupBoxCallDirDialog = nullptr;
    QPushButton* ButtonCallSPDirDialog = nullptr;
    // Image 0: a closed folder, for nodes not opened; image 1: a sheet, for opened nodes.
    QList<QIcon> ImageListDirTree;

public slots:
    // Closing by the window manager or Escape counts as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Removes every node and adds one root per mount, each filled two levels deep.
    void BuildTree();
    // Replaces the node's children with the folders below `hostPath`, two levels deep.
    void FillNode(QTreeWidgetItem* node, const std::string& hostPath);
    QList<QTreeWidgetItem*> MakeNodes(std::vector<swh::FolderNode>& folders) const;
    void SetImage(QTreeWidgetItem* node, int image) const;

    // The mount points kept out of the tree, from the last build.
    std::vector<std::string> LeftOut_;
};

extern FolderPickerDialog* TheFolderPickerDialog;
