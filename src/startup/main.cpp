#include "platform/DataFolder.h"
#include "platform/ProcessLimits.h"
#include "platform/qt/QtJapaneseTexts.h"
#include "platform/qt/StandardErrorLine.h"
#include "startup/Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Headless, standard error is the program's voice; a reader that has gone must not end it.
    swh::IgnoreBrokenPipes();
    swh::RaiseOpenFileLimit();
    if (const std::optional<std::string> problem = swh::DecideDataFolder()) {
        // Nowhere to keep settings and logs: ending says so, where running on would lose them.
        swh::WriteStandardErrorLine(QString::fromLocal8Bit(problem->c_str()));
        return 1;
    }
    swh::UseOffscreenWithoutDisplay();
    // The program takes no arguments, so Qt is handed none either: only the program's name,
    // never an option such as -platform that could change or abort the start.
    static char fallbackName[] = "sorrelwickhaven";
    static int qtArgc = 1;
    static char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    QApplication app(qtArgc, qtArgv);
    swh::InstallQtJapaneseTexts();
    return swh::RunStartup();
}
