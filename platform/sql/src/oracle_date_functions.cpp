// Oracle's date built-ins: ADD_MONTHS, LAST_DAY, NEXT_DAY, MONTHS_BETWEEN,
// and ROUND and TRUNC of a date by a format unit. Dates are taken apart into
// calendar fields and put together again, so the time of day and the limits
// of Oracle's years (ORA-01841) hold throughout.
#include "oracle_date_functions.h"

#include <cmath>
#include <map>
#include <string>

#include "civil_date.h"
#include "oracle_arithmetic.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "runtime_functions.h"
#include "function_registration.h"
#include "runtime_support.h"

namespace sql::detail {
namespace {

double dateArg(sqlite3_value* v, const Session& s) {
    if (sqlite3_value_type(v) == SQLITE_TEXT) return parseDate(rawText(v), s.dateFormat, s, true);
    return checkedDays(sqlite3_value_double(v));
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// 1 Monday ... 7 Sunday; day 0 (30/12/1899) was a Saturday.
int isoWeekday(double dayStart) {
    long k = static_cast<long>(dayStart) % 7;
    return static_cast<int>((k + 5 + 7) % 7) + 1;
}

double dayStartOf(const CivilDateTime& c) { return dayCount(c.year, c.month, c.day); }
double timeOf(const CivilDateTime& c) { return (c.hour * 3600 + c.minute * 60 + c.second) / 86400.0; }

CivilDateTime withDay(CivilDateTime c, int year, int month, int day) {
    c.year = year;
    c.month = month;
    c.day = day;
    return c;
}

// ADD_MONTHS(date, n): the same day n months on; the month's last day when
// the date is a last day or the day does not exist in the month reached.
ORACLE_FN(fnAddMonths) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        CivilDateTime c = civilFromDays(dateArg(argv[0], s));
        long months = boundedArg(argv[1], s, -120000, 120000);
        long total = c.year * 12L + (c.month - 1) + months;
        if (total < 12 || total >= 10000 * 12L) yearOutOfRange();
        int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
        int last = daysInMonth(year, month);
        int day = c.day == daysInMonth(c.year, c.month) ? last : std::min(c.day, last);
        sqlite3_result_double(ctx, dayCount(withDay(c, year, month, day)));
    });
}

// LAST_DAY(date): the last day of the date's month, at the same time.
ORACLE_FN(fnLastDay) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        CivilDateTime c = civilFromDays(dateArg(argv[0], sessionOf(ctx)));
        c.day = daysInMonth(c.year, c.month);
        sqlite3_result_double(ctx, dayCount(c));
    });
}

// NEXT_DAY(date, weekday): the first such weekday after the date, at the same
// time. The weekday, in English or Portuguese and any letter case, is named by
// its abbreviation and whatever follows it: Oracle ignores the characters
// after a valid abbreviation, so 'SUNDAY', 'sun' and 'sunAAA' are all Sunday,
// while 'su' is too short.
ORACLE_FN(fnNextDay) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        double days = dateArg(argv[0], s);
        const std::string name = rtl::upperCase(rtl::trim(rawText(argv[1])));
        static const char* const kAbbreviations[][2] = {{"MON", "SEG"}, {"TUE", "TER"}, {"WED", "QUA"},
                                                        {"THU", "QUI"}, {"FRI", "SEX"}, {"SAT", "SÁB"},
                                                        {"SUN", "DOM"}};
        int target = 0;
        for (int d = 0; d < 7 && !target; ++d)
            for (const char* abbreviation : kAbbreviations[d])
                if (name.starts_with(abbreviation)) target = d + 1;
        if (!target) throw rtl::Exception("ORA-01846: not a valid day of the week");
        CivilDateTime c = civilFromDays(days);
        int ahead = (target - isoWeekday(dayStartOf(c)) + 7) % 7;
        sqlite3_result_double(ctx, checkedDays(days + (ahead ? ahead : 7)));
    });
}

// MONTHS_BETWEEN(d1, d2): whole months when both are the same day of the
// month or both last days of their months; otherwise the rest counts in
// 31-day months, time of day included.
ORACLE_FN(fnMonthsBetween) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        CivilDateTime a = civilFromDays(dateArg(argv[0], s)), b = civilFromDays(dateArg(argv[1], s));
        double months = (a.year - b.year) * 12.0 + (a.month - b.month);
        bool bothLast = a.day == daysInMonth(a.year, a.month) && b.day == daysInMonth(b.year, b.month);
        if (a.day != b.day && !bothLast) months += (a.day - b.day + timeOf(a) - timeOf(b)) / 31.0;
        resultNumber(ctx, decimalResult(months, 0));
    });
}

// ---- ROUND and TRUNC of a date

enum class Unit { Century, Year, IsoYear, Quarter, Month, WeekOfYear, IsoWeek, WeekOfMonth, Day, WeekStart, Hour,
                  Minute };

