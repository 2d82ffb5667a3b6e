// SPDX-License-Identifier: MIT
#pragma once
// When the item list is looked at: the one-second timer's ticks are counted 1 to 60, and a tick
// evaluates at each change of the clock's minute and whenever it finds the count at 60. The
// count and the minute seen last are kept for the life of the process: pause, resume, a reload
// and run-now never reset them. No Qt.
#include "system/DateTime.h"

#include <string>

namespace swh {

class MinuteTick {
public:
    // One tick at local time `now`: true when it evaluates. The tick's own state moves on before
    // the caller evaluates, so an error raised while evaluating ends that tick only, and the next
    // goes on from the right count instead of evaluating the same moment again.
    bool Tick(TDateTime now);

    // 0 before the first tick, else 1 to 60; and the "nn" minute text of the previous tick.
    int Counter() const { return counter_; }
    const std::string& LastMinuteText() const { return lastMinute_; }

private:
    int counter_ = 0;
    std::string lastMinute_;
    bool seen_ = false;
};

} // namespace swh
