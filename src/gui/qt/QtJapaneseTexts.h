// SPDX-License-Identifier: MIT
#pragma once
// Qt's own texts (the file dialog's labels and buttons, the context menus of edit boxes) in
// Japanese, like every text of the program, whatever the user's locale says.

namespace swh {

// Installs Qt's Japanese translation into the running application when the system has it
// (Debian's qt6-translations-l10n); without it Qt keeps its English texts. True when installed.
bool InstallQtJapaneseTexts();

} // namespace swh
