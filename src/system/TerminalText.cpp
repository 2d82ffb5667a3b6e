// SPDX-License-Identifier: MIT
#include "system/TerminalText.h"

#include "system/Cp932.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

namespace swh {
namespace {

bool IsUtf8(const std::string& charset) {
    return ::strcasecmp(charset.c_str(), "UTF-8") == 0 ||
           ::strcasecmp(charset.c_str(), "UTF8") == 0;
}

// Converts between UTF-8 and the terminal's character set; what does not convert becomes "?".
std::string Convert(std::string_view input, const std::string& to, const std::string& from) {
    const iconv_t handle = ::iconv_open(to.c_str(), from.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::string out(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* at = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (::iconv(handle, &in, &inLeft, &at, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            const std::size_t used = static_cast<std::size_t>(at - out.data());
            out.resize(out.size() * 2);
            at = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        // A character the other side cannot hold, or a broken sequence: one "?" for it, and the
        // rest of the character skipped (UTF-8 continuation bytes on the way in).
        if (outLeft == 0)
            continue;
        *at++ = '?';
        --outLeft;
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && from == "UTF-8" && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    ::iconv_close(handle);
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

} // namespace

std::string TerminalCharset() {
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale != static_cast<locale_t>(nullptr)) {
        std::string charset = ::nl_langinfo_l(CODESET, locale);
        ::freelocale(locale);
        return charset;
    }
    // A locale the machine has not generated ("ja_JP.UTF-8" on a fresh system) still names its
    // character set, which the terminal uses whatever the C library knows of the locale.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0')
            continue;
        const std::string localeName(value);
        const std::size_t dot = localeName.find('.');
        if (dot == std::string::npos)
            break;
        const std::string charset = localeName.substr(dot + 1, localeName.find('@', dot) - dot - 1);
        return IsUtf8(charset) ? "UTF-8" : charset;
    }
    return "ANSI_X3.4-1968";
}

std::string TerminalTextFromUtf8(std::string_view utf8) {
    static const std::string charset = TerminalCharset();
    return IsUtf8(charset) ? std::string(utf8) : Convert(utf8, charset, "UTF-8");
}

std::string TerminalTextFromCp932(std::string_view cp932) {
    return TerminalTextFromUtf8(Utf8FromCp932(cp932));
}

std::string Cp932FromTerminalText(std::string_view text) {
    static const std::string charset = TerminalCharset();
    return Cp932FromUtf8(IsUtf8(charset) ? std::string(text) : Convert(text, "UTF-8", charset));
}

} // namespace swh
