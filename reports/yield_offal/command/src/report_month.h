#pragma once
// --month: a whole calendar month as the report's period, the shortcut of
// scheduled monthly runs. "last" names the month of the latest slaughter day
// in the database, known only once the session is open.
#include <QString>
#include <optional>
#include <variant>

#include "rtl/datetime.h"

struct CalendarMonth {
    int year = 0, month = 0;
    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};
struct LastSlaughterMonth {
    friend bool operator==(const LastSlaughterMonth&, const LastSlaughterMonth&) = default;
};
using MonthChoice = std::variant<CalendarMonth, LastSlaughterMonth>;

// "YYYY-MM" or "last"; nothing for any other text.
std::optional<MonthChoice> parseMonth(const QString& text);

struct Period {
    rtl::DateTime from, to;
};
// First and last day of the month.
Period monthPeriod(CalendarMonth month);

// The month of the latest slaughter lot (the day the carcasses were weighed),
// read through the module's database alias; nothing when no lot exists.
// Needs the module attached to a session.
std::optional<CalendarMonth> lastSlaughterMonth();
