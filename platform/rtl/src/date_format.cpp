/*
 * Prints DateTime values through picture formats and reads typed dates back. formatDateTime walks
 * the format once, sizing each letter run with runLength and printing decoded parts, names from
 * the tables or FormatSettings separators. lastWasHour carries from token to token so that m after
 * an hour means minutes. strToDateTime takes the field order from the short date format through
 * dateOrder, reads numbers with readNumber and throws EConvertError through badDate on any
 * mismatch.
 */
#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/number_format.h"
#include "rtl/text.h"

namespace rtl {
namespace {

constexpr std::array<const char*, 12> kShortMonths = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                      "jul", "ago", "set", "out", "nov", "dez"};
constexpr std::array<const char*, 12> kLongMonths = {
    "janeiro", "fevereiro", "março",    "abril",    "maio",     "junho",
    "julho",   "agosto",    "setembro", "outubro",  "novembro", "dezembro"};
constexpr std::array<const char*, 7> kShortDays = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
constexpr std::array<const char*, 7> kLongDays = {"domingo", "segunda-feira", "terça-feira",
                                                  "quarta-feira", "quinta-feira", "sexta-feira",
                                                  "sábado"};

// Zero-pads to at least `width` digits and never cuts: padded(7, 2) is "07", padded(2024, 2) stays
// "2024", and width 1 pads nothing.
std::string padded(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// Length of the run of `c` (case-insensitive) starting at `i`.
size_t runLength(std::string_view format, size_t i) {
    const int c = std::tolower(static_cast<unsigned char>(format[i]));
    size_t n = 0;
    while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == c) ++n;
    return n;
}

// Adding 6 puts day 0 at index 6, Saturday. The second modulo keeps negative serials in 0..6: days
// -8 gives (-2 + 7) % 7 = 5, Friday.
int dayOfWeek(DateTime value) {  // 0 = Sunday; day 0 was a Saturday
    const long long days = static_cast<long long>(dateOf(value).days);
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

struct DateOrder {
    std::vector<char> fields;  // 'd', 'm', 'y' in the order the short format gives
};

// Collapses runs, so "dd/mm/yyyy" gives d, m, y and "yyyy-mm-dd" gives y, m, d. A format yielding
// two fields, such as "mm/yyyy", falls back to day, month, year.
DateOrder dateOrder(const std::string& shortFormat) {
    DateOrder order;
    for (char c : shortFormat) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lower == 'd' || lower == 'm' || lower == 'y') &&
            (order.fields.empty() || order.fields.back() != lower))
            order.fields.push_back(lower);
    }
    if (order.fields.size() != 3) order.fields = {'d', 'm', 'y'};
    return order;
}

[[noreturn]] void badDate(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid date");
}

// Reads a run of digits; false when there is none.
bool readNumber(std::string_view text, size_t& i, int& value, size_t& digits) {
    const size_t start = i;
    value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 9)
        value = value * 10 + (text[i++] - '0');
    digits = i - start;
    return digits > 0;
}

}  // namespace

