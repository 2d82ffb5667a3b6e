// SPDX-License-Identifier: MIT
#pragma once
// Whether a row of the item grid can be saved, read back exactly as it stands and run. QtCore
// only, no widgets, so the rule is tested without a window.
#include "core/list/ListFile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace swh {

// The five texts of a grid row as the record to store. The name and the exclusions are typed
// text and take the characters that CP932 reads back; the other fields are stored exactly.
ListItem ListItemFromRow(const QStringList& fields);

// Why the folder typed as an item's target may never be emptied, if so: the root folder, the
// home folder, a folder inside a pseudo file system's tree (the cleaner refuses them too).
std::optional<QString> TargetFolderRefusal(const QString& folder);

// Why an item name cannot be stored, if so: a "/" cannot be part of the item's log file names.
std::optional<QString> ItemNameRefusal(const QString& name);

// What the editor tells the user when it refuses a row or an item. For an exclusion pattern that
// is plainly a wildcard ("*.txt"), the regular pattern that means what the user meant ("\.txt$")
// and the whole exclusions with it in place, which the user may take with one button.
struct Refusal {
    QString Text;
    QString Suggested;           // empty when there is nothing to offer
    QString CorrectedExclusions; // the exclusions with the suggested pattern in place
    bool operator==(const Refusal&) const = default;
};

// Why an item's exclusions cannot be stored, if so: a pattern that the matcher cannot read keeps
// every file, so the item would delete nothing. The message names the pattern, after `subject`
// (for instance "アイテムリストの2行目（a）の"), says what is wrong with it in the matcher's terms
// and shows a pattern that works.
std::optional<Refusal> ExclusionsRefusal(const QString& exclusions, const QString& subject = {});

// The first character of `text` that a list file cannot hold (after the forms CP932 reads back,
// for `typed` text), named with its place: "<what>の3文字目「ñ」は、…". Nothing when all can be.
std::optional<QString> UnstorableCharacter(const QString& text, bool typed, const QString& what);

// Nothing when the row (the item `itemNumber`, counting from 1) can be stored unchanged and run;
// else what tells the user which row cannot be, and why. Refused: a character without a Shift-JIS
// form (named with its column and place), a line break, a comma in the first four fields, a line
// over 511 bytes, a "/" in the name, a target folder that may never be emptied, an exclusion
// pattern that is not valid.
std::optional<Refusal> RowRefusal(const QStringList& fields, int itemNumber);

} // namespace swh
