// SPDX-License-Identifier: MIT
#include "system/DateTime.h"

#include "system/ConvertError.h"
#include "system/Cp932.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace swh {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Treating January and February as the end of the previous year puts the leap day last in the
    // year, so the day count needs no leap case. For 1970-01-01, y becomes 1969, era is 4, yoe is
    // 369, doy is 306 and doe is 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. For z = 0, doe 135080 gives yoe 369, doy 306 and mp 10, hence day 1,
// month 1 and year 369 + 1600 + 1 = 1970; the last term moves January and February back into their
// calendar year.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

constexpr std::int64_t EpochOffsetDays = 25569; // 1899-12-30 to 1970-01-01

// Month must already be in 1-12, since it indexes the table. 1900 is not a leap year and 2000 is.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The whole seconds of a value: rounded to the millisecond first, so that a value built from whole
// seconds reads back exactly, then cut down, so that 09:05:59.6 is still in minute 05.
std::int64_t SecondsOf(TDateTime value) {
    const auto ms = static_cast<std::int64_t>(std::llround(value * 86400000.0));
    // This floors rather than truncates. A value 8.64 ms before day 0 rounds to -9 ms, and -9 /
    // 1000 is 0, so the correction gives -1 second.
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

} // namespace

bool IsValidCivil(const CivilDateTime& t) {
    // The order of the tests matters: Month is proven to be 1-12 before DaysInMonth indexes its
    // table with it.
    return t.Year >= 1 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
           t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour >= 0 && t.Hour < 24 && t.Minute >= 0 &&
           t.Minute < 60 && t.Second >= 0 && t.Second < 60;
}

TDateTime EncodeDateTime(const CivilDateTime& t) {
    const std::int64_t days =
        DaysFromCivil(t.Year, static_cast<unsigned>(t.Month), static_cast<unsigned>(t.Day)) +
        EpochOffsetDays;
    // The time of day becomes the fraction: 12:00:00 adds 43200 / 86400 = 0.5.
    return static_cast<double>(days) + (t.Hour * 3600 + t.Minute * 60 + t.Second) / 86400.0;
}

CivilDateTime DecodeDateTime(TDateTime value) {
    const std::int64_t seconds = SecondsOf(value);
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a value before 1899-12-30 leaves a negative remainder.
    // Stepping one day back puts the time into 0-86399, so -21600 seconds becomes day -1 at 18:00.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilDateTime t;
    CivilFromDays(days - EpochOffsetDays, t.Year, t.Month, t.Day);
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    return t;
}

int DayOfWeek(TDateTime value) {
    std::int64_t seconds = SecondsOf(value);
    // This is the floored day number. The double modulo keeps negative days in 0-6: day 0 gives 6
    // (Saturday) and day -1 gives 5 (Friday).
    std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    // 1899-12-30 was a Saturday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

std::string FormatDateTime(const std::string& pattern, TDateTime value) {
    const CivilDateTime t = DecodeDateTime(value);
    std::string out;
    // This is set by "hh" and cleared by the next "mm", so "hh:mm" reads the minute while the "mm"
    // in "yyyy/mm/dd" reads the month.
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = std::string_view(pattern).substr(i);
        // Tokens are tried at each position before anything is copied, so a single "m" or any
        // other letter passes through unchanged.
        if (rest.substr(0, 4) == "yyyy") {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%04d", t.Year);
            out += buffer;
            i += 4;
        } else if (rest.substr(0, 2) == "mm") {
            out += TwoDigits(afterHour ? t.Minute : t.Month);
            afterHour = false;
            i += 2;
        } else if (rest.substr(0, 2) == "dd") {
            out += TwoDigits(t.Day);
            i += 2;
        } else if (rest.substr(0, 2) == "hh") {
            out += TwoDigits(t.Hour);
            afterHour = true;
            i += 2;
        } else if (rest.substr(0, 2) == "nn") {
            out += TwoDigits(t.Minute);
            i += 2;
        } else {
            out.push_back(pattern[i]);
            ++i;
        }
    }
    return out;
}

namespace {

// A small cursor over the date text; every reader skips the blanks before its number.
struct DateTextCursor {
    const std::string& text;
    std::size_t pos = 0;

    void SkipBlanks() {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    // A run longer than maxDigits fails instead of stopping, so "20245/1/1" is refused; a run with
    // no digits fails too.
    bool Number(int& value, int maxDigits) {
        SkipBlanks();
        int digits = 0;
        value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > maxDigits)
                return false;
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        return digits > 0;
    }
    bool Mark(char mark) {
        SkipBlanks();
        if (pos < text.size() && text[pos] == mark) {
            ++pos;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos == text.size();
    }
};

bool ReadDateText(const std::string& text, CivilDateTime& t) {
    DateTextCursor c{text};
    if (!c.Number(t.Year, 4) || !c.Mark('/') || !c.Number(t.Month, 2) || !c.Mark('/') ||
        !c.Number(t.Day, 2))
        return false;
    if (c.AtEnd())
        return true;
    if (!c.Number(t.Hour, 2) || !c.Mark(':') || !c.Number(t.Minute, 2))
        return false;
    // Seconds are optional: without a second ':' the text must end here, and Second keeps the 0
    // that StrToDateTime set.
    if (c.Mark(':') && !c.Number(t.Second, 2))
        return false;
    return c.AtEnd();
}

} // namespace

TDateTime StrToDateTime(const std::string& text) {
    CivilDateTime t;
    t.Hour = t.Minute = t.Second = 0;
    if (!ReadDateText(text, t) || !IsValidCivil(t))
        throw ConvertError("'" + Utf8FromCp932(text) + "' は正しい日付と時刻ではありません。");
    return EncodeDateTime(t);
}

} // namespace swh
