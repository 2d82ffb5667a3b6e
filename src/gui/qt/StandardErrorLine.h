// SPDX-License-Identifier: MIT
#pragma once
// Without a display, what would have been shown (a balloon, a tip, a box, the error display) is
// written to standard error instead, one line each, so that it is neither lost nor waited on.
#include <QString>

namespace swh {

// Writes `line` with its line breaks turned into blanks, then a line break, in one write where
// the reader takes it whole. When nobody reads any more (a pipe whose reader has gone), the line
// is dropped and the program goes on.
void WriteStandardErrorLine(const QString& line);

// Keeps a write to a pipe without a reader (standard error piped into a logger that has ended)
// from ending the program: the write fails with EPIPE instead. Called once, first thing at start.
void IgnoreBrokenPipes();

} // namespace swh
