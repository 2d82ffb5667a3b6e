// SPDX-License-Identifier: MIT
#include "core/cleaning/RecordingTrash.h"

#include <ctime>
#include <utility>

namespace swh {
namespace {

// Wraps the mover of the wrapped trash: each move is passed on, then its result is handed to the
// RecordingTrash that made this mover, to be recorded.
class RecordingMover : public TrashMover {
public:
    RecordingMover(std::unique_ptr<TrashMover> mover, const RecordingTrash& trash)
        : mover_(std::move(mover)), trash_(trash) {}

    TrashResult Move(const Directory& folder, const std::string& hostName,
                     const std::string& originalHostPath, TDateTime deletionTime) override {
        // The testing hook set on this mover is copied onto the inner mover before each move,
        // since the inner one does the rename.
        mover_->BeforeRenameForTesting = BeforeRenameForTesting;
        const TrashResult result = mover_->Move(folder, hostName, originalHostPath, deletionTime);
        // Recording follows the move and never changes the result returned; Record ignores any
        // outcome but Moved.
        trash_.Record(result, originalHostPath);
        return result;
    }
    TrashResult MoveFolder(const Directory& folder, const std::string& hostName,
                           const std::string& originalHostPath, TDateTime deletionTime,
                           const FolderCheck& stillAllGoes) override {
        mover_->BeforeRenameForTesting = BeforeRenameForTesting;
        const TrashResult result =
            mover_->MoveFolder(folder, hostName, originalHostPath, deletionTime, stillAllGoes);
        trash_.Record(result, originalHostPath);
        return result;
    }

private:
    std::unique_ptr<TrashMover> mover_;
    // Held by reference: the RecordingTrash that made this mover must outlive it.
    const RecordingTrash& trash_;
};

} // namespace

RecordingTrash::RecordingTrash(const TrashAccess& trash, TrashJournal& journal, std::string run,
                               std::string item, std::function<void(const Result&)> recordFailed)
    : trash_(trash), journal_(journal), run_(std::move(run)), item_(std::move(item)),
      recordFailed_(std::move(recordFailed)) {}

// These queries, Restore, Purge and StillThere go to the wrapped trash unchanged; only moves made
// through NewMover are recorded.
bool RecordingTrash::LiesInsideTrash(const Directory& folder) const {
    return trash_.LiesInsideTrash(folder);
}

bool RecordingTrash::IsTrashFolder(const Directory& folder, const std::string& hostName) const {
    return trash_.IsTrashFolder(folder, hostName);
}

Directory RecordingTrash::TrashRecordsOf(const Directory& folder) const {
    return trash_.TrashRecordsOf(folder);
}

std::unique_ptr<TrashMover> RecordingTrash::NewMover() const {
    return std::make_unique<RecordingMover>(trash_.NewMover(), *this);
}

Result RecordingTrash::Restore(const MovedEntry& entry) const {
    return trash_.Restore(entry);
}

Result RecordingTrash::Purge(const MovedEntry& entry) const {
    return trash_.Purge(entry);
}

bool RecordingTrash::StillThere(const MovedEntry& entry) const {
    return trash_.StillThere(entry);
}

void RecordingTrash::Record(const TrashResult& result, const std::string& originalHostPath) const {
    // Only an entry that actually went into the trash gets a line in the record.
    if (result.Outcome != TrashOutcome::Moved)
        return;
    MovedEntry entry;
    entry.Run = run_;
    // MovedAt is the clock time when the record is made, after the move; DeletionDate comes from
    // the mover's result.
    entry.MovedAt = std::time(nullptr);
    entry.Item = item_;
    entry.TrashFolder = result.TrashFolder;
    entry.TrashName = result.TrashName;
    entry.OriginalPath = originalHostPath;
    entry.RecordPath = result.RecordPath;
    entry.DeletionDate = result.DeletionDate;
    entry.Bytes = result.Bytes;
    entry.IsFolder = result.IsFolder;
    entry.Device = result.Device;
    entry.Inode = result.Inode;
    // A failed write goes to recordFailed_ when one was given; the entry stays in the trash either
    // way.
    if (const Result written = journal_.Moved(entry); !written && recordFailed_)
        recordFailed_(written);
}

} // namespace swh
