// SPDX-License-Identifier: MIT
#include "gui/tray/TrashPurgeWorker.h"

#include <QMetaObject>

namespace swh {

TrashPurgeWorker::TrashPurgeWorker(QObject* parent) : QObject(parent) {}

TrashPurgeWorker::~TrashPurgeWorker() {
    if (thread_.joinable())
        thread_.join();
}

bool TrashPurgeWorker::Start(std::time_t before) {
    if (thread_.joinable())
        return false;
    ended_.store(false);
    thread_ = std::thread([this, before] {
        report_ = PurgeOurTrash(before);
        ended_.store(true);
        QMetaObject::invokeMethod(this, &TrashPurgeWorker::Deliver, Qt::QueuedConnection);
    });
    return true;
}

void TrashPurgeWorker::Wait() {
    if (!thread_.joinable())
        return;
    thread_.join();
    Deliver();
}

void TrashPurgeWorker::Deliver() {
    // The queued call of a purge already delivered by Wait comes late: nothing to do.
    if (!ended_.exchange(false))
        return;
    if (thread_.joinable())
        thread_.join();
    emit Finished(report_);
}

} // namespace swh
