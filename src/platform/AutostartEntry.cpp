#include "platform/AutostartEntry.h"

#include "platform/DesktopPlaces.h"

#include <cstdlib>

namespace swh {
namespace {

bool HasControlCharacter(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// A desktop entry is UTF-8 throughout; a path in another encoding could not be read back as the
// same path. Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t smallest = length == 3 ? 0x800 : 0x10000;
        if ((length > 2 && code < smallest) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The Exec key's quoting: the whole path in double quotes, with '"', '`', '$' and '\' escaped
// by a backslash, and '%' doubled since it starts a field code. The value is then escaped as
// every desktop entry string is, so each backslash is written twice.
std::string ExecValue(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

std::optional<std::string> AutostartFolder(const char* xdgConfigHome, const char* home) {
    const std::optional<std::string> configHome = XdgBaseFolder(xdgConfigHome, home, "/.config");
    if (!configHome)
        return std::nullopt;
    return (*configHome == "/" ? "" : *configHome) + "/autostart";
}

std::optional<std::string> AutostartFolder() {
    return AutostartFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<std::string> AutostartEntryText(const std::string& name,
                                              const std::string& executablePath,
                                              const std::string& comment, const std::string& icon) {
    for (const std::string* text : {&name, &executablePath, &comment, &icon})
        if (HasControlCharacter(*text) || !IsUtf8(*text))
            return std::nullopt;
    if (executablePath.empty())
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           name + "\nComment=" + comment + "\nExec=" + ExecValue(executablePath) +
           "\nIcon=" + icon + "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

} // namespace swh
