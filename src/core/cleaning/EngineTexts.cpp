// SPDX-License-Identifier: MIT
#include "core/cleaning/EngineTexts.h"

#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/HostPath.h"

namespace swh::texts {

// Each use defines a function that converts its UTF-8 literal to CP932 on the first call and keeps
// the result in a function-local static, so later calls return the same string with no further
// conversion.
#define SWH_TEXT(Name, Utf8)                                                                       \
    const std::string& Name() {                                                                    \
        static const std::string text = Cp932FromUtf8(Utf8);                                       \
        return text;                                                                               \
    }

SWH_TEXT(Attention, "注意")
SWH_TEXT(Error, "エラー")
SWH_TEXT(Confirmation, "確認")
SWH_TEXT(ListUnreadable, "削除リストを読み込めません。\n設定画面から設定してください。")
SWH_TEXT(ListWithoutItems,
         "削除リストにアイテムが設定されていません。\n設定画面から設定してください。")
SWH_TEXT(ListTooLarge, "削除リストが大きすぎるため読み込めません。\n")
SWH_TEXT(DueDatePassed, "削除日時が過ぎているため設定から除外しました。")
SWH_TEXT(InvalidItem, "アイテムの設定が不正です。\n再設定してください。")
SWH_TEXT(Deleted, "削除を実行しました。")
SWH_TEXT(NotDeleted, "削除できませんでした。")

#undef SWH_TEXT

std::string LogNotWritable(const std::string& path, const std::string& reason) {
    // The texts below join in strings from the caller, so they convert only their own literal
    // parts, on every call; `reason` and `path` must already be CP932.
    return Cp932FromUtf8("ログファイルに書き込めません（") + reason + Cp932FromUtf8("）。\n") +
           path;
}

std::string TargetUnreadable(const std::string& folder, const std::string& reason) {
    return Cp932FromUtf8("フォルダを読み込めません（") + reason + Cp932FromUtf8("）。\n") + folder;
}

// Unlike the notice above, the log entry puts the folder first and has no line break, so it fits
// on one log line.
std::string TargetUnreadableLogEntry(const std::string& folder, const std::string& reason) {
    return folder + Cp932FromUtf8("（") + reason + Cp932FromUtf8("）");
}

std::string TargetBusyLogEntry(const std::string& folder) {
    return folder + Cp932FromUtf8("（別の処理が削除中のため今回は行いません）");
}

std::string TargetBusy(const std::string& folder) {
    return Cp932FromUtf8("別の処理が削除中のため、今回は削除しませんでした。\n") + folder;
}

std::string WalkInterrupted(const std::string& itemName) {
    return Cp932FromUtf8("削除処理を中断しました。\n") + itemName;
}

// Only Unreadable, Busy, Interrupted and NotWalkable give a notice; every other state falls
// through to nullopt, so the caller shows nothing for them.
std::optional<std::string> FailureNotice(const ItemOutcome& outcome) {
    switch (outcome.Target) {
    case TargetState::Unreadable:
        // The Result kept for an unreadable target supplies the error whose reason text goes into
        // the notice.
        return TargetUnreadable(outcome.Folder, ErrorReasonText(outcome.TargetWhy.Error()));
    case TargetState::Busy:
        return TargetBusy(outcome.Folder);
    case TargetState::Interrupted:
        return WalkInterrupted(outcome.ItemName);
    case TargetState::NotWalkable:
        return InvalidItem();
    case TargetState::Cleaned:
    case TargetState::Missing:
    case TargetState::Refused:
    case TargetState::Stopped:
        break;
    }
    return std::nullopt;
}

// The host path is converted with Cp932FromHostName, so the whole notice is CP932 like the other
// texts.
std::string SettingsUnreadable(const std::string& hostPath, const Result& why) {
    return Cp932FromUtf8("設定ファイルを読み込めません（") + ErrorReasonText(why.Error()) +
           Cp932FromUtf8("）。読み込めるまで削除は行いません。\n") + Cp932FromHostName(hostPath);
}

std::string LogFailureNotice(const std::string& hostPath, const Result& why) {
    return LogNotWritable(Cp932FromHostName(hostPath), ErrorReasonText(why.Error()));
}

std::string RulesUnreadable(const std::string& hostPath, const Result& why) {
    return Cp932FromUtf8("ルールファイルを読み込めません（") + ErrorReasonText(why.Error()) +
           Cp932FromUtf8("）。\n") + Cp932FromHostName(hostPath);
}

std::string RulesLinesUnread(const std::string& hostPath, const std::vector<RulesProblem>& lines) {
    // A few lines name the trouble; a file that is all wrong need not fill the screen.
    constexpr std::size_t Shown = 5;
    std::string text = Cp932FromUtf8("ルールファイルの次の行を読めないため、飛ばしました。\n");
    // The line number and the line's text are joined before the conversion, so each problem's Text
    // is taken as UTF-8.
    for (std::size_t i = 0; i < lines.size() && i < Shown; ++i)
        text += Cp932FromUtf8(std::to_string(lines[i].Line) + "行目：" + lines[i].Text + "\n");
    if (lines.size() > Shown)
        text += Cp932FromUtf8("ほか" + std::to_string(lines.size() - Shown) + "行\n");
    return text + Cp932FromHostName(hostPath);
}

} // namespace swh::texts