Unit unitOf(const std::string& format) {
    static const std::map<std::string, Unit> kUnits = {
        {"CC", Unit::Century},     {"SCC", Unit::Century},   {"SYYYY", Unit::Year},     {"YYYY", Unit::Year},
        {"YEAR", Unit::Year},      {"SYEAR", Unit::Year},    {"YYY", Unit::Year},       {"YY", Unit::Year},
        {"Y", Unit::Year},         {"IYYY", Unit::IsoYear},  {"IYY", Unit::IsoYear},    {"IY", Unit::IsoYear},
        {"I", Unit::IsoYear},      {"Q", Unit::Quarter},     {"MONTH", Unit::Month},    {"MON", Unit::Month},
        {"MM", Unit::Month},       {"RM", Unit::Month},      {"WW", Unit::WeekOfYear},  {"IW", Unit::IsoWeek},
        {"W", Unit::WeekOfMonth},  {"DDD", Unit::Day},       {"DD", Unit::Day},         {"J", Unit::Day},
        {"DAY", Unit::WeekStart},  {"DY", Unit::WeekStart},  {"D", Unit::WeekStart},    {"HH", Unit::Hour},
        {"HH12", Unit::Hour},      {"HH24", Unit::Hour},     {"MI", Unit::Minute}};
    auto it = kUnits.find(rtl::upperCase(rtl::trim(format)));
    if (it == kUnits.end()) throw rtl::Exception("ORA-01899: bad precision specifier");
    return it->second;
}

double isoYearStart(int year) {
    double jan4 = dayCount(year, 1, 4);
    return jan4 - (isoWeekday(jan4) - 1);
}

// A week starting on the weekday of `anchor`, the one holding `day`.
double weekFrom(double anchor, double day) { return day - std::fmod(day - anchor + 7 * 100000.0, 7.0); }

// Start of the unit holding the date, and of the next one.
std::pair<double, double> unitBounds(double days, Unit unit) {
    CivilDateTime c = civilFromDays(days);
    const double day = dayStartOf(c);
    switch (unit) {
    case Unit::Century: {
        int first = (c.year - 1) / 100 * 100 + 1;
        return {dayCount(first, 1, 1), first + 100 <= 9999 ? dayCount(first + 100, 1, 1) : 1e9};
    }
    case Unit::Year: return {dayCount(c.year, 1, 1), c.year < 9999 ? dayCount(c.year + 1, 1, 1) : 1e9};
    case Unit::IsoYear: {
        int y = c.year;
        if (day < isoYearStart(y)) --y;
        else if (y < 9999 && day >= isoYearStart(y + 1)) ++y;
        return {isoYearStart(y), y < 9999 ? isoYearStart(y + 1) : 1e9};
    }
    case Unit::Quarter: {
        int first = (c.month - 1) / 3 * 3 + 1;
        double start = dayCount(c.year, first, 1);
        double next = first + 3 <= 12 ? dayCount(c.year, first + 3, 1)
                      : c.year < 9999  ? dayCount(c.year + 1, 1, 1)
                                       : 1e9;
        return {start, next};
    }
    case Unit::Month: {
        double start = dayCount(c.year, c.month, 1);
        return {start, start + daysInMonth(c.year, c.month)};
    }
    case Unit::WeekOfYear: {
        double start = weekFrom(dayCount(c.year, 1, 1), day);
        return {start, start + 7};
    }
    case Unit::IsoWeek: {
        double start = day - (isoWeekday(day) - 1);
        return {start, start + 7};
    }
    case Unit::WeekOfMonth: {
        double start = weekFrom(dayCount(c.year, c.month, 1), day);
        return {start, start + 7};
    }
    case Unit::Day: return {day, day + 1};
    case Unit::WeekStart: {  // weeks start on Sunday in the session's territory
        double start = day - (isoWeekday(day) % 7);
        return {start, start + 7};
    }
    case Unit::Hour: {
        double start = dayCount({c.year, c.month, c.day, c.hour, 0, 0});
        return {start, start + 1.0 / 24};
    }
    case Unit::Minute: {
        double start = dayCount({c.year, c.month, c.day, c.hour, c.minute, 0});
        return {start, start + 1.0 / 1440};
    }
    }
    return {day, day + 1};
}

// ROUND goes to the next unit from this point on: mid-year is 1 July, a
// quarter's middle the 16th of its second month, a month's the 16th; other
// units at their midpoint.
double roundingPoint(double days, Unit unit, double start, double next) {
    CivilDateTime c = civilFromDays(days);
    switch (unit) {
    case Unit::Year: return dayCount(c.year, 7, 1);
    case Unit::Quarter: return dayCount(c.year, (c.month - 1) / 3 * 3 + 2, 16);
    case Unit::Month: return dayCount(c.year, c.month, 16);
    case Unit::Century: return dayCount((c.year - 1) / 100 * 100 + 51, 1, 1);
    default: return (start + next) / 2;
    }
}

void dateRoundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        double days = dateArg(argv[0], s);
        Unit unit = argc > 1 ? unitOf(rawText(argv[1])) : Unit::Day;
        auto [start, next] = unitBounds(days, unit);
        double result = round && days >= roundingPoint(days, unit, start, next) ? next : start;
        sqlite3_result_double(ctx, checkedDays(result));
    });
}
ORACLE_FN(fnRoundDate) { dateRoundOrTrunc(ctx, argc, argv, true); }
ORACLE_FN(fnTruncDate) { dateRoundOrTrunc(ctx, argc, argv, false); }

}  // namespace

void registerDateFunctions(sqlite3* db, Session& session) {
    const ScalarFunction functions[] = {
        {runtime::kAddMonths, 2, fnAddMonths},     {runtime::kLastDay, 1, fnLastDay},
        {runtime::kNextDay, 2, fnNextDay},         {runtime::kMonthsBetween, 2, fnMonthsBetween},
        {runtime::kRoundDate, 1, fnRoundDate},     {runtime::kRoundDate, 2, fnRoundDate},
        {runtime::kTruncDate, 1, fnTruncDate},     {runtime::kTruncDate, 2, fnTruncDate},
    };
    registerFunctions(db, session, functions);
}

}  // namespace sql::detail
