// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifndef SWH_VERSION
#error "SWH_VERSION is set by the build"
#endif

namespace swh {
namespace {

// Refusal leaves List and Items at their defaults, so a caller that sees Action::Refused should
// read only Refused, which holds the problem and the argument its message names.
CommandLine Refuse(CommandLine::Problem why, std::string argument) {
    CommandLine line;
    line.What = CommandLine::Action::Refused;
    line.Refused = {why, std::move(argument)};
    return line;
}

} // namespace

// Example: "--run a.lst --item x --item x" gives Run, List "a.lst" and Items {"x"}; "a.lst" alone
// is refused as NeedsAction naming "a.lst"; "--help --run" is refused as NotAlone naming "--help".
CommandLine ReadCommandLine(int argc, const char* const* argv) {
    using Action = CommandLine::Action;
    using Problem = CommandLine::Problem;
    CommandLine line;
    // No arguments leave What at Start, the plain start of the program.
    if (argc <= 1)
        return line;
    // Only a lone --help or --version is answered here; with any other argument the loop refuses
    // it as NotAlone.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        line.What = Action::Help;
        return line;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        line.What = Action::Version;
        return line;
    }
    // Once "--" is seen, every later argument is taken as a list, even "-x" or "--run".
    bool optionsEnded = false;
    bool listGiven = false;
    // The first argument that means something only with --run or --preview.
    std::string needsAction;
    // Only the first noted argument is kept, so a NeedsAction refusal names the earliest argument
    // that wanted an action: "a.lst --item x" names "a.lst".
    const auto notePart = [&needsAction](const std::string& argument) {
        if (needsAction.empty())
            needsAction = argument;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A list is anything not starting with '-', a lone "-", or anything after "--"; the empty
        // test comes before argument[0] so an empty string is never indexed.
        if (optionsEnded || argument.empty() || argument == "-" || argument[0] != '-') {
            // An empty name would fall back to the default list: a script whose variable came
            // out empty would clean another list than the one it meant.
            if (argument.empty())
                return Refuse(Problem::EmptyList, argument);
            // A second list is refused even when it repeats the first name.
            if (listGiven)
                return Refuse(Problem::SecondList, argument);
            line.List = argument;
            listGiven = true;
            notePart(argument);
        } else if (argument == "--") {
            optionsEnded = true;
            notePart(argument);
        } else if (argument == "--help" || argument == "--version") {
            return Refuse(Problem::NotAlone, argument);
        } else if (argument == "--run" || argument == "--preview" ||
                   argument == "--undo-last-run") {
            const Action action = argument == "--run"       ? Action::Run
                                  : argument == "--preview" ? Action::Preview
                                                            : Action::Undo;
            // Repeating the same action is allowed ("--run --run" is Run); a different one is
            // refused, naming the later argument.
            if (line.What != Action::Start && line.What != action)
                return Refuse(Problem::TwoActions, argument);
            line.What = action;
        } else if (argument == "--item" || argument.starts_with("--item=")) {
            std::string name;
            // "--item=NAME" takes the text after '='; "--item NAME" consumes the next argument
            // whatever it is, and ++i keeps the loop from reading it again.
            if (argument != "--item")
                name = argument.substr(std::strlen("--item="));
            else if (i + 1 < argc)
                name = argv[++i];
            // "--item" as the last argument or "--item=" with nothing after both leave the name
            // empty; the refusal names "--item", not the argument given.
            if (name.empty())
                return Refuse(Problem::NoItemName, "--item");
            notePart("--item");
            // A repeated name is dropped, keeping the position of its first appearance.
            if (std::find(line.Items.begin(), line.Items.end(), name) == line.Items.end())
                line.Items.push_back(std::move(name));
        } else {
            // Any other argument that starts with '-', such as "-r" or "--runs", ends up here.
            return Refuse(Problem::UnknownOption, argument);
        }
    }
    // Every argument that is not an action has noted itself above.
    if (line.What == Action::Start)
        return Refuse(Problem::NeedsAction, needsAction);
    // Undo accepts --item and "--", but a list is refused: "--undo-last-run a.lst" names "a.lst".
    if (line.What == Action::Undo && listGiven)
        return Refuse(Problem::ListNotTaken, line.List);
    return line;
}

