#pragma once
// Whether a row of the item grid can be saved and read back exactly as it stands. QtCore only, no
// widgets, so the rule is tested without a window.
#include "formats/ListFile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace swh {

// The five texts of a grid row as the record to store.
ListItem ListItemFromRow(const QStringList& fields);

// Nothing when the row (the item `itemNumber`, counting from 1) can be stored unchanged; else the
// message that tells the user which row cannot be, and why. Refused: a character without a
// Shift-JIS form, a line break, a comma in the first four fields, a line over 511 bytes.
std::optional<QString> RowRefusal(const QStringList& fields, int itemNumber);

} // namespace swh
