#pragma once
// The one crossing between widget text (QString) and the system's CP932 bytes, and between widget
// text and the host's file names.
#include <QString>
#include <string>
#include <string_view>

namespace swh {

QString QStringFromCp932(std::string_view cp932);
std::string Cp932FromQString(const QString& text);

// A host file name or path (UTF-8 bytes) as a widget shows it, every character as it is, so the
// name shown is the name on disk; the list editor refuses what a list file cannot hold. Bytes
// that are not UTF-8 become U+FFFD, which has no CP932 form either, so such a path is refused
// rather than stored as the name of another folder.
QString QStringFromHostName(std::string_view hostName);
// The host bytes of a path shown in a widget, the inverse of QStringFromHostName.
std::string HostPathFromQString(const QString& text);

} // namespace swh
