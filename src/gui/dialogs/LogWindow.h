// SPDX-License-Identifier: MIT
#pragma once
// LogWindow: the delete and error logs as a user reads them, one item's or every item's: decoded,
// newest first, narrowed by a filter text, counted, the chosen lines copied, and the log folder
// one click away. The logs are read on a thread of their own, so a log of a hundred thousand lines
// never holds the window, and of a larger log only its newest part, which the window says;
// nothing here writes to them.
#include "core/cleaning/LogEntries.h"

#include <QDialog>
#include <optional>
#include <string>
#include <thread>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace swh {
class LogEntryModel;
} // namespace swh

class LogWindow : public QDialog {
    Q_OBJECT
public:
    explicit LogWindow(QWidget* parent = nullptr);
    // Waits for a reading in progress.
    ~LogWindow() override;

    // Shows the logs below `dataFolder` (host, ending in "/") modally: those of the item
    // `itemName` (CP932), or of every item when none is given.
    void ShowLogs(const std::string& dataFolder, const std::optional<std::string>& itemName);
    // Waits until the logs are read and shown (tests, benches).
    void WaitUntilRead();
    // The chosen rows, as their logs hold them, onto the clipboard.
    void CopySelection();
    void OpenLogFolder();

    QLineEdit* EditFilter = nullptr;
    QTableView* LogView = nullptr;
    QLabel* LabelCount = nullptr;
    QLabel* LabelFailures = nullptr;
    QLabel* LabelShortened = nullptr;
    QPushButton* ButtonCopy = nullptr;
    QPushButton* ButtonOpenFolder = nullptr;
    QPushButton* ButtonClose = nullptr;
    swh::LogEntryModel* Entries = nullptr;
    // How much of each log is read, its newest part (tests make it small).
    std::size_t ReadLimit = swh::LogReadLimit;

private:
    void StartReading(const std::vector<swh::LogFile>& files);
    // On the GUI thread, once the reading has ended.
    void Finished();
    void ShowCount();

    std::string dataFolder_;
    std::thread reader_;
    bool reading_ = false;
    swh::LogEntries read_; // written by the reading thread, taken after the join
};
