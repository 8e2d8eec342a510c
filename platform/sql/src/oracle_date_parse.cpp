// Text to DATE under a format model: TO_DATE and the implicit conversion.
#include <cctype>
#include <vector>

#include "civil_date.h"
#include "oracle_date_model.h"
#include "oracle_format.h"
#include "rtl/text.h"

namespace sql {
namespace detail {

double parseDate(std::string_view text, std::string_view model, const Session& session, bool lenient) {
    std::vector<DateElement> elements = parseDateModel(model);
    CivilDateTime now = civilFromDays(session.sysdate().days);
    CivilDateTime c;
    c.year = now.year;
    c.month = now.month;
    c.day = 1;
    bool pm = false, twelveHour = false;
    size_t i = 0;
    auto skipBlanks = [&] { while (i < text.size() && text[i] == ' ') ++i; };
    auto readInt = [&](int maxDigits) {
        skipBlanks();
        size_t start = i;
        bool negative = false;
        if (i < text.size() && text[i] == '-' && maxDigits == 4) { negative = true; ++i; }
        long v = 0;
        int n = 0;
        while (i < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) {
            v = v * 10 + (text[i] - '0');
            ++i;
            ++n;
        }
        if (n == 0) {
            i = start;
            oraError("ORA-01858: a non-numeric character was found where a numeric was expected");
        }
        return static_cast<int>(negative ? -v : v);
    };
    auto readName = [&](const char* const* names, int count, bool abbreviated) {
        skipBlanks();
        for (int k = 0; k < count; ++k) {
            std::string full = names[k];
            std::string want = abbreviated ? full.substr(0, 3) : full;
            if (i + want.size() <= text.size() && rtl::upperCase(text.substr(i, want.size())) == want) {
                i += want.size();
                return k;
            }
        }
        oraError("ORA-01843: not a valid month");
    };
    for (const DateElement& e : elements) {
        if (e.name.empty()) {
            // Any punctuation in the text matches punctuation in the model.
            if (i < text.size() && !std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
            continue;
        }
        const std::string& n = e.name;
        if (n == "YYYY" || n == "RRRR") c.year = readInt(4);
        else if (n == "YY") c.year = now.year / 100 * 100 + readInt(2);
        else if (n == "RR") {
            int yy = readInt(2);
            int century = now.year / 100 * 100;
            int nowYY = now.year % 100;
            c.year = century + yy + (yy < 50 && nowYY >= 50 ? 100 : 0) - (yy >= 50 && nowYY < 50 ? 100 : 0);
        } else if (n == "MM") c.month = readInt(2);
        else if (n == "MON" || n == "MONTH") c.month = readName(kMonths, 12, n == "MON") + 1;
        else if (n == "DD") c.day = readInt(2);
        else if (n == "HH24") c.hour = readInt(2);
        else if (n == "HH" || n == "HH12") { c.hour = readInt(2); twelveHour = true; }
        else if (n == "MI") c.minute = readInt(2);
        else if (n == "SS") c.second = readInt(2);
        else if (n == "AM" || n == "PM" || n == "A.M." || n == "P.M.") {
            // Either spelling is read under either element.
            skipBlanks();
            std::string dotted = rtl::upperCase(text.substr(i, 4));
            std::string ap = rtl::upperCase(text.substr(i, 2));
            if (dotted == "A.M." || dotted == "P.M.") {
                pm = dotted == "P.M.";
                i += 4;
            } else if (ap == "AM" || ap == "PM") {
                pm = ap == "PM";
                i += 2;
            } else {
                oraError("ORA-01855: AM/A.M. or PM/P.M. required");
            }
        } else if (n == "FM") {
        } else {
            oraError("ORA-01821: date format not recognized");
        }
    }
    skipBlanks();
    if (i < text.size() && lenient) {
        c.hour = readInt(2);
        if (i < text.size() && text[i] == ':') ++i;
        c.minute = readInt(2);
        if (i < text.size() && text[i] == ':') {
            ++i;
            c.second = readInt(2);
        }
        skipBlanks();
    }
    if (i < text.size()) oraError("ORA-01830: date format picture ends before converting entire input string");
    if (twelveHour) {
        if (c.hour < 1 || c.hour > 12) oraError("ORA-01849: hour must be between 1 and 12");
        c.hour = c.hour % 12 + (pm ? 12 : 0);
    }
    if (c.year < 1 || c.year > 9999) oraError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (c.month < 1 || c.month > 12) oraError("ORA-01843: not a valid month");
    if (!rtl::isValidDate(c.year, c.month, c.day))
        oraError("ORA-01847: day of month must be between 1 and last day of month");
    if (c.hour > 23) oraError("ORA-01850: hour must be between 0 and 23");
    if (c.minute > 59) oraError("ORA-01851: minutes must be between 0 and 59");
    if (c.second > 59) oraError("ORA-01852: seconds must be between 0 and 59");
    return dayCount(c);
}

}  // namespace detail

double parseOracleDate(std::string_view text, std::string_view model, const Session& session) {
    return detail::parseDate(text, model, session, false);
}

}  // namespace sql
