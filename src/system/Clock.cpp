// SPDX-License-Identifier: MIT
#include "system/Clock.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <limits>

namespace swh {
namespace {

// The test's moment in nanoseconds since the epoch, or NoTestMoment for the real clock. Atomic:
// a test sets it on its own thread while a cleaning's worker reads it.
constexpr long long NoTestMoment = std::numeric_limits<long long>::min();
std::atomic<long long> testMoment{NoTestMoment};

long long Nanoseconds(const std::timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::timespec FromNanoseconds(long long ns) {
    std::timespec t{static_cast<std::time_t>(ns / 1000000000LL),
                    static_cast<long>(ns % 1000000000LL)};
    if (t.tv_nsec < 0) {
        t.tv_nsec += 1000000000L;
        --t.tv_sec;
    }
    return t;
}

} // namespace

TDateTime LocalDateTimeOf(const std::timespec& moment) {
    // A walk asks for the time at every file: the calendar work is done once a second.
    thread_local std::time_t cachedSecond = -1;
    thread_local TDateTime cachedValue = 0.0;
    const long milliseconds = moment.tv_nsec / 1000000;
    if (moment.tv_sec == cachedSecond)
        return cachedValue + static_cast<double>(milliseconds) / 86400000.0;
    std::tm local{};
    ::localtime_r(&moment.tv_sec, &local);
    CivilDateTime t;
    t.Year = local.tm_year + 1900;
    t.Month = local.tm_mon + 1;
    t.Day = local.tm_mday;
    t.Hour = local.tm_hour;
    t.Minute = local.tm_min;
    t.Second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second stays in its minute
    cachedSecond = moment.tv_sec;
    cachedValue = EncodeDateTime(t);
    return cachedValue + static_cast<double>(milliseconds) / 86400000.0;
}

std::timespec MomentOf(TDateTime local) {
    const CivilDateTime t = DecodeDateTime(local);
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    tm.tm_isdst = -1; // whichever the zone's rules say for that day
    return std::timespec{::mktime(&tm), 0};
}

std::timespec NowMoment() {
    const long long test = testMoment.load(std::memory_order_relaxed);
    if (test != NoTestMoment)
        return FromNanoseconds(test);
    std::timespec moment{};
    ::clock_gettime(CLOCK_REALTIME, &moment);
    return moment;
}

TDateTime Now() {
    return LocalDateTimeOf(NowMoment());
}

void SetClockForTesting(std::optional<TDateTime> now) {
    if (!now) {
        testMoment.store(NoTestMoment);
        return;
    }
    const double fraction = (*now - EncodeDateTime(DecodeDateTime(*now))) * 86400.0;
    testMoment.store(Nanoseconds(MomentOf(*now)) + std::llround(fraction * 1e9));
}

void SetClockMomentForTesting(const std::timespec& moment) {
    testMoment.store(Nanoseconds(moment));
}

void AdvanceClockForTesting(double seconds) {
    const long long test = testMoment.load();
    if (test != NoTestMoment)
        testMoment.store(test + std::llround(seconds * 1e9));
}

} // namespace swh
