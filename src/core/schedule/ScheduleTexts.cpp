// SPDX-License-Identifier: MIT
#include "core/schedule/ScheduleTexts.h"

#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/HostPath.h"
#include "system/NumberText.h"

namespace swh::texts {

std::string LastRunsUnreadable(const std::string& hostPath, const Result& why) {
    // The reason comes from ReadErrorReasonText, the read side's wording; the path follows on a
    // line of its own, turned from host bytes into CP932.
    return Cp932FromUtf8("実行時刻の記録を読み込めません（") + ReadErrorReasonText(why.Error()) +
           Cp932FromUtf8("）。間隔指定のアイテムは今から数え、記録は書き換えません。\n") +
           Cp932FromHostName(hostPath);
}

std::string LastRunsLinesSkipped(const std::string& hostPath, std::size_t lines) {
    // The count is written with its digits grouped, and only the count is told, not which lines.
    return Cp932FromUtf8("実行時刻の記録の ") + GroupedDigits(lines) +
           Cp932FromUtf8(" 行を読めません。その行のアイテムは今から数えます。\n") +
           Cp932FromHostName(hostPath);
}

std::string LastRunsNotSaved(const std::string& hostPath, const Result& why) {
    // Unlike the unreadable notice, the reason here comes from ErrorReasonText.
    return Cp932FromUtf8("実行時刻の記録を保存できません（") + ErrorReasonText(why.Error()) +
           Cp932FromUtf8("）。次の起動では間隔を今から数えます。\n") + Cp932FromHostName(hostPath);
}

} // namespace swh::texts
