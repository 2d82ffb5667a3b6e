// SPDX-License-Identifier: MIT
#pragma once
// The list editor beside a resident form, in a folder of their own: the executable folder, the
// clock, the message boxes, the file dialogs and the balloons all belong to the test.
#include "core/list/SettingsFile.h"
#include "gui/editor/ItemGrid.h"
#include "gui/editor/ListEditorWindow.h"
#include "gui/qt/FileDialog.h"
#include "gui/qt/MessageBox.h"
#include "gui/tray/TrayCleaner.h"
#include "gui/tray/TrayIcon.h"
#include "support/FormFixture.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"
#include "system/Clock.h"
#include "system/ExecutableFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

namespace swh::test {

class EditorFixture : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        SetFileDialogResponderForTesting([this](const FileDialogRequest& request) {
            dialogs.push_back(request);
            std::optional<QString> answer;
            if (!chosenFiles.empty()) {
                answer = chosenFiles.front();
                chosenFiles.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override {
        editor.reset();
        TheListEditor = nullptr;
        cleaner.reset();
        TheTrayCleaner = nullptr;
        SetFileDialogResponderForTesting(nullptr);
        FormFixture::TearDown();
    }

    // Writes setting.ini with `settings` (unless told not to) and creates both windows, the list
    // editor first as a start with the window shown does.
    ListEditorWindow& Start(const ClassSettingData& settings = {}, bool writeSettings = true) {
        if (writeSettings) {
            EXPECT_TRUE(WriteSettings(folder / "setting.ini", settings));
        }
        editor = std::make_unique<ListEditorWindow>();
        TheListEditor = editor.get();
        cleaner = std::make_unique<TrayCleaner>();
        TheTrayCleaner = cleaner.get();
        editor->NotificationAreaReachable = [this] { return trayReachable; };
        return *editor;
    }

    // A folder below the test's folder, created; its path as the editor shows it.
    QString MakeFolder(const std::string& name) {
        std::filesystem::create_directories(folder / name);
        return QString::fromStdString(folder / name);
    }

    // Fills the editor with an interval item and presses "登録".
    void Register(const QString& name, const QString& path, const QString& interval) {
        editor->EditItemName->setText(name);
        editor->EditFolderPath->setText(path);
        editor->RadioButtonTimeInterval->setChecked(true);
        editor->ComboBoxTimeInterval->setCurrentText(interval);
        editor->ButtonRegisterClick();
    }

    // The grid's rows below the header, trailing row included, each as its six cells.
    std::vector<QStringList> Rows() const {
        std::vector<QStringList> rows;
        for (int row = 0; row < editor->StringGridItemList->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 6; ++column)
                cells << editor->CellText(row, column);
            rows.push_back(cells);
        }
        return rows;
    }

    // Selects the rectangle of cells and runs the grid's click.
    void Select(int top, int left, int bottom, int right) {
        auto* grid = editor->StringGridItemList;
        const QAbstractItemModel* cells = grid->model();
        grid->clearSelection();
        grid->selectionModel()->setCurrentIndex(cells->index(top, left),
                                                QItemSelectionModel::NoUpdate);
        grid->selectionModel()->select(
            QItemSelection(cells->index(top, left), cells->index(bottom, right)),
            QItemSelectionModel::Select);
        editor->StringGridItemListClick();
    }

    std::vector<std::string> EngineItemNames() const {
        std::vector<std::string> names;
        for (const Item& item : cleaner->Items())
            names.push_back(item.Name());
        return names;
    }

    std::unique_ptr<ListEditorWindow> editor;
    std::unique_ptr<TrayCleaner> cleaner;
    bool trayReachable = true;
    std::vector<FileDialogRequest> dialogs;
    std::deque<QString> chosenFiles;
};

} // namespace swh::test
