// SPDX-License-Identifier: MIT
#pragma once
// Text for a terminal: what the command line prints goes out in the character set of the user's
// locale (LC_ALL, LC_CTYPE, LANG), as every other program in that terminal writes, and what the
// user types (an item's name) comes in in it. The stored texts stay CP932.
#include <string>
#include <string_view>

namespace swh {

// The locale's character set as the C library names it ("UTF-8", "EUC-JP", "ANSI_X3.4-1968").
std::string TerminalCharset();

// CP932 (an item's name, a reason in Japanese) and UTF-8 (our own literals) for the terminal.
// What its character set cannot hold becomes "?".
std::string TerminalTextFromCp932(std::string_view cp932);
std::string TerminalTextFromUtf8(std::string_view utf8);

// What the user typed, as CP932, to be compared with the stored texts.
std::string Cp932FromTerminalText(std::string_view text);

} // namespace swh
