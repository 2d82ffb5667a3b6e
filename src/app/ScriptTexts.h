// SPDX-License-Identifier: MIT
#pragma once
// What a run or a preview from the command line says, in Japanese where the user's locale is
// Japanese, else in English, as --help does. UTF-8 here; the lines are given the terminal's
// character set when they are written. Names and folders come in as the list holds them (CP932),
// paths below a target as the file system names them.
#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/PreviewReasons.h"
#include "core/cleaning/RunOutcome.h"
#include "core/cleaning/TrashAccess.h"
#include "core/list/RulesFile.h"
#include "system/Result.h"

#include <cstdint>
#include <string>

namespace swh::script {

class Texts {
public:
    explicit Texts(bool japanese) : japanese_(japanese) {}

    // Lines for standard error, each naming what it is about.
    std::string NoList() const;
    std::string SettingsUnreadable(const std::string& hostPath, const Result& why) const;
    std::string ListUnreadable(const std::string& hostPath, const Result& why) const;
    // The rules file beside the list: it cannot be read (nothing is cleaned), or one of its lines
    // cannot (the line is passed over).
    std::string RulesUnreadable(const std::string& hostPath, const Result& why) const;
    std::string RulesLineUnread(const std::string& hostPath, const RulesProblem& line) const;
    std::string ListTooLarge(const std::string& hostPath) const;
    std::string UnknownItem(const std::string& typedName) const;
    std::string EntryFailed(const std::string& itemName, const std::string& path, bool isFolder,
                            const Result& why) const;
    std::string LogFailed(const std::string& itemName, const std::string& hostPath,
                          const Result& why) const;
    // The line for a target that was not cleaned as a whole, if it needs one on standard error.
    std::string TargetProblem(const ItemOutcome& item) const;
    std::string Stopped() const;

    // Lines for standard output.
    std::string ItemLine(const ItemOutcome& item) const;
    std::string TotalLine(const RunOutcome& run) const;
    std::string PreviewHeader(const std::string& itemName, const std::string& folder) const;
    // A file or folder that would go: its size, its path; a folder going whole is marked so.
    // `limits`: the item's own, for the reasons that name its age and its size cap.
    std::string PreviewGoes(const PreviewEntry& entry, const std::string& path,
                            const PreviewLimits& limits) const;
    std::string PreviewStays(const PreviewEntry& entry, const std::string& path,
                             const PreviewLimits& limits) const;
    std::string PreviewSummary(const std::string& itemName, const PreviewTotals& totals) const;

    // What an undo says: how many came back (standard output), each that did not and why, each
    // item whose last run deleted for good, a record that could not be read or written, and
    // that there was nothing to take back (standard error).
    std::string Undone(std::uint64_t restored) const;
    std::string NotUndone(const MovedEntry& entry, const Result& why) const;
    std::string DeletedForGood(const std::string& itemName) const;
    std::string RecordFailed(const std::string& hostPath, const Result& why) const;
    std::string NothingToUndo() const;

    // Why a call failed, in the user's language.
    std::string Reason(const Result& why) const;

private:
    bool japanese_;
};

} // namespace swh::script
