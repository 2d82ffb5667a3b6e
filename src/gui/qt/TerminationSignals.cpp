// SPDX-License-Identifier: MIT
#include "gui/qt/TerminationSignals.h"

#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

namespace swh {
namespace {

// What runs on a signal: the last one given (the program gives one; a test gives its own).
std::function<void()>& OnSignal() {
    static std::function<void()> call;
    return call;
}
// The request was seen: the flag, looked at each second, does not call again for it.
bool seen = false;

} // namespace

void CatchTerminationSignals(std::function<void()> onSignal) {
    OnSignal() = std::move(onSignal);
    seen = false;
    // Both live as long as the process, held here so that they are never taken for leaks.
    static QTimer* poll = nullptr;
    static QSocketNotifier* notifier = nullptr;
    if (poll != nullptr)
        return;
    const int fd = CatchTerminationSignals();
    poll = new QTimer;
    poll->setInterval(1000);
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        if (TerminationRequested() && !seen) {
            seen = true;
            OnSignal()();
        }
    });
    poll->start();
    if (fd < 0)
        return;
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd] {
        char buffer[64];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        seen = true;
        OnSignal()();
    });
}

} // namespace swh
