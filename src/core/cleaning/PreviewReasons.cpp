// SPDX-License-Identifier: MIT
#include "core/cleaning/PreviewReasons.h"

#include "core/list/RulesFile.h"
#include "system/Clock.h"
#include "system/Cp932.h"

namespace swh {

std::string JudgedTimeText(const PreviewEntry& entry) {
    return entry.Judged == 0 ? std::string()
                             : FormatDateTime("mm/dd hh:mm", LocalDateTimeOf({entry.Judged, 0}));
}

std::string PreviewReasonText(const PreviewEntry& entry, const PreviewLimits& limits) {
    if (entry.Goes)
        return entry.Reason == PreviewReason::OverSizeCap
                   ? Cp932FromUtf8("容量の上限" + SizeRuleText(limits.KeepUnderBytes) +
                                   "を超える分（古い順）")
                   : std::string();
    switch (entry.Reason) {
    case PreviewReason::Pattern:
        return Cp932FromUtf8("例外設定「") + entry.Pattern + Cp932FromUtf8("」");
    case PreviewReason::TooNew: {
        // The age is judged by the later of the content's and the entry's change: a file copied
        // or unpacked with old dates counts from when it arrived, so the time is said with it.
        std::string text =
            Cp932FromUtf8("変更・移動から" + AgeRuleText(limits.KeepNewerMinutes) + "以内");
        if (const std::string judged = JudgedTimeText(entry); !judged.empty())
            text += Cp932FromUtf8("（") + judged + Cp932FromUtf8("）");
        return text;
    }
    case PreviewReason::SubFolderOption:
        return Cp932FromUtf8("サブフォルダを削除しない設定");
    case PreviewReason::OtherFileSystem:
        return Cp932FromUtf8("別のファイルシステム");
    case PreviewReason::HoldsKeptFiles:
        return Cp932FromUtf8("残すファイルを含むフォルダ");
    case PreviewReason::RefusedTarget:
        return Cp932FromUtf8("対象にできないフォルダ（ルート、ホーム、システムのフォルダ）");
    case PreviewReason::TrashFolder:
        return Cp932FromUtf8("ゴミ箱のフォルダ");
    case PreviewReason::Unreadable:
        return Cp932FromUtf8("読み取れないフォルダ");
    case PreviewReason::Missing:
        return Cp932FromUtf8("見つからないフォルダ");
    case PreviewReason::OverSizeCap:
        break;
    }
    return {};
}

} // namespace swh
