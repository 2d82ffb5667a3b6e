// SPDX-License-Identifier: MIT
#pragma once
// The list editor with both folder pickers, run through its "参照": the modal showings are
// scripted by the test, the mount table is the test's own text, and the desktop's XDG folders
// point into the test's folder.
#include "gui/dialogs/FolderPickerDialog.h"
#include "gui/dialogs/SpecialFolderDialog.h"
#include "gui/qt/ModalShow.h"
#include "support/EditorFixture.h"
#include "system/MountTable.h"

#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

namespace swh::test {

class PickerFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            savedEnvironment[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        std::filesystem::create_directories(disk());
        SetMountTableForTesting("/dev/sda1 " + disk() + " ext4 rw 0 0\n");
        Start();
        TheFolderPickerDialog = &tree;
        TheSpecialFolderDialog = &special;
        SetModalResponderForTesting([this](QDialog& shown) {
            if (&shown == &special) {
                if (specialScript)
                    specialScript(special);
                return special.result();
            }
            tree.FormShow();
            if (treeScript)
                treeScript(tree);
            return tree.result();
        });
    }
    void TearDown() override {
        SetModalResponderForTesting(nullptr);
        SetMountTableForTesting(std::nullopt);
        TheSpecialFolderDialog = nullptr;
        TheFolderPickerDialog = nullptr;
        for (const auto& [name, value] : savedEnvironment) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        EditorFixture::TearDown();
    }

    // The folder mounted as the one root of the test's mount table.
    std::string disk() const { return folder / "disk"; }

    // Presses the list editor's "参照"; `script` acts in the shown, freshly built tree dialog.
    void Browse(std::function<void(FolderPickerDialog&)> script) {
        treeScript = std::move(script);
        editor->ButtonCallSelDirDialogClick();
    }

    // The node reached from the root labelled `labels[0]` through the labels below it.
    QTreeWidgetItem* Node(const QStringList& labels) const {
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < tree.TreeViewDirectoryTree->topLevelItemCount(); ++i)
            if (tree.TreeViewDirectoryTree->topLevelItem(i)->text(0) == labels.value(0))
                node = tree.TreeViewDirectoryTree->topLevelItem(i);
        for (qsizetype depth = 1; node != nullptr && depth < labels.size(); ++depth) {
            QTreeWidgetItem* parent = node;
            node = nullptr;
            for (int i = 0; i < parent->childCount(); ++i)
                if (parent->child(i)->text(0) == labels[depth])
                    node = parent->child(i);
        }
        return node;
    }

    // The labels of the node's children, in the tree's order.
    static QStringList ChildLabels(const QTreeWidgetItem* node) {
        QStringList labels;
        for (int i = 0; node != nullptr && i < node->childCount(); ++i)
            labels << node->child(i)->text(0);
        return labels;
    }

    // Selects the node as a mouse click does and runs the tree's click handler.
    void Click(QTreeWidgetItem* node) {
        ASSERT_NE(node, nullptr);
        tree.TreeViewDirectoryTree->setCurrentItem(node);
        tree.TreeViewDirectoryTreeClick();
    }

    QString DiskLabel() const {
        return QStringLiteral("ローカルディスク (") + QString::fromStdString(disk()) + ")";
    }

    FolderPickerDialog tree;
    SpecialFolderDialog special;
    std::function<void(FolderPickerDialog&)> treeScript;
    std::function<void(SpecialFolderDialog&)> specialScript;
    std::map<std::string, std::optional<std::string>> savedEnvironment;
};

} // namespace swh::test
