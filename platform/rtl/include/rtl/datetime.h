#pragma once
// Dates as day counts with the time of day as fraction; day 0 is 30/12/1899.
#include <cstdint>
#include <functional>

namespace rtl {

struct DateTime {
    double days = 0.0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(double d) : days(d) {}
    friend constexpr bool operator==(DateTime, DateTime) = default;
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool isValidDate(int year, int month, int day);
// Throws EConvertError for an impossible date or time.
DateTime encodeDate(int year, int month, int day);
DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second = 0,
                        int millisecond = 0);
// Throws EConvertError for a value outside 01/01/0001 to 31/12/9999 (and NaN);
// so do dateOf, timeOf, hasTime and every formatting of a date.
DateParts decodeDateTime(DateTime value);

// Whole days of the value (the date without its time) and the time fraction.
DateTime dateOf(DateTime value);
double timeOf(DateTime value);
bool hasTime(DateTime value);

// The local wall clock. Tests replace it through setClock; an empty function
// restores the system clock.
using Clock = std::function<DateTime()>;
DateTime now();
void setClock(Clock clock);

// Days since the Unix epoch <-> DateTime, for drivers that store Unix times.
constexpr double kUnixEpochDays = 25569.0;

}  // namespace rtl
