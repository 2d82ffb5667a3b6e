// SPDX-License-Identifier: MIT
#include "desktop/AutostartEntry.h"

#include "desktop/DesktopPlaces.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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

// A desktop entry string: a backslash is written twice (control characters are refused before).
std::string StringValue(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

std::string CommandForExecutable(const std::string& executablePath, const char* pathVariable) {
    const std::size_t slash = executablePath.rfind('/');
    const std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    if (pathVariable == nullptr || name.empty())
        return executablePath;
    // The first match on $PATH is the one a login starts; it must be this very program.
    const std::string path = pathVariable;
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t end = path.find(':', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string folder = path.substr(at, end - at);
        at = end + 1;
        if (folder.empty() || folder.front() != '/')
            continue; // a relative entry depends on where the session starts
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) != 0)
            continue;
        return SameFile(candidate, executablePath) ? name : executablePath;
    }
    return executablePath;
}

std::optional<std::string> AutostartFolder(const char* xdgConfigHome, const char* home) {
    const std::optional<std::string> configHome = XdgBaseFolder(xdgConfigHome, home, "/.config");
    if (!configHome)
        return std::nullopt;
    return (*configHome == "/" ? "" : *configHome) + "/autostart";
}

std::optional<std::string> AutostartFolder() {
    return AutostartFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<std::string> AutostartEntryText(const std::string& name, const std::string& command,
                                              const std::string& comment, const std::string& icon) {
    for (const std::string* text : {&name, &command, &comment, &icon})
        if (HasControlCharacter(*text) || !IsUtf8(*text))
            return std::nullopt;
    if (command.empty())
        return std::nullopt;
    // A bare name is a word that needs no quoting; a path is quoted whatever it holds.
    const bool bare =
        command.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.+") == std::string::npos;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           StringValue(name) + "\nComment=" + StringValue(comment) +
           "\nExec=" + (bare ? command : ExecValue(command)) + "\nTryExec=" + StringValue(command) +
           "\nIcon=" + StringValue(icon) + "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

} // namespace swh
