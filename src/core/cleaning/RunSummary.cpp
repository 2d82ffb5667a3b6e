// SPDX-License-Identifier: MIT
#include "core/cleaning/RunSummary.h"

#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/NumberText.h"

namespace swh {

std::string ItemRunLine(const ItemOutcome& run) {
    const std::string begun = run.ItemName + " " + FormatDateTime("hh:mm", run.Started) + " ";
    // A folder that is not there, cannot be read or was left for another process is what the run
    // has to say: "0件 0 B" would pass for an empty folder.
    switch (run.Target) {
    case TargetState::Missing:
    case TargetState::Unreadable:
        return begun + ErrorReasonText(run.TargetWhy.Error());
    case TargetState::Busy:
        return begun + Cp932FromUtf8("別の処理が削除中");
    case TargetState::Refused:
        return begun + Cp932FromUtf8("空にできないフォルダ");
    default:
        break;
    }
    std::string line =
        begun + GroupedDigits(run.FilesGone) + Cp932FromUtf8("件 ") + ByteSizeText(run.BytesGone);
    if (run.FilesTrashed > 0)
        line +=
            Cp932FromUtf8("（ゴミ箱へ ") + GroupedDigits(run.FilesTrashed) + Cp932FromUtf8("件）");
    if (run.FilesOverCap > 0)
        line += Cp932FromUtf8("（容量の上限で ") + GroupedDigits(run.FilesOverCap) +
                Cp932FromUtf8("件）");
    return line;
}

std::string RunTotalsLine(const std::vector<ItemOutcome>& runs) {
    std::uint64_t gone = 0, trashed = 0, bytes = 0;
    for (const ItemOutcome& run : runs) {
        gone += run.FilesGone;
        trashed += run.FilesTrashed;
        bytes += run.BytesGone;
    }
    std::string line = GroupedDigits(runs.size()) + Cp932FromUtf8(" アイテム ") +
                       FormatDateTime("hh:mm", runs.front().Started) + " " + GroupedDigits(gone) +
                       Cp932FromUtf8("件 ") + ByteSizeText(bytes);
    if (trashed > 0)
        line += Cp932FromUtf8("（ゴミ箱へ ") + GroupedDigits(trashed) + Cp932FromUtf8("件）");
    return line;
}

} // namespace swh
