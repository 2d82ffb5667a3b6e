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
    if (executablePath.empty() || HasControlCharacter(executablePath) ||
        HasControlCharacter(name) || HasControlCharacter(comment) || HasControlCharacter(icon))
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           name + "\nComment=" + comment + "\nExec=" + ExecValue(executablePath) +
           "\nIcon=" + icon + "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

} // namespace swh
