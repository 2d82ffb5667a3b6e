// SPDX-License-Identifier: MIT
#include "core/schedule/MinuteTick.h"

namespace swh {

bool MinuteTick::Tick(TDateTime now) {
    const std::string minute = FormatDateTime("nn", now);
    // Seeding the last minute with the current one keeps the very first tick from evaluating,
    // since it finds no change and a count of 0.
    if (!seen_) {
        lastMinute_ = minute;
        seen_ = true;
    }
    const bool evaluate = counter_ == 60 || minute != lastMinute_;
    if (counter_ == 60)
        counter_ = 0;
    lastMinute_ = minute;
    ++counter_;
    return evaluate;
}

} // namespace swh
