// SPDX-License-Identifier: MIT
#include "gui/tray/CleaningWorker.h"

#include "gui/qt/TerminationSignals.h"
#include "system/FolderStatus.h"

namespace swh {

class CleaningWorker::Report : public CleaningReport {
public:
    explicit Report(CleaningWorker& worker) : worker_(worker) {}
    void ItemStarted(const std::string& itemName) override {
        const std::lock_guard lock(worker_.mutex_);
        worker_.itemName_ = itemName;
    }
    void Balloon(const std::string& title, const std::string& text) override {
        // Only the newest balloon is ever shown, so each one replaces the one before it.
        const std::lock_guard lock(worker_.mutex_);
        if (!worker_.balloon_)
            worker_.balloon_.emplace();
        if (worker_.balloon_->Title != title)
            worker_.balloon_->Title = title;
        if (worker_.balloon_->Text != text)
            worker_.balloon_->Text = text;
    }
    void FileGone() override { worker_.filesGone_.fetch_add(1, std::memory_order_relaxed); }
    void ItemFinished(const ItemRun& run) override {
        const std::lock_guard lock(worker_.mutex_);
        worker_.runs_.push_back(run);
    }
    void Failure(const std::string& title, const std::string& text) override {
        const std::lock_guard lock(worker_.mutex_);
        worker_.failures_.push_back({title, text});
    }
    bool StopRequested() override {
        return worker_.stopRequested_.load(std::memory_order_relaxed) || TerminationRequested();
    }

private:
    CleaningWorker& worker_;
};

CleaningWorker::CleaningWorker(QObject* parent) : QObject(parent) {}

CleaningWorker::~CleaningWorker() {
    RequestStop();
    Wait();
}

void CleaningWorker::Start(std::vector<Item> items, CleaningSettings settings) {
    if (IsRunning() || items.empty())
        return;
    stopRequested_.store(false);
    ended_.store(false);
    filesGone_.store(0);
    {
        const std::lock_guard lock(mutex_);
        itemName_ = items.front().Name();
        balloon_.reset();
        failures_.clear();
        runs_.clear();
    }
    active_ = true;
    thread_ = std::thread(&CleaningWorker::Run, this, std::move(items), std::move(settings),
                          HooksForTesting);
}

void CleaningWorker::Run(std::vector<Item> items, CleaningSettings settings, WalkHooks hooks) {
    Report report(*this);
    // Taken once for the run: a thousand small items due together would otherwise each read the
    // password database and the mount table again.
    ProtectedPlaces places;
    settings.Walk.Places = &places;
    for (const Item& item : items) {
        // An item's walk that fails ends where it stands, with its error-log line and a notice,
        // and the next item is cleaned, as a file that fails is passed over.
        try {
            CleanItem(item, settings, report, hooks);
        } catch (...) {
            ReportInterruptedItem(item, settings, report);
        }
    }
    ended_.store(true);
    emit Finished();
}

void CleaningWorker::Wait() {
    if (thread_.joinable())
        thread_.join();
}

void CleaningWorker::Collect() {
    Wait();
    active_ = false;
}

CleaningWorker::Progress CleaningWorker::CurrentProgress() const {
    const std::lock_guard lock(mutex_);
    return Progress{itemName_, filesGone_.load(std::memory_order_relaxed)};
}

std::vector<ItemRun> CleaningWorker::TakeRuns() {
    const std::lock_guard lock(mutex_);
    return std::exchange(runs_, {});
}

std::vector<CleaningWorker::Balloon> CleaningWorker::TakeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

std::optional<CleaningWorker::Balloon> CleaningWorker::TakeBalloon() {
    const std::lock_guard lock(mutex_);
    return std::exchange(balloon_, std::nullopt);
}

} // namespace swh
