// SPDX-License-Identifier: MIT
#include "system/Result.h"

namespace swh {

// Each step maps to a fixed lowercase name; SyncFolder is written "sync-folder".
const char* StepName(Step step) {
    switch (step) {
    case Step::None:
        return "none";
    case Step::Open:
        return "open";
    case Step::List:
        return "list";
    case Step::Read:
        return "read";
    case Step::Status:
        return "status";
    case Step::Check:
        return "check";
    case Step::Create:
        return "create";
    case Step::Write:
        return "write";
    case Step::Sync:
        return "sync";
    case Step::Close:
        return "close";
    case Step::Rename:
        return "rename";
    case Step::Remove:
        return "remove";
    case Step::SyncFolder:
        return "sync-folder";
    case Step::Lock:
        return "lock";
    }
    // A value outside the enumerators, as a cast from a stray number could give, falls out of the
    // switch to this.
    return "?";
}

} // namespace swh
