// SPDX-License-Identifier: MIT
#include "app/ScriptTexts.h"

#include "core/cleaning/PreviewReasons.h"
#include "core/list/RulesFile.h"
#include "core/list/SettingData.h"
#include "system/Cp932.h"
#include "system/ErrorText.h"
#include "system/NumberText.h"

#include <cerrno>
#include <cstring>

namespace swh::script {
namespace {

// Every standard-error line starts with this prefix. Standard-output lines do not: item lines,
// totals and preview lines. Where the rest of a line is a literal, it is wrapped in std::string
// first, because a pointer plus a literal does not concatenate. Elsewhere the parenthesised
// std::string on the right makes the + work.
constexpr const char* Program = "sorrelwickhaven: ";

// Item names and folders reach these texts as the list holds them (CP932). Every one goes through
// here before it is joined to the UTF-8 text.
std::string Name(const std::string& cp932) {
    return Utf8FromCp932(cp932);
}

// Every count in both languages goes through one formatter, so standard output and standard error
// group digits alike.
std::string Count(std::uint64_t n) {
    return GroupedDigits(n);
}

// "42 gone (40 into the trash), 3 kept, 1 failed, 1.2 MB freed" and its Japanese.
std::string Figures(bool japanese, std::uint64_t gone, std::uint64_t trashed, std::uint64_t kept,
                    std::uint64_t failed, std::uint64_t bytes) {
    // Both languages carry the same five figures in the same order. `failed` is already a sum made
    // by the caller: entry failures plus log failures for an item, or the run's Failures() for the
    // total.
    if (japanese)
        return "削除 " + Count(gone) + "件（うちゴミ箱へ " + Count(trashed) + "件）、残した " +
               Count(kept) + "件、失敗 " + Count(failed) + "件、" + ByteSizeText(bytes) + " 解放";
    return Count(gone) + " gone (" + Count(trashed) + " into the trash), " + Count(kept) +
           " kept, " + Count(failed) + " failed, " + ByteSizeText(bytes) + " freed";
}

} // namespace

// Only English needs a plural. 1 gives "1 entry put back", while 0 or 2 give "0 entries" or "2
// entries".
std::string Texts::Undone(std::uint64_t restored) const {
    return japanese_ ? Count(restored) + "件を元に戻しました"
                     : Count(restored) + (restored == 1 ? " entry" : " entries") + " put back";
}

std::string Texts::NotUndone(const MovedEntry& entry, const Result& why) const {
    // A name taken is the one case the user can mend: say whose name it is.
    if (why.Error() == EEXIST)
        return japanese_ ? Program + (entry.OriginalPath +
                                      " は同じ名前のものがあるため戻せません（ゴミ箱の " +
                                      entry.TrashName + " に残っています）")
                         : Program + ("cannot put back " + entry.OriginalPath +
                                      ": the name is taken (it stays in the trash as " +
                                      entry.TrashName + ")");
    // Either error means the thing under the trash name is gone, or is not what the journal
    // recorded. The user can do nothing about it, so no trash name is given.
    if (why.Error() == ESTALE || why.Error() == ENOENT)
        return japanese_ ? Program + (entry.OriginalPath +
                                      " はもうゴミ箱にないか、移動したときのものではありません")
                         : Program + ("cannot put back " + entry.OriginalPath +
                                      ": it is no longer the entry moved into the trash");
    // Any other error falls through to the generic line with Reason's words.
    return japanese_ ? Program + (entry.OriginalPath + " を戻せません（" + Reason(why) + "）")
                     : Program + ("cannot put back " + entry.OriginalPath + ": " + Reason(why));
}

// The item name comes from the journal as CP932, like the list's names, so it is converted.
std::string Texts::DeletedForGood(const std::string& itemName) const {
    return japanese_
               ? Program + ("アイテム「" + Name(itemName) +
                            "」の前回の削除はゴミ箱を使わなかったため元に戻せません")
               : Program + ("the last run of \"" + Name(itemName) +
                            "\" deleted for good (the trash was off): it cannot be taken back");
}

// The journal's path is printed as given, with no conversion.
std::string Texts::RecordFailed(const std::string& hostPath, const Result& why) const {
    return japanese_ ? Program + ("ゴミ箱への移動の記録 " + hostPath + " を読み書きできません（" +
                                  Reason(why) + "）")
                     : Program + ("cannot read or write the record of moves " + hostPath + ": " +
                                  Reason(why));
}

std::string Texts::NothingToUndo() const {
    return std::string(Program) + (japanese_ ? "元に戻せる削除はありません"
                                             : "nothing to take back: no run moved anything "
                                               "into the trash");
}

// Japanese takes the program's own table, held in CP932, and converts it. English uses the C
// library's message. That form of strerror_r returns a char* that may point into `buffer` or
// elsewhere; either way it is copied into the returned string before `buffer` ends.
std::string Texts::Reason(const Result& why) const {
    if (japanese_)
        return Utf8FromCp932(ErrorReasonText(why.Error()));
    // The C library's own words: the program never sets a locale for them, so they are English.
    char buffer[256];
    return ::strerror_r(why.Error(), buffer, sizeof buffer);
}

std::string Texts::NoList() const {
    return japanese_ ? std::string(Program) + "削除リストが指定されておらず、setting.ini の "
                                              "DefaultList にもありません"
                     : std::string(Program) + "no list given, and setting.ini names none "
                                              "(DefaultList)";
}

std::string Texts::SettingsUnreadable(const std::string& hostPath, const Result& why) const {
    return japanese_
               ? Program + ("設定ファイル " + hostPath + " を読み込めません（" + Reason(why) + "）")
               : Program + ("cannot read the settings " + hostPath + ": " + Reason(why));
}

std::string Texts::ListUnreadable(const std::string& hostPath, const Result& why) const {
    return japanese_
               ? Program + ("削除リスト " + hostPath + " を読み込めません（" + Reason(why) + "）")
               : Program + ("cannot read the list " + hostPath + ": " + Reason(why));
}

// The added clause matches ChooseItems, which stops with ScriptUsage when the rules cannot be
// read.
std::string Texts::RulesUnreadable(const std::string& hostPath, const Result& why) const {
    return japanese_ ? Program + ("ルールファイル " + hostPath + " を読み込めません（" +
                                  Reason(why) + "）。読み込めるまで削除は行いません")
                     : Program + ("cannot read the rules " + hostPath + ": " + Reason(why) +
                                  "; nothing is cleaned until they can be read");
}

std::string Texts::RulesLineUnread(const std::string& hostPath, const RulesProblem& line) const {
    const std::string number = std::to_string(line.Line);
    return japanese_ ? Program + ("ルールファイル " + hostPath + " の" + number + "行目「" +
                                  line.Text + "」を読めないため、飛ばしました")
                     : Program + (hostPath + ":" + number + ": cannot read \"" + line.Text +
                                  "\"; passed over");
}

std::string Texts::ListTooLarge(const std::string& hostPath) const {
    return japanese_ ? Program + ("削除リスト " + hostPath + " は大きすぎるため読み込めません")
                     : Program + ("the list " + hostPath + " is too large to be read");
}

// The typed name is the terminal's own text, so it is not passed through Name.
std::string Texts::UnknownItem(const std::string& typedName) const {
    return japanese_ ? Program + ("「" + typedName + "」というアイテムは削除リストにありません")
                     : Program + ("the list has no item named \"" + typedName + "\"");
}

// `path` is already UTF-8 from EntryPath. English says "remove" for a folder and "delete" for a
// file.
std::string Texts::EntryFailed(const std::string& itemName, const std::string& path, bool isFolder,
                               const Result& why) const {
    if (japanese_)
        return Program + (Name(itemName) + ": " + path + (isFolder ? " フォルダ" : "") +
                          "を削除できませんでした（" + Reason(why) + "）");
    return Program + (Name(itemName) + ": cannot " + (isFolder ? "remove " : "delete ") + path +
                      ": " + Reason(why));
}

std::string Texts::LogFailed(const std::string& itemName, const std::string& hostPath,
                             const Result& why) const {
    return japanese_ ? Program + (Name(itemName) + ": ログファイル " + hostPath +
                                  " に書き込めません（" + Reason(why) + "）")
                     : Program + (Name(itemName) + ": cannot write the log " + hostPath + ": " +
                                  Reason(why));
}

// Only five states get a standard-error line. Cleaned, Missing and Stopped return the empty
// string, which RunPrinter::ItemFinished takes as "nothing to complain of". Missing is still told
// on standard output by ItemLine.
std::string Texts::TargetProblem(const ItemOutcome& item) const {
    const std::string name = Name(item.ItemName);
    const std::string folder = Name(item.Folder);
    switch (item.Target) {
    case TargetState::Unreadable:
        return japanese_ ? Program + (name + ": フォルダ " + folder + " を読み込めません（" +
                                      Reason(item.TargetWhy) + "）")
                         : Program + (name + ": cannot read the folder " + folder + ": " +
                                      Reason(item.TargetWhy));
    case TargetState::Busy:
        return japanese_ ? Program + (name + ": フォルダ " + folder +
                                      " は別の処理が削除中のため、今回は削除しませんでした")
                         : Program + (name + ": skipped: another process is cleaning " + folder);
    case TargetState::Refused:
        return japanese_ ? Program + (name + ": フォルダ " + folder +
                                      " はルート、ホーム、システムのフォルダのため空にできません")
                         : Program + (name + ": " + folder +
                                      " is the root, a home folder or a system folder: never "
                                      "emptied");
    // This state carries no error of its own here. The reason shown is built from ENOMEM through
    // Reason, so it reads in the user's language like the others.
    case TargetState::Interrupted:
        return japanese_ ? Program + (name + ": 削除処理を中断しました（" +
                                      Reason(Result::Failed(Step::None, ENOMEM)) + "）")
                         : Program + (name + ": the cleaning ended early: " +
                                      Reason(Result::Failed(Step::None, ENOMEM)));
    // This state also comes from Preview, which builds an ItemOutcome for a target that
    // CleaningWalk will not walk.
    case TargetState::NotWalkable:
        return japanese_
                   ? Program + (name + ": フォルダ「" + folder + "」は絶対パスではありません")
                   : Program + (name + ": the folder \"" + folder + "\" is not an absolute path");
    case TargetState::Cleaned:
    case TargetState::Missing:
    case TargetState::Stopped:
        break;
    }
    return {};
}

std::string Texts::Stopped() const {
    return japanese_ ? std::string(Program) + "中止しました" : std::string(Program) + "stopped";
}

// The four states that left the target untouched only say "not cleaned"; their detail is already
// on standard error from TargetProblem. Cleaned, Stopped and Interrupted fall through to the
// figures, since they may have removed some entries first.
std::string Texts::ItemLine(const ItemOutcome& item) const {
    const std::string name = Name(item.ItemName) + ": ";
    switch (item.Target) {
    case TargetState::Missing:
        return name + (japanese_ ? "フォルダがありません: " : "no folder at ") + Name(item.Folder);
    case TargetState::Unreadable:
    case TargetState::Busy:
    case TargetState::Refused:
    case TargetState::NotWalkable:
        return name + (japanese_ ? "削除しませんでした" : "not cleaned");
    case TargetState::Cleaned:
    case TargetState::Stopped:
    case TargetState::Interrupted:
        break;
    }
    // The failed figure adds the entry failures to the log failures. For example, 2 entries that
    // could not be removed and 1 log that could not be written give "3 failed".
    std::string line = name + Figures(japanese_, item.FilesGone, item.FilesTrashed, item.FilesKept,
                                      item.Failed.size() + item.LogFailures, item.BytesGone);
    // Said only where a size cap took something: which rule took a file is the user's question.
    if (item.FilesOverCap > 0)
        line += japanese_ ? "（うち容量の上限で " + Count(item.FilesOverCap) + "件）"
                          : " (" + Count(item.FilesOverCap) + " over the size cap)";
    return line;
}

// The item count is every item in the run, including those that were refused, missing or busy.
std::string Texts::TotalLine(const RunOutcome& run) const {
    const std::string items = Count(run.Items.size());
    return (japanese_ ? "合計: " + items + " アイテム、" : "total: " + items + " items, ") +
           Figures(japanese_, run.FilesGone(), run.FilesTrashed(), run.FilesKept(), run.Failures(),
                   run.BytesGone());
}

// Header and summary lines start with "# ", which sets them apart from the tab-separated entry
// lines between them.
std::string Texts::PreviewHeader(const std::string& itemName, const std::string& folder) const {
    return "# " + Name(itemName) + ": " + Name(folder);
}

// The size is the raw byte count, with no grouping. A folder gets a trailing "/". For example, a
// 1024-byte file a.log under /t gives "1024\t/t/a.log".
std::string Texts::PreviewGoes(const PreviewEntry& entry, const std::string& path,
                               const PreviewLimits& limits) const {
    std::string line = std::to_string(entry.Size) + "\t" + path;
    if (entry.IsFolder)
        line += "/";
    // Only the size cap gets a reason on a "goes" line. Japanese uses the shared reason text,
    // while English names the item's cap from `limits`.
    if (entry.Reason == PreviewReason::OverSizeCap)
        line += "\t" + (japanese_ ? Utf8FromCp932(PreviewReasonText(entry, limits))
                                  : "over the size cap of " + SizeRuleText(limits.KeepUnderBytes) +
                                        ", oldest first");
    // A folder moved whole counts the entries inside it, so the one line stands for all of them.
    if (entry.WholeEntries > 0)
        line += japanese_ ? "\t（フォルダごとゴミ箱へ、" + Count(entry.WholeEntries) + "件）"
                          : "\t(into the trash whole, " + Count(entry.WholeEntries) + " entries)";
    return line;
}

std::string Texts::PreviewStays(const PreviewEntry& entry, const std::string& path,
                                const PreviewLimits& limits) const {
    std::string reason;
    // Japanese takes every reason from the shared PreviewReasonText. English builds its own words
    // for each reason below.
    if (japanese_) {
        reason = Utf8FromCp932(PreviewReasonText(entry, limits));
    } else {
        switch (entry.Reason) {
        case PreviewReason::Pattern:
            reason = "kept by the pattern \"" + Name(entry.Pattern) + "\"";
            break;
        case PreviewReason::TooNew: {
            // The item's age limit in minutes becomes a count and a unit. `units` is indexed by
            // that unit's value, so its order must follow AgeInUnit: minutes, hours, days.
            const AgeInUnit age = AgeOfMinutes(limits.KeepNewerMinutes);
            const char* units[] = {" minute(s)", " hour(s)", " day(s)"};
            // Judged by the later of the content's change and the entry's (a file moved or
            // unpacked in counts from when it arrived), so the time is given.
            reason = "changed or moved in within the last " + std::to_string(age.Count) +
                     units[static_cast<int>(age.Unit)];
            // When there is no judged time to show, the reason ends without parentheses.
            if (const std::string judged = JudgedTimeText(entry); !judged.empty())
                reason += " (" + judged + ")";
            break;
        }
        case PreviewReason::SubFolderOption:
            reason = "sub-folders are not touched (options)";
            break;
        case PreviewReason::OtherFileSystem:
            reason = "another file system";
            break;
        case PreviewReason::HoldsKeptFiles:
            reason = "holds what stays";
            break;
        case PreviewReason::RefusedTarget:
            reason = "never emptied (the root, a home folder or a system folder)";
            break;
        case PreviewReason::TrashFolder:
            reason = "a trash folder";
            break;
        case PreviewReason::Unreadable:
            reason = "cannot be read";
            break;
        case PreviewReason::Missing:
            reason = "not there";
            break;
        case PreviewReason::OverSizeCap:
            break;
        }
    }
    // The line is tab-separated: a leading "kept" marker, the path with "/" for a folder, and the
    // reason.
    return (japanese_ ? "残す\t" : "kept\t") + path + (entry.IsFolder ? "/" : "") + "\t" + reason;
}

// For example, 3 entries going and 2 staying give "# name: 3 would go (<size>), 2 stay". The size
// comes from ByteSizeText over GoBytes.
std::string Texts::PreviewSummary(const std::string& itemName, const PreviewTotals& totals) const {
    const std::string name = Name(itemName) + ": ";
    if (japanese_)
        return "# " + name + "削除 " + Count(totals.GoCount) + "件（" +
               ByteSizeText(totals.GoBytes) + "）、残す " + Count(totals.StayCount) + "件";
    return "# " + name + Count(totals.GoCount) + " would go (" + ByteSizeText(totals.GoBytes) +
           "), " + Count(totals.StayCount) + " stay";
}

} // namespace swh::script
