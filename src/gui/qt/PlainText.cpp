// SPDX-License-Identifier: MIT
#include "gui/qt/PlainText.h"

#include <QTextDocument>

namespace swh {

QString PlainToolTip(const QString& text) {
    // A plain text stays as it is, so a tip that no guess would take for markup (the tray's,
    // whose first line is always the program's name) reaches every tray host unchanged.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString PlainWindowTitle(const QString& text) {
    // "[*][*]" is Qt's way of writing "[*]" itself.
    return QString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace swh
