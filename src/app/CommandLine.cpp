// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

#ifndef SWH_VERSION
#error "SWH_VERSION is set by the build"
#endif

namespace swh {

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    if (argc <= 1)
        return line;
    const std::string first = argv[1];
    if (argc == 2 && first == "--help")
        line.What = CommandLine::Action::Help;
    else if (argc == 2 && first == "--version")
        line.What = CommandLine::Action::Version;
    else {
        line.What = CommandLine::Action::Refused;
        // The first argument that is not one of the two alone.
        line.Refused = first == "--help" || first == "--version" ? argv[2] : first;
    }
    return line;
}

std::string HelpText(bool japanese) {
    if (japanese)
        return "使い方: sorrelwickhaven [--help | --version]\n"
               "指定したフォルダの中身を、通知領域から定期的に削除します。\n"
               "オプションなしで起動します。ユーザーごとに 1 つだけ動きます。\n"
               "\n"
               "  --help     この説明を表示して終了する\n"
               "  --version  バージョンを表示して終了する\n";
    return "Usage: sorrelwickhaven [--help | --version]\n"
           "Empty chosen folders on a schedule, from the notification area.\n"
           "Without an option the program starts; one copy runs per user.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

std::string VersionText() {
    return std::string("sorrelwickhaven ") + SWH_VERSION + "\n";
}

std::string RefusedText(const std::string& argument, bool japanese) {
    if (japanese)
        return "sorrelwickhaven: 不明なオプション「" + argument +
               "」です（sorrelwickhaven --help を参照）\n";
    return "sorrelwickhaven: unknown option '" + argument + "' (see sorrelwickhaven --help)\n";
}

bool MessagesInJapanese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return std::strncmp(value, "ja", 2) == 0;
    }
    return false;
}

} // namespace swh