std::string formatDateTime(std::string_view format, DateTime value, const FormatSettings& fs) {
    const DateParts p = decodeDateTime(value);
    std::string out;
    bool lastWasHour = false;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Quoted text is copied without its quotes and skips the lastWasHour update, so "hh'h'mm"
        // still prints minutes. An unclosed quote runs to the end.
        if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t n = 1;
        bool isHour = false;
        switch (lower) {
        case 'd':
            // Runs are capped per letter, with extra letters starting a new token. d and dd print
            // the day, ddd and dddd the weekday name, and five or six the whole short date format.
            n = std::min<size_t>(runLength(format, i), 6);
            if (n <= 2) out += padded(p.day, static_cast<int>(n));
            else if (n == 3) out += kShortDays[static_cast<size_t>(dayOfWeek(value))];
            else if (n == 4) out += kLongDays[static_cast<size_t>(dayOfWeek(value))];
            else out += formatDateTime(fs.shortDateFormat, value, fs);
            break;
        case 'm':
            n = std::min<size_t>(runLength(format, i), 4);
            // Right after an hour token, m and mm mean minutes; in "hh:mm" the colon passes the
            // hour flag on, as space and dot do. mmm and mmmm always name the month.
            if (lastWasHour && n <= 2) out += padded(p.minute, static_cast<int>(n));
            else if (n <= 2) out += padded(p.month, static_cast<int>(n));
            else if (n == 3) out += kShortMonths[static_cast<size_t>(p.month - 1)];
            else out += kLongMonths[static_cast<size_t>(p.month - 1)];
            break;
        case 'y':
            n = runLength(format, i);
            // Uncapped: y and yy give two digits, and any longer run gives the year padded to
            // four.
            out += n <= 2 ? padded(p.year % 100, 2) : padded(p.year, 4);
            break;
        case 'h':
            n = std::min<size_t>(runLength(format, i), 2);
            out += padded(p.hour, static_cast<int>(n));
            isHour = true;
            break;
        case 'n':
            n = std::min<size_t>(runLength(format, i), 2);
            out += padded(p.minute, static_cast<int>(n));
            break;
        case 's':
            n = std::min<size_t>(runLength(format, i), 2);
            out += padded(p.second, static_cast<int>(n));
            break;
        case 'z':
            n = std::min<size_t>(runLength(format, i), 3);
            // Only zzz pads to three; z and zz print 7 ms as "7".
            out += padded(p.millisecond, n >= 3 ? 3 : 1);
            break;
        case '/':
            out += fs.dateSeparator;
            break;
        case ':':
            out += fs.timeSeparator;
            break;
        default:
            out += c;
            // Separators between hours and minutes keep "hh:mm" meaning minutes.
            isHour = lastWasHour && (c == ' ' || c == '.');
            break;
        }
        if (lower == ':') isHour = lastWasHour;
        lastWasHour = isHour;
        i += n;
    }
    return out;
}

std::string dateToStr(DateTime value, const FormatSettings& fs) {
    return formatDateTime(fs.shortDateFormat, value, fs);
}

std::string dateTimeToStr(DateTime value, const FormatSettings& fs) {
    std::string out = dateToStr(value, fs);
    // A value at midnight prints as the date alone.
    if (hasTime(value)) out += " " + formatDateTime(fs.longTimeFormat, value, fs);
    return out;
}

DateTime strToDateTime(std::string_view text, const FormatSettings& fs) {
    const std::string t = trim(text);
    const DateOrder order = dateOrder(fs.shortDateFormat);
    int values[3] = {0, 0, 0};
    size_t yearDigits = 0;
    size_t i = 0;
    // Each number must be followed by the exact date separator. Any failure throws with the
    // caller's untrimmed text.
    for (size_t f = 0; f < 3; ++f) {
        size_t digits = 0;
        if (!readNumber(t, i, values[f], digits)) badDate(text);
        if (order.fields[f] == 'y') yearDigits = digits;
        if (f < 2) {
            if (t.compare(i, fs.dateSeparator.size(), fs.dateSeparator) != 0) badDate(text);
            i += fs.dateSeparator.size();
        }
    }
    int day = 0, month = 0, year = 0;
    for (size_t f = 0; f < 3; ++f) {
        if (order.fields[f] == 'd') day = values[f];
        else if (order.fields[f] == 'm') month = values[f];
        else year = values[f];
    }
    // One- and two-digit years are windowed: "49" gives 2049 and "50" gives 1950, while "0049" has
    // four digits and stays year 49.
    if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
    if (!isValidDate(year, month, day)) badDate(text);

    int hms[3] = {0, 0, 0};
    // An optional time follows one or more spaces. It has up to three fields of one or two digits
    // joined by the time separator, so "10" and "10:30" pass with missing fields 0. Leftover text
    // or an out-of-range part throws.
    if (i < t.size()) {
        if (t[i] != ' ') badDate(text);
        while (i < t.size() && t[i] == ' ') ++i;
        for (size_t f = 0; f < 3 && i < t.size(); ++f) {
            size_t digits = 0;
            if (f > 0) {
                if (t.compare(i, fs.timeSeparator.size(), fs.timeSeparator) != 0) badDate(text);
                i += fs.timeSeparator.size();
            }
            if (!readNumber(t, i, hms[f], digits) || digits > 2) badDate(text);
        }
        if (i != t.size() || hms[0] > 23 || hms[1] > 59 || hms[2] > 59) badDate(text);
    }
    return encodeDateTime(year, month, day, hms[0], hms[1], hms[2]);
}

// Same parse, so a trailing time is accepted and kept.
DateTime strToDate(std::string_view text, const FormatSettings& fs) {
    return strToDateTime(text, fs);
}

}  // namespace rtl
