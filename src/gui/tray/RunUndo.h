// SPDX-License-Identifier: MIT
#pragma once
// Taking back the last runs from the windows: whether a menu entry can do it (and if not, the
// reason its tool tip gives), and what the box says afterwards. The undo itself is the core's
// (core/cleaning/TrashUndo.h), the same as the command line's.
#include "core/cleaning/TrashUndo.h"
#include "desktop/CleaningSetup.h"

#include <QString>
#include <string>
#include <vector>

class QAction;

namespace swh {

struct UndoState {
    bool Possible = false;
    QString Why; // when not possible
};
// For the items named (CP932), or every item when none.
UndoState UndoStateFor(const std::vector<std::string>& items = {});
// Enables `action`, or disables it with the reason as its tool tip.
void ApplyUndoState(QAction& action, const UndoState& state);
// "N 件を元に戻しました。" and what could not come back, with why.
QString UndoReport(const UndoOutcome& outcome);

} // namespace swh