// The Japanese and English texts give the same usage lines, options and exit statuses; an option
// added to ReadCommandLine belongs in both.
std::string HelpText(bool japanese) {
    if (japanese)
        return "使い方: sorrelwickhaven [--help | --version]\n"
               "        sorrelwickhaven --run [リスト] [--item アイテム名]...\n"
               "        sorrelwickhaven --preview [リスト] [--item アイテム名]...\n"
               "        sorrelwickhaven --undo-last-run [--item アイテム名]...\n"
               "指定したフォルダの中身を、通知領域から定期的に削除します。\n"
               "オプションなしで起動します。ユーザーごとに 1 つだけ動きます。\n"
               "\n"
               "  --help              この説明を表示して終了する\n"
               "  --version           バージョンを表示して終了する\n"
               "  --run               リストのアイテムを、時刻にかかわらず 1 回削除して終了する\n"
               "  --preview           --run で削除するものと残すものを表示する（何も変えない）\n"
               "  --undo-last-run     アイテムごとに、前回ゴミ箱に移動した削除を元に戻す\n"
               "  --item アイテム名   そのアイテムだけを処理する（何度でも指定できる）\n"
               "\n"
               "リストは削除リスト（.lst）のファイルです。省略すると、起動時に読み込むリストを"
               "使います。\n"
               "--run と --preview はディスプレイなしで動き、常駐しているプログラムと同時にも"
               "使えます。\n"
               "ゴミ箱、変更・移動から間もないファイル、ログの設定と、リストの隣の .rules に"
               "保存したアイテムごとのルールは、常駐しているときと同じです。\n"
               "\n"
               "終了ステータス:\n"
               "  0    すべてのアイテムを失敗なく処理した（すべて元に戻した）\n"
               "  1    処理できなかったものがある（標準エラー出力に表示する）\n"
               "  2    使い方の誤り、またはリストを読めない\n"
               "  130  SIGINT で止めた\n"
               "  143  SIGTERM で止めた\n"
               "\n"
               "cron で 30 分ごとに実行する例（失敗だけがメールで届きます）:\n"
               "  */30 * * * * sorrelwickhaven --run $HOME/lists/downloads.lst >/dev/null\n"
               "systemd のユーザータイマーの例: /usr/share/doc/sorrelwickhaven/examples/\n";
    return "Usage: sorrelwickhaven [--help | --version]\n"
           "       sorrelwickhaven --run [LIST] [--item NAME]...\n"
           "       sorrelwickhaven --preview [LIST] [--item NAME]...\n"
           "       sorrelwickhaven --undo-last-run [--item NAME]...\n"
           "Empty chosen folders on a schedule, from the notification area.\n"
           "Without an option the program starts; one copy runs per user.\n"
           "\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "  --run          clean the items of LIST once, due or not, and exit\n"
           "  --preview      show what --run would delete and keep; change nothing\n"
           "  --undo-last-run  put back, for each item, what its last run moved into the trash\n"
           "  --item NAME    only the item NAME (may be given more than once)\n"
           "\n"
           "LIST is a delete list file (.lst); without it, the list loaded at start.\n"
           "--run and --preview need no display and work beside the running program,\n"
           "with its settings for the trash, recently changed files and the logs, and\n"
           "the rules of each item kept beside the list (LIST.rules).\n"
           "\n"
           "Exit status:\n"
           "  0    every item done without a failure (for an undo: all came back)\n"
           "  1    something failed (said on standard error)\n"
           "  2    wrong usage, or a list that cannot be read\n"
           "  130  stopped by SIGINT\n"
           "  143  stopped by SIGTERM\n"
           "\n"
           "Every 30 minutes from cron (only failures are mailed):\n"
           "  */30 * * * * sorrelwickhaven --run $HOME/lists/downloads.lst >/dev/null\n"
           "An example systemd user timer: /usr/share/doc/sorrelwickhaven/examples/\n";
}

// The #error above makes the build define SWH_VERSION, and it must expand to something a
// std::string can be appended with, such as a string literal.
std::string VersionText() {
    return std::string("sorrelwickhaven ") + SWH_VERSION + "\n";
}

std::string RefusedText(const CommandLine::Refusal& refusal, bool japanese) {
    using Problem = CommandLine::Problem;
    const std::string& a = refusal.Argument;
    std::string problem;
    // Every Problem has a case, so problem is always set; None shares the unknown-option wording.
    switch (refusal.Why) {
    case Problem::None:
    case Problem::UnknownOption:
        problem = japanese ? "不明なオプション「" + a + "」です" : "unknown option '" + a + "'";
        break;
    case Problem::NotAlone:
        problem = japanese ? "「" + a + "」はほかの引数と一緒には使えません"
                           : "'" + a + "' takes no other argument";
        break;
    // TwoActions and EmptyList do not use the argument: the first names all three actions, and the
    // second's argument is always empty.
    case Problem::TwoActions:
        problem = japanese ? "「--run」「--preview」「--undo-last-run」は 1 つずつ使います"
                           : "'--run', '--preview' and '--undo-last-run' are given one at a time";
        break;
    case Problem::NoItemName:
        problem =
            japanese ? "「" + a + "」にはアイテム名が必要です" : "'" + a + "' needs an item name";
        break;
    case Problem::NeedsAction:
        problem = japanese ? "「" + a + "」は --run か --preview と一緒に使います"
                           : "'" + a + "' is given only with --run or --preview";
        break;
    case Problem::SecondList:
        problem = japanese ? "リストは 1 つだけです（2 つめの「" + a + "」）"
                           : "a second list '" + a + "'; one list at a time";
        break;
    case Problem::EmptyList:
        problem = japanese ? "リストの名前が空です" : "the list's name is empty";
        break;
    case Problem::ListNotTaken:
        problem = japanese ? "--undo-last-run はリスト「" + a + "」を取りません"
                           : "--undo-last-run takes no list ('" + a + "')";
        break;
    }
    // Both languages give one line with the program's prefix, a pointer to --help and a closing
    // line break.
    if (japanese)
        return "sorrelwickhaven: " + problem + "（sorrelwickhaven --help を参照）\n";
    return "sorrelwickhaven: " + problem + " (see sorrelwickhaven --help)\n";
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and non-empty decides alone: LC_ALL unset,
// LC_MESSAGES "C" and LANG "ja_JP.UTF-8" give English.
bool MessagesInJapanese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return std::strncmp(value, "ja", 2) == 0;
    }
    // With none of the three set, messages are in English.
    return false;
}

} // namespace swh
