// SPDX-License-Identifier: MIT
#pragma once
// Why an entry of a preview stays, in the system's words (CP932): the preview window and a preview
// from the command line in Japanese say the same. No Qt.
#include "core/cleaning/CleaningPreview.h"

#include <string>

namespace swh {

// `keepNewerMinutes`: the age guard the preview was made with, for the reason of a file too new.
std::string PreviewReasonText(const PreviewEntry& entry, int keepNewerMinutes);

} // namespace swh
