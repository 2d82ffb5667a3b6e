// SPDX-License-Identifier: MIT
#pragma once
// The trashes as one item's walk sees them, with each entry that goes into one written down in the
// record of moved entries as it goes: the walk itself knows nothing of the record.
#include "core/cleaning/TrashAccess.h"
#include "core/cleaning/TrashJournal.h"

#include <functional>
#include <string>

namespace swh {

class RecordingTrash : public TrashAccess {
public:
    // `recordFailed` is told when the record could not be written: the entry is in the trash all
    // the same, and stays there unrecorded.
    RecordingTrash(const TrashAccess& trash, TrashJournal& journal, std::string run,
                   std::string item, std::function<void(const Result&)> recordFailed);

    bool LiesInsideTrash(const Directory& folder) const override;
    bool IsTrashFolder(const Directory& folder, const std::string& hostName) const override;
    Directory TrashRecordsOf(const Directory& folder) const override;
    std::unique_ptr<TrashMover> NewMover() const override;
    Result Restore(const MovedEntry& entry) const override;
    Result Purge(const MovedEntry& entry) const override;
    bool StillThere(const MovedEntry& entry) const override;

    // Writes what `result` moved from `originalHostPath`.
    void Record(const TrashResult& result, const std::string& originalHostPath) const;

private:
    const TrashAccess& trash_;
    TrashJournal& journal_;
    std::string run_;
    std::string item_;
    std::function<void(const Result&)> recordFailed_;
};

} // namespace swh
