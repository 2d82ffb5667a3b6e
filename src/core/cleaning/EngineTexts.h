// SPDX-License-Identifier: MIT
#pragma once
// The engine's balloon texts, converted to CP932 once.
#include "core/cleaning/RunOutcome.h"
#include "core/list/RulesFile.h"

#include <optional>
#include <string>
#include <vector>

namespace swh::texts {

const std::string& Attention();        // "注意"
const std::string& Error();            // "エラー"
const std::string& Confirmation();     // "確認"
const std::string& ListUnreadable();   // the default list cannot be read
const std::string& ListWithoutItems(); // the default list holds no item line
const std::string& ListTooLarge();     // a list too large to load, before its path
const std::string& DueDatePassed();    // a one-time item's moment has passed
const std::string& InvalidItem();      // an item that cannot run
const std::string& Deleted();          // a file was deleted
const std::string& NotDeleted();       // a file could not be deleted

// A log that could not be made or written: the reason, then the log's path (CP932 each).
std::string LogNotWritable(const std::string& path, const std::string& reason);
// A target folder that could not be opened or listed: the reason, then the folder (CP932 each).
std::string TargetUnreadable(const std::string& folder, const std::string& reason);
// The error log's line for such a folder: the folder, then the reason in brackets.
std::string TargetUnreadableLogEntry(const std::string& folder, const std::string& reason);
// The error log's line for a target that another process was cleaning: the folder, then why it
// was left this time.
std::string TargetBusyLogEntry(const std::string& folder);
// The notice for such a target: what happened, then the folder.
std::string TargetBusy(const std::string& folder);
// An item's walk that ended by an error of its own; the next item goes on.
std::string WalkInterrupted(const std::string& itemName);

// The notice an item's run gives whatever the balloon setting says, if any: a target that could
// not be read, was left for another process, or whose walk ended early.
std::optional<std::string> FailureNotice(const ItemOutcome& outcome);
// setting.ini is there but could not be read: nothing is cleaned with the defaults in its place
// (a trash the user chose would become a delete for good) until it can be read again.
std::string SettingsUnreadable(const std::string& hostPath, const Result& why);
// The notice for a log that could not be made or written.
std::string LogFailureNotice(const std::string& hostPath, const Result& why);

// The rules file beside a list: it cannot be read (`why`), or the lines named could not be and
// were passed over; with the file's path on the last line (CP932).
std::string RulesUnreadable(const std::string& hostPath, const Result& why);
std::string RulesLinesUnread(const std::string& hostPath, const std::vector<RulesProblem>& lines);

} // namespace swh::texts
