// SPDX-License-Identifier: MIT
#pragma once
// Names from a list, a folder or a file shown as they are. Where Qt guesses whether a text is
// markup (labels, tool tips, message boxes), a name such as "<b>x</b>" would show bold, "&amp;"
// as "&", and "<img src=...>" would have Qt open that file on the GUI thread, where a FIFO holds
// it for good. Labels and message boxes take Qt::PlainText; tool tips and window titles have no
// such switch, and take their text through here.
#include <QString>

namespace swh {

// A tool tip that shows `text` as it is: the text itself where Qt takes it as plain, else escaped
// markup that keeps its lines and spaces.
QString PlainToolTip(const QString& text);

// A window title that shows `text` as it is: Qt takes "[*]" for the place of the modified mark.
QString PlainWindowTitle(const QString& text);

} // namespace swh
