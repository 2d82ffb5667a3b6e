// SPDX-License-Identifier: MIT
#include "gui/qt/TerminationSignals.h"

#include <QSocketNotifier>
#include <unistd.h>

namespace swh {

void CatchTerminationSignals(std::function<void()> onSignal) {
    static QSocketNotifier* notifier = nullptr; // lives as long as the process
    const int fd = CatchTerminationSignals();
    if (notifier != nullptr || fd < 0)
        return;
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [fd, callback = std::move(onSignal)] {
                         char buffer[64];
                         while (::read(fd, buffer, sizeof buffer) > 0) {
                         }
                         callback();
                     });
}

} // namespace swh
