/*
 * Turns the --month text into a calendar month or the "last" marker, gives a month's first and
 * last day as a period, and reads the month of the latest slaughter lot from the database.
 */
#include "report_month.h"

#include <QDate>
#include <QRegularExpression>

#include "db/query.h"

std::optional<MonthChoice> parseMonth(const QString& text) {
    if (text == "last") return LastSlaughterMonth{};
    // The pattern only fixes the shape of four digits, a hyphen and two more; "0000-05" or
    // "2023-13" still match and are refused by the range check below.
    static const QRegularExpression pattern("^(\\d{4})-(\\d{2})$");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const CalendarMonth month{match.captured(1).toInt(), match.captured(2).toInt()};
    if (month.year < 1 || month.month < 1 || month.month > 12) return std::nullopt;
    return month;
}

Period monthPeriod(CalendarMonth month) {
    // daysInMonth supplies the last day, so leap years are handled: a leap-year February ends on
    // the 29th.
    const QDate first(month.year, month.month, 1);
    return {rtl::encodeDate(month.year, month.month, 1),
            rtl::encodeDate(month.year, month.month, first.daysInMonth())};
}

std::optional<CalendarMonth> lastSlaughterMonth() {
    db::Query query("Data_Base");
    query.setSqlText("SELECT MAX(l.data) ultimo_abate FROM vorla_pec.lote_abate l");
    query.open();
    const rtl::Variant last = query.fieldByName("ULTIMO_ABATE").value();
    // MAX over no rows yields null, which gives nothing when no lot exists.
    if (last.isNullOrEmpty()) return std::nullopt;
    const rtl::DateParts parts = rtl::decodeDateTime(last.toDateTime());
    return CalendarMonth{parts.year, parts.month};
}
