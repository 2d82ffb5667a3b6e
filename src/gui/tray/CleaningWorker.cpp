// SPDX-License-Identifier: MIT
#include "gui/tray/CleaningWorker.h"

#include "core/cleaning/EngineTexts.h"
#include "system/TerminationRequest.h"

namespace swh {

// The run's events as the tray shows them: a balloon for each file (the newest one wins), a
// notice for each failure the user must see whatever the balloon setting says.
class CleaningWorker::Events : public RunEvents {
public:
    // The balloon setting is fixed for the whole run when Events is built.
    Events(CleaningWorker& worker, bool showBaloon) : worker_(worker), showBaloon_(showBaloon) {}

    // Runs on the worker thread; the mutex keeps CurrentProgress on the GUI thread from reading
    // the name while it is being written.
    void ItemStarted(const Item& item) override {
        const std::lock_guard lock(worker_.mutex_);
        worker_.itemName_ = item.Name();
    }
    // Only files are counted and announced; a removed folder changes nothing here.
    void EntryGone(const Item&, const WalkEntry&, bool isFolder) override {
        if (isFolder)
            return;
        // Relaxed order is enough because the count is only read as a progress figure and does not
        // order any other data.
        worker_.filesGone_.fetch_add(1, std::memory_order_relaxed);
        if (showBaloon_)
            Balloon(texts::Confirmation(), texts::Deleted());
    }
    void EntryFailed(const Item&, const EntryFailure& failure) override {
        if (!failure.IsFolder && showBaloon_)
            Balloon(texts::Error(), texts::NotDeleted());
    }
    void LogFailed(const Item&, const std::string& hostPath, const Result& why) override {
        Failure(texts::LogFailureNotice(hostPath, why));
    }
    void ItemFinished(const ItemOutcome& outcome) override {
        // A failure notice is queued whatever the balloon setting, before the outcome joins runs_.
        if (const std::optional<std::string> notice = texts::FailureNotice(outcome))
            Failure(*notice);
        const std::lock_guard lock(worker_.mutex_);
        worker_.runs_.push_back(outcome);
    }
    bool StopRequested() override {
        // Either the tray's stop or a termination signal ends the run at the engine's next check.
        return worker_.stopRequested_.load(std::memory_order_relaxed) || TerminationRequested();
    }

private:
    void Balloon(const std::string& title, const std::string& text) {
        // Only the newest balloon is ever shown, so each one replaces the one before it.
        const std::lock_guard lock(worker_.mutex_);
        // TakeBalloon leaves the optional empty, so the next event creates it again.
        if (!worker_.balloon_)
            worker_.balloon_.emplace();
        if (worker_.balloon_->Title != title)
            worker_.balloon_->Title = title;
        if (worker_.balloon_->Text != text)
            worker_.balloon_->Text = text;
    }
    void Failure(const std::string& text) {
        const std::lock_guard lock(worker_.mutex_);
        // Unlike balloons, failures pile up in order, and none is dropped until TakeFailures takes
        // them.
        worker_.failures_.push_back({texts::Error(), text});
    }

    CleaningWorker& worker_;
    bool showBaloon_;
};

CleaningWorker::CleaningWorker(QObject* parent) : QObject(parent) {}

// The thread is stopped and joined before the members it uses go away; destroying a joinable
// std::thread would call std::terminate.
CleaningWorker::~CleaningWorker() {
    RequestStop();
    Wait();
}

void CleaningWorker::Start(RunRequest request) {
    // With no items, no thread starts and Finished is never emitted.
    if (IsRunning() || request.Items.empty())
        return;
    // Reset before the thread starts, so nothing from the previous run shows through.
    stopRequested_.store(false);
    ended_.store(false);
    filesGone_.store(0);
    {
        const std::lock_guard lock(mutex_);
        // Progress names the first item even before the worker reports ItemStarted for it.
        itemName_ = request.Items.front().Name();
        balloon_.reset();
        failures_.clear();
        runs_.clear();
    }
    active_ = true;
    // The test hooks replace any the caller put in the request.
    request.Hooks = HooksForTesting;
    // The request is moved into the thread, which owns it for the run.
    thread_ = std::thread(&CleaningWorker::Run, this, std::move(request));
}

void CleaningWorker::Run(RunRequest request) {
    Events events(*this, request.Settings.ShowBaloon);
    RunCleaning(request, events);
    // ended_ is set before Finished, so a slot reacting to Finished sees it; the signal is emitted
    // on the worker thread.
    ended_.store(true);
    emit Finished();
}

void CleaningWorker::Wait() {
    if (thread_.joinable())
        thread_.join();
}

// Call after Finished and before the next Start: it joins the thread and marks the worker idle.
void CleaningWorker::Collect() {
    Wait();
    active_ = false;
}

CleaningWorker::Progress CleaningWorker::CurrentProgress() const {
    const std::lock_guard lock(mutex_);
    return Progress{itemName_, filesGone_.load(std::memory_order_relaxed)};
}

// The exchange leaves runs_ empty, so each outcome is handed out only once.
std::vector<ItemOutcome> CleaningWorker::TakeRuns() {
    const std::lock_guard lock(mutex_);
    return std::exchange(runs_, {});
}

std::vector<CleaningWorker::Balloon> CleaningWorker::TakeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

// The newest balloon is handed out once; an empty result means nothing new since the last call.
std::optional<CleaningWorker::Balloon> CleaningWorker::TakeBalloon() {
    const std::lock_guard lock(mutex_);
    return std::exchange(balloon_, std::nullopt);
}

} // namespace swh
