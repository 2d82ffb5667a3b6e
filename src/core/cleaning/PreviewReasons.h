// SPDX-License-Identifier: MIT
#pragma once
// Why an entry of a preview stays, or why one the age guard would keep goes, in the system's words
// (CP932): the preview window and a preview from the command line in Japanese say the same. No Qt.
#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/CleaningSettings.h"

#include <cstdint>
#include <string>

namespace swh {

// The limits of the item a preview was made with, for the reasons that name them.
struct PreviewLimits {
    int KeepNewerMinutes = 0;
    std::uint64_t KeepUnderBytes = 0;
};
// `itemSettings`: the settings as the item has them, its own rules applied.
inline PreviewLimits LimitsOf(const CleaningSettings& itemSettings) {
    return {itemSettings.KeepNewerMinutes, itemSettings.KeepUnderBytes};
}

// The reason of an entry that stays, or of one that goes for the size cap; empty for one that
// simply goes.
std::string PreviewReasonText(const PreviewEntry& entry, const PreviewLimits& limits);

// The time a file's age was judged by, as the reasons give it ("12/13 15:19"); empty when the
// entry has none.
std::string JudgedTimeText(const PreviewEntry& entry);

} // namespace swh
