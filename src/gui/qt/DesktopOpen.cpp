// SPDX-License-Identifier: MIT
#include "gui/qt/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace swh {
namespace {

// A function-local static, empty until a test sets an opener.
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

} // namespace

void SetDesktopOpenerForTesting(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}

// A test opener takes every call. Otherwise a text starting with "/" opens as a local file, and
// any other text is parsed as a URL.
void OpenWithDesktop(const std::string& hostPathOrUrl) {
    if (Opener()) {
        Opener()(hostPathOrUrl);
        return;
    }
    const QString text = QString::fromStdString(hostPathOrUrl);
    const QUrl url = text.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(text) : QUrl(text);
    QDesktopServices::openUrl(url);
}

} // namespace swh
