// SPDX-License-Identifier: MIT
#include "gui/qt/Display.h"

#include <QGuiApplication>

namespace swh {

// True on Qt's "offscreen" and "minimal" platforms, where no window is shown.
bool HasNoDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace swh
