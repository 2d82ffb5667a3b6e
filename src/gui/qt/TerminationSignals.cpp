// SPDX-License-Identifier: MIT
#include "gui/qt/TerminationSignals.h"

#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <unistd.h>

namespace swh {

void CatchTerminationSignals(std::function<void()> onSignal) {
    // Both live as long as the process.
    static QTimer* poll = nullptr;
    static bool seen = false;
    const int fd = CatchTerminationSignals();
    if (poll != nullptr)
        return;
    auto callback = std::make_shared<std::function<void()>>(std::move(onSignal));
    poll = new QTimer;
    poll->setInterval(1000);
    QObject::connect(poll, &QTimer::timeout, poll, [callback] {
        if (TerminationRequested() && !seen) {
            seen = true;
            (*callback)();
        }
    });
    poll->start();
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, callback] {
        char buffer[64];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        seen = true;
        (*callback)();
    });
}

} // namespace swh
