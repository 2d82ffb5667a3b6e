// SPDX-License-Identifier: MIT
#include "gui/qt/TerminationSignals.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace swh {
namespace {

// The handler's byte can fail to arrive (it could not be written, or the descriptor could not be
// made): the request it set is seen all the same, and the program ends by its exit path instead of
// running on, deaf to SIGTERM.
TEST(TerminationSignals, ARequestWhoseWakeUpWasLostIsSeenAllTheSame) {
    bool called = false;
    QEventLoop loop;
    CatchTerminationSignals([&] {
        called = true;
        loop.quit();
    });
    SetTerminationRequestedForTesting(true);             // the flag, without the byte
    QTimer::singleShot(20000, &loop, &QEventLoop::quit); // a bound, not a measure
    loop.exec();
    SetTerminationRequestedForTesting(false);
    EXPECT_TRUE(called);
}

} // namespace
} // namespace swh
