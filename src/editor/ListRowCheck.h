#pragma once
// Whether a row of the item grid can be saved, read back exactly as it stands and run. QtCore
// only, no widgets, so the rule is tested without a window.
#include "formats/ListFile.h"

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

// Why an item's exclusions cannot be stored, if so: a pattern that the matcher cannot read keeps
// every file, so the item would delete nothing. The message names the pattern, after `subject`
// (for instance "アイテムリストの2行目（a）の"), and shows a pattern that works.
std::optional<QString> ExclusionsRefusal(const QString& exclusions, const QString& subject = {});

// Nothing when the row (the item `itemNumber`, counting from 1) can be stored unchanged and run;
// else the message that tells the user which row cannot be, and why. Refused: a character without
// a Shift-JIS form, a line break, a comma in the first four fields, a line over 511 bytes, a "/"
// in the name, a target folder that may never be emptied, an exclusion pattern that is not valid.
std::optional<QString> RowRefusal(const QStringList& fields, int itemNumber);

} // namespace swh
