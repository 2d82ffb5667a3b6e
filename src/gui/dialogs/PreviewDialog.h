// SPDX-License-Identifier: MIT
#pragma once
// PreviewDialog: what a cleaning of one item would do if it ran now, shown before it does: two
// lists, "削除" and "残す" (with the reason each entry stays), and the counts and sizes at the top.
// The very walk of a cleaning runs, in the mode that changes nothing, on a thread of its own; the
// lists grow while it goes on, and closing the window stops it.
#include "core/cleaning/CleaningPreview.h"

#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace swh {
class PreviewListModel;
} // namespace swh

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(QWidget* parent = nullptr);
    ~PreviewDialog() override;

    // Shows the preview of `item` with `settings` modally, until the user closes it.
    void Preview(const swh::Item& item, const swh::CleaningSettings& settings);
    // Waits for the walk to end and shows all it found (tests).
    void WaitForPreview();

    QLabel* LabelTarget = nullptr;
    QLabel* LabelSummary = nullptr;
    QTableView* ListViewDelete = nullptr;
    QTableView* ListViewKeep = nullptr;
    QPushButton* ButtonClose = nullptr;
    swh::PreviewListModel* DeleteList = nullptr;
    swh::PreviewListModel* KeepList = nullptr;

private:
    // Takes what the walk found since the last look into the lists and the summary.
    void ShowFound();
    void Stop();

    std::unique_ptr<swh::PreviewCollector> collector_;
    std::thread walk_;
    std::atomic<bool> walkEnded_{true};
    QTimer* refresh_ = nullptr;
};
