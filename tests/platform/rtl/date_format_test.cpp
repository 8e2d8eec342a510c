/*
 * Checks the day-count date type: a date is a number of days since 30/12/1899, and the fraction of
 * a day is the time. The tests encode and decode dates, and they refuse invalid dates and any
 * count outside the years 1 to 9999. They also replace the clock, and they format and read text
 * with default FormatSettings, whose expected strings show dd/mm/yyyy dates and hh:nn:ss times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rtl/exceptions.h"
#include "rtl/number_format.h"

namespace {

TEST(DateTime, DayZeroAndKnownDates) {
    // Day 0 is 30/12/1899, so 01/01/1900 is day 2 because 31/12/1899 lies between them.
    EXPECT_EQ(rtl::encodeDate(1899, 12, 30).days, 0);
    EXPECT_EQ(rtl::encodeDate(1900, 1, 1).days, 2);
    EXPECT_EQ(rtl::encodeDate(2026, 12, 16).days, 46372);
    EXPECT_EQ(rtl::encodeDate(2024, 2, 29).days - rtl::encodeDate(2024, 2, 28).days, 1);
    // 18:00 is 18/24 = 0.75 of a day, so the count is 46372 + 0.75.
    EXPECT_DOUBLE_EQ(rtl::encodeDateTime(2026, 12, 16, 18, 0).days, 46372.75);
    const rtl::DateParts p = rtl::decodeDateTime(rtl::DateTime(46372.75));
    EXPECT_EQ(p.year, 2026);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 16);
    EXPECT_EQ(p.hour, 18);
    EXPECT_EQ(p.minute, 0);
}

TEST(DateTime, InvalidDatesRaiseConversionErrors) {
    EXPECT_THROW(rtl::encodeDate(2023, 2, 29), rtl::EConvertError);
    EXPECT_THROW(rtl::encodeDate(2023, 13, 1), rtl::EConvertError);
    EXPECT_THROW(rtl::encodeDateTime(2023, 1, 1, 24, 0), rtl::EConvertError);
}

TEST(DateTime, DecodesTheWholeCalendarAndRefusesDayCountsOutsideIt) {
    const double first = rtl::encodeDate(1, 1, 1).days;
    const double last = rtl::encodeDateTime(9999, 12, 31, 23, 59, 59, 999).days;
    // This is midnight after 31/12/9999, the first count past the calendar, while first - 0.5 lies
    // before 01/01/0001.
    const double afterLast = rtl::encodeDate(9999, 12, 31).days + 1;
    // -1.25 decodes to 28/12/1899, two days before day 0, so the date part is rounded down and not
    // toward zero.
    const struct {
        double days;
        int year, month, day;
    } inside[] = {{first, 1, 1, 1}, {last, 9999, 12, 31}, {-1.25, 1899, 12, 28}};
    for (const auto& c : inside) {
        SCOPED_TRACE(c.days);
        const rtl::DateParts p = rtl::decodeDateTime(rtl::DateTime(c.days));
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
    }
    const double outside[] = {first - 0.5,
                              afterLast,
                              std::nextafter(afterLast, 0.0),  // rounds to midnight of 01/01/10000
                              1e19,
                              -1e300,
                              1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // Every outside value must be refused by decoding and by both formatters, so no formatter
    // prints a wrong date for it.
    rtl::FormatSettings fs;
    for (const double days : outside) {
        SCOPED_TRACE(days);
        EXPECT_THROW(rtl::decodeDateTime(rtl::DateTime(days)), rtl::EConvertError);
        EXPECT_THROW(rtl::formatDateTime("dd/mm/yyyy ddd", rtl::DateTime(days), fs), rtl::EConvertError);
        EXPECT_THROW(rtl::dateTimeToStr(rtl::DateTime(days), fs), rtl::EConvertError);
    }
}

TEST(DateTime, InjectedClockReplacesTheSystemClock) {
    // setClock replaces what now() returns, and an empty function brings back the system clock,
    // which the next check shows by a count past day 46000.
    rtl::setClock([] { return rtl::DateTime(45000.5); });
    EXPECT_EQ(rtl::now().days, 45000.5);
    rtl::setClock({});
    EXPECT_GT(rtl::now().days, 46000);
}

TEST(FormatDateTime, ReportFormats) {
    rtl::FormatSettings fs;
    const rtl::DateTime moment = rtl::encodeDateTime(2026, 3, 7, 9, 5, 42);
    EXPECT_EQ(rtl::formatDateTime("dd/mm/yyyy", moment, fs), "07/03/2026");
    EXPECT_EQ(rtl::formatDateTime("dd/mm/yyyy hh:mm", moment, fs), "07/03/2026 09:05");
    EXPECT_EQ(rtl::formatDateTime("d/m/yy h:nn:ss", moment, fs), "7/3/26 9:05:42");
    // Quoted text is copied as it stands, without being read as format letters.
    EXPECT_EQ(rtl::formatDateTime("'Dia' dd", moment, fs), "Dia 07");
    EXPECT_EQ(rtl::dateToStr(moment, fs), "07/03/2026");
    // dateOf drops the time, so dateTimeToStr writes the date alone.
    EXPECT_EQ(rtl::dateTimeToStr(rtl::dateOf(moment), fs), "07/03/2026");
    EXPECT_EQ(rtl::dateTimeToStr(moment, fs), "07/03/2026 09:05:42");
}

TEST(StrToDate, ReadsTheShortDateFormatAndRejectsBadText) {
    rtl::FormatSettings fs;
    EXPECT_EQ(rtl::strToDate("07/03/2026", fs), rtl::encodeDate(2026, 3, 7));
    // Blanks around the text are skipped.
    EXPECT_EQ(rtl::strToDateTime(" 31/12/2025 23:59:58 ", fs),
              rtl::encodeDateTime(2025, 12, 31, 23, 59, 58));
    // Single-digit day and month are read, and the two-digit year 26 becomes 2026.
    EXPECT_EQ(rtl::strToDate("1/2/26", fs), rtl::encodeDate(2026, 2, 1));
    // Refused here are an impossible day, year-first order, a missing year, trailing text and hour
    // 25.
    for (const char* bad : {"", "31/02/2026", "2026-03-07", "07/03", "07/03/2026x", "07/03/2026 25:00"})
        EXPECT_THROW(rtl::strToDate(bad, fs), rtl::EConvertError) << bad;
}

}  // namespace
