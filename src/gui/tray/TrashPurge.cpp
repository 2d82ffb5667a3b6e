// SPDX-License-Identifier: MIT
#include "gui/tray/TrashPurge.h"

#include "core/cleaning/PurgeLog.h"
#include "core/cleaning/TrashUndo.h"
#include "desktop/CleaningSetup.h"
#include "desktop/DataFolder.h"
#include "desktop/Trash.h"
#include "system/Clock.h"
#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/HostPath.h"
#include "system/NumberText.h"

namespace swh {

// Purged is counted whatever happens, and the log is written for whatever went. Only one failure
// is told, in this order: entries that could not go (their count and the first one's path and
// error), then the record, then the log.
PurgeReport PurgeOurTrash(std::time_t before) {
    TrashJournal journal = ProgramTrashJournal();
    const PurgeOutcome outcome = PurgeMovedBefore(journal, DesktopTrash(), before);
    PurgeReport report;
    report.Purged = outcome.Purged.size();
    const Result logged = WritePurgeLog(DataFolder(), outcome.Purged, Now());
    if (!outcome.Failed.empty()) {
        const EntryReturn& first = outcome.Failed.front();
        report.Failure = Cp932FromUtf8("ゴミ箱から完全に削除できなかったものがあります（") +
                         GroupedDigits(outcome.Failed.size()) + Cp932FromUtf8("件）。\n") +
                         Cp932FromHostName(first.Entry.OriginalPath) + Cp932FromUtf8("（") +
                         ErrorReasonText(first.Why.Error()) + Cp932FromUtf8("）");
    } else if (!outcome.Record) {
        report.Failure = Cp932FromUtf8("ゴミ箱への移動の記録を読み書きできません（") +
                         ErrorReasonText(outcome.Record.Error()) + Cp932FromUtf8("）。\n") +
                         Cp932FromHostName(journal.Path());
    } else if (!logged) {
        report.Failure = Cp932FromUtf8("ログファイルに書き込めません（") +
                         ErrorReasonText(logged.Error()) + Cp932FromUtf8("）。\n") +
                         Cp932FromHostName(DataFolder() + "PurgeLog/Purge.log");
    }
    return report;
}

// The cast comes before the product, so the day count is multiplied in time_t and not in int. With
// days = 30, the moment is now minus 2,592,000 seconds.
std::time_t PurgeMoment(int days) {
    return std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 60 * 60;
}

} // namespace swh
