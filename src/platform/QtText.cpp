/*
 * Converts between QString and byte strings, always through UTF-8: CP932 text goes through the
 * Cp932 helpers, and host paths are taken as UTF-8 bytes directly.
 */
#include "platform/QtText.h"

#include "platform/Cp932.h"

namespace swh {

QString QStringFromCp932(std::string_view cp932) {
    const std::string utf8 = Utf8FromCp932(cp932);
    // The size is passed explicitly, so zero bytes inside the text are kept.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Cp932FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Cp932FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString QStringFromHostName(std::string_view hostName) {
    return QString::fromUtf8(hostName.data(), static_cast<qsizetype>(hostName.size()));
}

std::string HostPathFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace swh
