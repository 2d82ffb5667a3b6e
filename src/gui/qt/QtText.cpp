// SPDX-License-Identifier: MIT
#include "gui/qt/QtText.h"

#include "system/Cp932.h"
#include "system/NumberText.h"

#include <iterator>

namespace swh {

QString QStringFromCp932(std::string_view cp932) {
    const std::string utf8 = Utf8FromCp932(cp932);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Cp932FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Cp932FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString WithCp932ReadForms(const QString& text) {
    // What Unicode input gives, and what CP932 reads back for the same bytes. The yen sign is
    // what a Japanese keyboard's key gives, and what a Japanese font draws for the byte 0x5C.
    static constexpr char16_t Typed[] = {u'\u301C', u'\u2212', u'\u2014', u'\u2016',
                                         u'\u00A2', u'\u00A3', u'\u00AC', u'\u00A5'};
    static constexpr char16_t Read[] = {u'\uFF5E', u'\uFF0D', u'\u2015', u'\u2225',
                                        u'\uFFE0', u'\uFFE1', u'\uFFE2', u'\\'};
    QString result = text;
    for (QChar& c : result) {
        for (std::size_t i = 0; i < std::size(Typed); ++i) {
            if (c.unicode() == Typed[i]) {
                c = QChar(Read[i]);
                break;
            }
        }
    }
    return result;
}

std::string Cp932FromTypedText(const QString& text) {
    return Cp932FromQString(WithCp932ReadForms(text));
}

QString QStringFromHostName(std::string_view hostName) {
    return QString::fromUtf8(hostName.data(), static_cast<qsizetype>(hostName.size()));
}

std::string HostPathFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString QStringGroupedDigits(std::uint64_t number) {
    return QString::fromStdString(GroupedDigits(number));
}

} // namespace swh
