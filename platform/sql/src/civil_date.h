#pragma once
// Day counts (day 0 = 30/12/1899, time of day as fraction) to calendar fields
// and back, proleptic Gregorian calendar.
#include <cmath>

namespace sql::detail {

struct CivilDateTime {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

inline long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;  // 25569: 1970-01-01 as a day count
}

inline CivilDateTime civilFromDays(double days) {
    // Whole seconds, rounded, so 0.99999999 of a day does not print 23:59:59.
    double secondsTotal = std::round(days * 86400.0);
    long day = static_cast<long>(std::floor(secondsTotal / 86400.0));
    long secs = static_cast<long>(secondsTotal - static_cast<double>(day) * 86400.0);
    long z = day - 25569 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    CivilDateTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

inline int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

inline double dayCount(const CivilDateTime& c) {
    return static_cast<double>(daysFromCivil(c.year, c.month, c.day)) +
           (c.hour * 3600 + c.minute * 60 + c.second) / 86400.0;
}

}  // namespace sql::detail
