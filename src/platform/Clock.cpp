#include "platform/Clock.h"

#include <ctime>

namespace swh {
namespace {

std::optional<TDateTime>& TestNow() {
    static std::optional<TDateTime> now;
    return now;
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

TDateTime Now() {
    if (TestNow())
        return *TestNow();
    std::timespec moment{};
    ::clock_gettime(CLOCK_REALTIME, &moment);
    return LocalDateTimeOf(moment);
}

void SetClockForTesting(std::optional<TDateTime> now) {
    TestNow() = now;
}

void AdvanceClockForTesting(double seconds) {
    if (TestNow())
        *TestNow() += seconds / 86400.0;
}

} // namespace swh
