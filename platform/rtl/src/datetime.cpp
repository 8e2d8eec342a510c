/*
 * Converts between calendar dates and DateTime serials (whole days plus a fraction of a day),
 * where serial 25569 is 1970-01-01. encodeDate and encodeDateTime validate their input and build
 * serials through daysFromCivil. decodeDateTime checks the range, rounds the fraction to
 * milliseconds and splits the serial back through civilFromDays. now reads the injected clock when
 * one is set and the local system time otherwise, with clockMutex guarding the clock for both now
 * and setClock.
 */
#include "rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <string>

#include "rtl/c_number.h"
#include "rtl/exceptions.h"

namespace rtl {
namespace {

constexpr double kMsPerDay = 86400000.0;
// Whole-day counts of 01/01/0001 and 31/12/9999, the dates encodeDate accepts.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;

[[noreturn]] void dateOutOfRange(double days) {
    throw EConvertError("Date value out of range: " + cNumberText(days, std::chars_format::general, 17));
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the end of a year. Eras of 400 years hold
    // 146097 days each, and 719468 moves the origin to 1970-01-01: that date gives era 4 and
    // day-of-era 135080, and 4 × 146097 + 135080 = 719468, so the result is 0.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
    // Inverse of daysFromCivil, with the same March-based years and 400-year eras.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

std::mutex clockMutex;
// A clock that tests false makes now fall back to the system time, so setClock with an empty one
// restores it.
Clock& injectedClock() {
    static Clock clock;
    return clock;
}

DateTime systemNow() {
    const auto t = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    // Milliseconds come from the same time point as secs, so the two agree.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&secs, &local);
    return encodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, static_cast<int>(ms.count()));
}

}  // namespace

bool isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Divisible by 4 but not by 100, or by 400: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

DateTime encodeDate(int year, int month, int day) {
    if (!isValidDate(year, month, day))
        throw EConvertError("Invalid date: " + std::to_string(year) + "-" + std::to_string(month) +
                            "-" + std::to_string(day));
    return DateTime(static_cast<double>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + 25569));
}

DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw EConvertError("Invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) +
                            ":" + std::to_string(second));
    // The time becomes a fraction of a day: 12:00 adds 43200000 / 86400000 = 0.5.
    const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return DateTime(encodeDate(year, month, day).days + ms / kMsPerDay);
}

DateParts decodeDateTime(DateTime value) {
    // Checked before any cast: a day count far outside the calendar (or NaN)
    // does not fit the integer types below.
    if (!(value.days >= kFirstDay && value.days < kLastDay + 1)) dateOutOfRange(value.days);
    // Flooring keeps the fraction non-negative for serials before day 0: -1.25 gives day -2 with
    // fraction 0.75, which is 18:00.
    double whole = std::floor(value.days);
    auto ms = static_cast<long long>(std::llround((value.days - whole) * kMsPerDay));
    // A fraction within half a millisecond of 1 rounds to 86400000 ms and carries into the next
    // day.
    if (ms >= static_cast<long long>(kMsPerDay)) {
        whole += 1;
        ms = 0;
        // The last millisecond of 31/12/9999 rounds up into the year 10000.
        if (whole > kLastDay) dateOutOfRange(value.days);
    }
    DateParts parts;
    civilFromDays(static_cast<long long>(whole) - 25569, parts.year, parts.month, parts.day);
    parts.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    parts.second = static_cast<int>(ms % 60);
    ms /= 60;
    parts.minute = static_cast<int>(ms % 60);
    parts.hour = static_cast<int>(ms / 60);
    return parts;
}

DateTime dateOf(DateTime value) {
    const DateParts p = decodeDateTime(value);
    // Decoding and re-encoding drops the time, after the same millisecond rounding.
    return encodeDate(p.year, p.month, p.day);
}

double timeOf(DateTime value) { return value.days - dateOf(value).days; }

bool hasTime(DateTime value) {
    const DateParts p = decodeDateTime(value);
    // Judged on the rounded parts, so less than half a millisecond counts as no time.
    return p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0;
}

DateTime now() {
    std::lock_guard lock(clockMutex);
    // The injected clock is called with the lock held.
    return injectedClock() ? injectedClock()() : systemNow();
}

void setClock(Clock clock) {
    std::lock_guard lock(clockMutex);
    injectedClock() = std::move(clock);
}

}  // namespace rtl
