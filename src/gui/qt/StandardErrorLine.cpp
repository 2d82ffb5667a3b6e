// SPDX-License-Identifier: MIT
#include "gui/qt/StandardErrorLine.h"

#include "system/WriteAll.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <unistd.h>

namespace swh {
namespace {

void OnBrokenPipe(int) {}

} // namespace

void WriteStandardErrorLine(const QString& line) {
    QString oneLine = line;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray bytes = oneLine.toUtf8();
    bytes.append('\n');
    // EPIPE: nobody is listening; any other failure: nowhere to say it either.
    static_cast<void>(
        WriteAll(STDERR_FILENO,
                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void IgnoreBrokenPipes() {
    // Caught by a handler that does nothing rather than set to be ignored: an ignored signal
    // stays ignored in the programs this one starts (the desktop's opener), which expect the
    // default.
    struct sigaction action {};
    action.sa_handler = OnBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

} // namespace swh
