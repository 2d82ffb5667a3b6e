// SPDX-License-Identifier: MIT
#pragma once
// The one crossing between widget text (QString) and the system's CP932 bytes, and between widget
// text and the host's file names.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace swh {

QString QStringFromCp932(std::string_view cp932);
std::string Cp932FromQString(const QString& text);

// Typed text (item names, exclusion patterns) in the characters that CP932 reads back. Unicode
// input gives the wave dash U+301C, the minus U+2212, the dash U+2014, the double bar U+2016 and
// the signs U+00A2, U+00A3, U+00AC, but CP932 reads their bytes back as U+FF5E, U+FF0D, U+2015,
// U+2225, U+FFE0, U+FFE1 and U+FFE2: typed text takes those, so that "毎日〜掃除" is stored as
// the user meant it. The yen sign U+00A5, which a Japanese keyboard types and a Japanese font
// shows for the backslash, is the byte 0x5C, the backslash. Never for a path, which has to name
// the folder on disk exactly.
QString WithCp932ReadForms(const QString& text);
// Cp932FromQString(WithCp932ReadForms(text)).
std::string Cp932FromTypedText(const QString& text);

// A host file name or path (UTF-8 bytes) as a widget shows it, every character as it is, so the
// name shown is the name on disk; the list editor refuses what a list file cannot hold. Bytes
// that are not UTF-8 become U+FFFD, which has no CP932 form either, so such a path is refused
// rather than stored as the name of another folder.
QString QStringFromHostName(std::string_view hostName);
// The host bytes of a path shown in a widget, the inverse of QStringFromHostName.
std::string HostPathFromQString(const QString& text);

// A count as the forms show it, digits grouped by threes ("12,345").
QString QStringGroupedDigits(std::uint64_t number);

} // namespace swh
