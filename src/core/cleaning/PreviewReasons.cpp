// SPDX-License-Identifier: MIT
#include "core/cleaning/PreviewReasons.h"

#include "core/list/SettingData.h"
#include "system/Cp932.h"

namespace swh {

std::string PreviewReasonText(const PreviewEntry& entry, int keepNewerMinutes) {
    switch (entry.Reason) {
    case PreviewReason::Pattern:
        return Cp932FromUtf8("例外設定「") + entry.Pattern + Cp932FromUtf8("」");
    case PreviewReason::TooNew: {
        const AgeInUnit age = AgeOfMinutes(keepNewerMinutes);
        const char* units[] = {"分", "時間", "日"};
        return Cp932FromUtf8("更新から" + std::to_string(age.Count) +
                             units[static_cast<int>(age.Unit)] + "以内");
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
    }
    return {};
}

} // namespace swh
