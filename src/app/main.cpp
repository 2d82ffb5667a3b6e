// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "app/PlatformChoice.h"
#include "app/ScriptCommand.h"
#include "app/Startup.h"
#include "desktop/DataFolder.h"
#include "gui/qt/QtJapaneseTexts.h"
#include "gui/qt/StandardErrorLine.h"
#include "system/ProcessLimits.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Answered before anything else: asking for the version makes no folder, reads no settings
    // and takes no lock.
    const swh::CommandLine line = swh::ReadCommandLine(argc, argv);
    switch (line.What) {
    case swh::CommandLine::Action::Help:
        std::fputs(swh::HelpText(swh::MessagesInJapanese()).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case swh::CommandLine::Action::Version:
        std::fputs(swh::VersionText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case swh::CommandLine::Action::Refused:
        std::fputs(swh::RefusedText(line.Refused, swh::MessagesInJapanese()).c_str(), stderr);
        return swh::RefusedExitStatus;
    case swh::CommandLine::Action::Run:
    case swh::CommandLine::Action::Preview:
    case swh::CommandLine::Action::Undo:
        // From a script: no Qt at all, so no display is needed and none is opened.
        return swh::RunScriptCommand(line);
    case swh::CommandLine::Action::Start:
        break;
    }
    // Headless, standard error is the program's voice; a reader that has gone must not end it.
    swh::IgnoreBrokenPipes();
    swh::RaiseOpenFileLimit();
    if (const std::optional<std::string> problem = swh::DecideDataFolder()) {
        // Nowhere to keep settings and logs: ending says so, where running on would lose them.
        swh::WriteStandardErrorLine(QString::fromLocal8Bit(problem->c_str()));
        return 1;
    }
    // Qt would end the process where its X platform cannot connect: the platform is chosen before
    // the application object and settled after it, so the start goes on, on the display or without.
    swh::PlatformChoice platform;
    // Qt is handed no argument: only the program's name, never an option such as -platform
    // that could change or abort the start.
    static char fallbackName[] = "sorrelwickhaven";
    static int qtArgc = 1;
    static char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    QApplication app(qtArgc, qtArgv);
    platform.Settle();
    swh::InstallQtJapaneseTexts();
    return swh::RunStartup();
}
