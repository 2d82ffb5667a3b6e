// SPDX-License-Identifier: MIT
#pragma once
// A run as the tray's tip, the editor's status bar and its rows say it, in one line (CP932). No Qt.
#include "core/cleaning/RunOutcome.h"

#include <string>
#include <vector>

namespace swh {

// An item's run: "<name> hh:mm 123件 4.5 MB", with "（ゴミ箱へ 40件）" and "（容量の上限で 3件）"
// where some went so, or with the reason its folder could not be read ("<name> hh:mm フォルダが
// 見つかりません").
std::string ItemRunLine(const ItemOutcome& run);
// A cleaning of several items, all of them together: "3 アイテム hh:mm 42件 1.2 MB", with
// "（ゴミ箱へ 40件）" when some went there. The newest item alone would often say "0件 0 B",
// which reads as "nothing happened".
std::string RunTotalsLine(const std::vector<ItemOutcome>& runs);

} // namespace swh
