// SPDX-License-Identifier: MIT
#pragma once
// Runs a purge of what the program moved into the trash off the GUI thread: a hundred thousand
// entries take seconds, which the tray menu and the windows must not wait for. One purge at a
// time; its report is handed to the GUI thread when it ends.
#include "gui/tray/TrashPurge.h"

#include <QObject>
#include <atomic>
#include <ctime>
#include <thread>

namespace swh {

class TrashPurgeWorker : public QObject {
    Q_OBJECT
public:
    explicit TrashPurgeWorker(QObject* parent = nullptr);
    // Waits for a purge in progress.
    ~TrashPurgeWorker() override;

    // Purges on a thread of its own the entries moved before `before`; false (nothing begun)
    // while a purge runs.
    bool Start(std::time_t before);
    bool IsRunning() const { return thread_.joinable(); }
    // Waits for the purge in progress, if any, and delivers its report at once.
    void Wait();

signals:
    // On the GUI thread, once a purge has ended.
    void Finished(const swh::PurgeReport& report);

private:
    void Deliver();

    std::thread thread_;
    PurgeReport report_; // written by the purge's thread, read after the join
    std::atomic<bool> ended_{false};
};

} // namespace swh
