#pragma once
// Without a display, what would have been shown (a balloon, a tip, a box, the error display) is
// written to standard error instead, one flushed line each, so that it is neither lost nor waited
// on.
#include <QString>

namespace swh {

// Writes `line` with its line breaks turned into blanks, then a line break.
void WriteStandardErrorLine(const QString& line);

} // namespace swh
