// SPDX-License-Identifier: MIT
#include "gui/tray/RunQueue.h"

#include "gui/tray/CleaningWorker.h"

#include <QTimer>

namespace swh {

RunQueue::RunQueue(QObject* parent) : QObject(parent) {
    Worker_ = new CleaningWorker(this);
    connect(Worker_, &CleaningWorker::Finished, this, &RunQueue::Finished);
    // The tip and the balloons follow a cleaning a few times a second, however fast it goes.
    ProgressTimer_ = new QTimer(this);
    ProgressTimer_->setInterval(250);
    connect(ProgressTimer_, &QTimer::timeout, this, &RunQueue::Progress);
}

bool RunQueue::IsCleaning() const {
    return Worker_->IsRunning();
}

void RunQueue::WhenIdle(std::function<void()> operation) {
    if (IsCleaning() || !Waiting_.empty()) {
        Waiting_.push_back(std::move(operation));
        return;
    }
    operation();
}

void RunQueue::Start(RunRequest request) {
    Worker_->Start(std::move(request));
    ProgressTimer_->start();
}

void RunQueue::Finished() {
    // A notice of a cleaning already collected (by WaitForCleaning) comes late: nothing to do.
    if (!Worker_->IsRunning() || !Worker_->HasEnded())
        return;
    Worker_->Collect();
    ProgressTimer_->stop();
    emit Progress();
    emit Ended();
    RunWaiting();
}

void RunQueue::WaitForCleaning() {
    while (IsCleaning()) {
        Worker_->Wait();
        Finished();
    }
}

void RunQueue::RunWaiting() {
    while (!IsCleaning() && !Waiting_.empty()) {
        std::function<void()> operation = std::move(Waiting_.front());
        Waiting_.pop_front();
        operation();
    }
}

void RunQueue::DropWaitingAndStop() {
    Waiting_.clear();
    Worker_->RequestStop();
}

void RunQueue::StopAndWait() {
    Worker_->RequestStop();
    Worker_->Wait();
}

bool RunQueue::StopRequested() const {
    return Worker_->StopRequested();
}

} // namespace swh
