#pragma once
// Calendar fields of DATE values (day counts, time of day as fraction) to the
// second, as Oracle's DATE keeps them, over the run-time library's calendar.
#include <cmath>

#include "rtl/datetime.h"
#include "rtl/exceptions.h"

namespace sql::detail {

struct CivilDateTime {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// Years 1 to 9999, as Oracle's DATE: day counts -693593 (01/01/0001) to
// 2958465 (31/12/9999); ORA-01841 outside.
[[noreturn]] inline void yearOutOfRange() {
    throw rtl::Exception("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
}

inline double checkedDays(double days) {
    if (!(days >= -693593.0 && days < 2958466.0)) yearOutOfRange();
    return days;
}

inline CivilDateTime civilFromDays(double days) {
    // Whole seconds, rounded, so 0.99999999 of a day does not print 23:59:59;
    // checked after rounding, which may carry the last second into the year 10000.
    const double seconds = checkedDays(std::round(days * 86400.0) / 86400.0);
    const rtl::DateParts p = rtl::decodeDateTime(rtl::DateTime(seconds));
    return {p.year, p.month, p.day, p.hour, p.minute, p.second};
}

// The caller has checked the fields (rtl::isValidDate and the time ranges).
inline double dayCount(const CivilDateTime& c) {
    return rtl::encodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second).days;
}

inline double dayCount(int year, int month, int day) { return rtl::encodeDate(year, month, day).days; }

}  // namespace sql::detail
