/*
 * Writes one flushed UTF-8 line to standard error, turning line breaks into spaces first.
 */
#include "platform/StandardErrorLine.h"

#include <QByteArray>
#include <cstdio>

namespace swh {

void WriteStandardErrorLine(const QString& line) {
    QString oneLine = line;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray utf8 = oneLine.toUtf8();
    std::fprintf(stderr, "%s\n", utf8.constData());
    std::fflush(stderr);
}

} // namespace swh
