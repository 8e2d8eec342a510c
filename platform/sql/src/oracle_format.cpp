#include "oracle_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "civil_date.h"
#include "oracle_decimal.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace sql {
namespace detail {
namespace {


// Removes the binary representation error before rounding (2.675 * 100 is
// 267.49999999999997 in binary, 267.5 as Oracle's decimal NUMBER).
double decimalClean(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return std::strtod(buf, nullptr);
}

[[noreturn]] void oraError(const char* message) { throw rtl::Exception(message); }

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                               "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Date model elements, longest first so "HH24" wins over "HH".
const char* const kDateElements[] = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "YY", "RR", "MM", "MON",
                                     "DDD", "DD", "DAY", "DY", "HH", "MI", "SS", "A.M.", "P.M.", "AM", "PM", "FM",
                                     "D"};

struct DateElement {
    std::string name;     // upper-cased element, or empty for literal text
    std::string literal;
    std::string spelled;  // element as written, for the letter case of names
};

std::vector<DateElement> parseDateModel(std::string_view model) {
    std::vector<DateElement> out;
    size_t i = 0;
    while (i < model.size()) {
        char c = model[i];
        if (c == '"') {
            size_t close = model.find('"', i + 1);
            if (close == std::string_view::npos) oraError("ORA-01861: literal does not match format string");
            out.push_back({"", std::string(model.substr(i + 1, close - i - 1)), ""});
            i = close + 1;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            bool found = false;
            for (const char* e : kDateElements) {
                size_t n = std::char_traits<char>::length(e);
                if (i + n <= model.size() && rtl::upperCase(model.substr(i, n)) == e) {
                    out.push_back({e, "", std::string(model.substr(i, n))});
                    i += n;
                    found = true;
                    break;
                }
            }
            if (!found) oraError("ORA-01821: date format not recognized");
            continue;
        }
        if (std::string_view("-/,.;: ").find(c) == std::string_view::npos)
            oraError("ORA-01821: date format not recognized");
        out.push_back({"", std::string(1, c), ""});
        ++i;
    }
    return out;
}

std::string caseLike(const std::string& name, const std::string& spelled) {
    if (spelled.size() >= 2 && std::islower(static_cast<unsigned char>(spelled[0]))) return rtl::lowerCase(name);
    if (spelled.size() >= 2 && std::islower(static_cast<unsigned char>(spelled[1])))
        return name.substr(0, 1) + rtl::lowerCase(std::string_view(name).substr(1));
    return name;
}

std::string padNumber(long v, int width, bool fm) {
    std::string s = std::to_string(v);
    if (!fm)
        while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

// Rounds value * 10^decimals; beyond the 15 significant digits a double
// holds there is nothing to round.
double roundHalfAway(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (decimals > 15 - magnitude) return value;
    if (decimals < -magnitude - 1) return 0;
    double scale = std::pow(10.0, decimals);
    return std::round(decimalClean(value * scale)) / scale;
}

std::string numberText(double value, const Session& session) {
    // Oracle's text of the NUMBER the double stands for, all its digits.
    if (std::isfinite(value) && std::fabs(value) < 1e126)
        return OracleDecimal::fromDouble(value).oracleText(session.decimalSeparator);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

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

using detail::CivilDateTime;

std::string formatOracleDate(double days, std::string_view model, const Session& session) {
    (void)session;
    CivilDateTime c = detail::civilFromDays(days);
    std::string out;
    bool fm = false;
    for (const auto& e : detail::parseDateModel(model)) {
        const std::string& n = e.name;
        if (n.empty()) out += e.literal;
        else if (n == "FM") fm = !fm;
        else if (n == "YYYY" || n == "RRRR") out += detail::padNumber(c.year, 4, fm);
        else if (n == "YY" || n == "RR") out += detail::padNumber(c.year % 100, 2, fm);
        else if (n == "MM") out += detail::padNumber(c.month, 2, fm);
        else if (n == "DD") out += detail::padNumber(c.day, 2, fm);
        else if (n == "DDD") {
            double doy = detail::dayCount(c.year, c.month, c.day) - detail::dayCount(c.year, 1, 1) + 1;
            out += detail::padNumber(static_cast<long>(doy), 3, fm);
        } else if (n == "HH24") out += detail::padNumber(c.hour, 2, fm);
        else if (n == "HH" || n == "HH12") out += detail::padNumber(c.hour % 12 == 0 ? 12 : c.hour % 12, 2, fm);
        else if (n == "MI") out += detail::padNumber(c.minute, 2, fm);
        else if (n == "SS") out += detail::padNumber(c.second, 2, fm);
        else if (n == "AM" || n == "PM") out += c.hour < 12 ? "AM" : "PM";
        else if (n == "A.M." || n == "P.M.") out += c.hour < 12 ? "A.M." : "P.M.";
        else {
            // Day 1 (31/12/1899) was a Sunday.
            long weekday = ((static_cast<long>(detail::dayCount(c.year, c.month, c.day)) - 1) % 7 + 7) % 7;
            std::string name;
            if (n == "MON") name = std::string(detail::kMonths[c.month - 1]).substr(0, 3);
            else if (n == "MONTH") {
                name = detail::kMonths[c.month - 1];
                if (!fm) name.resize(9, ' ');
            } else if (n == "DY") name = std::string(detail::kDays[weekday]).substr(0, 3);
            else if (n == "DAY") {
                name = detail::kDays[weekday];
                if (!fm) name.resize(9, ' ');
            } else if (n == "D") name = std::to_string(weekday + 1);
            out += detail::caseLike(name, e.spelled);
        }
    }
    return out;
}

std::string formatOracleNumber(double value, std::string_view modelText, const Session& session) {
    std::string model = rtl::upperCase(modelText);
    bool fm = false;
    if (model.rfind("FM", 0) == 0) {
        fm = true;
        model.erase(0, 2);
    }
    if (model.empty()) detail::oraError("ORA-01481: invalid number format model");
    // Split at the decimal element.
    size_t decimalAt = std::string::npos;
    for (size_t k = 0; k < model.size(); ++k) {
        char ch = model[k];
        if (ch == 'D' || ch == '.') {
            if (decimalAt != std::string::npos) detail::oraError("ORA-01481: invalid number format model");
            decimalAt = k;
        } else if (ch != '9' && ch != '0' && ch != 'G' && ch != ',') {
            detail::oraError("ORA-01481: invalid number format model");
        }
    }
    if (model.size() > 63) detail::oraError("ORA-01481: invalid number format model");
    std::string intModel = model.substr(0, decimalAt);
    std::string decModel = decimalAt == std::string::npos ? "" : model.substr(decimalAt + 1);
    for (char ch : decModel)
        if (ch == 'G' || ch == ',') detail::oraError("ORA-01481: invalid number format model");
    int decimals = static_cast<int>(decModel.size());
    double rounded = detail::roundHalfAway(value, decimals);
    bool negative = rounded < 0;
    double magnitude = std::fabs(rounded);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
    std::string digits = buf;
    std::string intDigits = digits.substr(0, digits.find('.'));
    std::string decDigits = decimals ? digits.substr(digits.find('.') + 1) : "";
    if (intDigits == "0") intDigits.clear();

    int intPositions = 0;
    for (char ch : intModel) intPositions += (ch == '9' || ch == '0');
    size_t width = model.size() + 1;
    if (static_cast<int>(intDigits.size()) > intPositions) return std::string(width, '#');
    if (intDigits.empty() && decimals == 0) {
        // Zero prints one digit at the last position.
        intDigits = "0";
        if (intPositions == 0) return std::string(width, '#');
    }

    size_t firstZero = intModel.find('0');
    std::string intOut(intModel.size(), ' ');
    int remaining = static_cast<int>(intDigits.size());
    int printedFrom = static_cast<int>(intModel.size());
    for (int k = static_cast<int>(intModel.size()) - 1; k >= 0; --k) {
        char ch = intModel[static_cast<size_t>(k)];
        if (ch == '9' || ch == '0') {
            if (remaining > 0) {
                intOut[static_cast<size_t>(k)] = intDigits[static_cast<size_t>(--remaining)];
                printedFrom = k;
            } else if (firstZero != std::string::npos && static_cast<size_t>(k) >= firstZero) {
                intOut[static_cast<size_t>(k)] = '0';
                printedFrom = k;
            }
        }
    }
    for (int k = static_cast<int>(intModel.size()) - 1; k >= 0; --k) {
        char ch = intModel[static_cast<size_t>(k)];
        if ((ch == 'G' || ch == ',') && k > printedFrom)
            intOut[static_cast<size_t>(k)] = ch == 'G' ? session.groupSeparator : ',';
    }
    std::string decOut;
    if (decimalAt != std::string::npos) {
        decOut += model[decimalAt] == 'D' ? session.decimalSeparator : '.';
        std::string d = decDigits;
        if (fm) {
            // FM drops trailing zeros in positions written with 9.
            size_t keep = d.size();
            while (keep > 0 && d[keep - 1] == '0' && decModel[keep - 1] == '9') --keep;
            d.resize(keep);
        }
        decOut += d;
    }
    std::string out = " " + intOut + decOut;
    if (negative) {
        size_t first = out.find_first_not_of(' ');
        out[first - 1] = '-';
    }
    if (fm) {
        size_t first = out.find_first_not_of(' ');
        out = first == std::string::npos ? "" : out.substr(first);
    }
    return out;
}

double parseOracleDate(std::string_view text, std::string_view model, const Session& session) {
    return detail::parseDate(text, model, session, false);
}

double detail::parseNumberWithModel(std::string_view text, std::string_view modelText, const Session& session) {
    std::string model = rtl::upperCase(modelText);
    if (model.rfind("FM", 0) == 0) model.erase(0, 2);
    auto invalid = [] { detail::oraError("ORA-01722: invalid number"); };
    bool trailingMinus = model.size() >= 2 && model.compare(model.size() - 2, 2, "MI") == 0;
    if (trailingMinus) model.erase(model.size() - 2);
    bool sign = !model.empty() && (model.front() == 'S' || model.back() == 'S');
    if (sign) model.erase(model.front() == 'S' ? 0 : model.size() - 1, 1);
    char decimal = 0, group = 0;
    int intDigits = 0, fracDigits = 0;
    bool currency = false;
    for (char m : model) {
        if (m == '9' || m == '0') (decimal ? fracDigits : intDigits)++;
        else if (m == 'D' || m == '.') decimal = m == 'D' ? session.decimalSeparator : '.';
        else if (m == 'G' || m == ',') group = m == 'G' ? session.groupSeparator : ',';
        else if (m == '$') currency = true;
        else detail::oraError("ORA-01481: invalid number format model");
    }
    std::string s = rtl::trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+') && !trailingMinus) {
        negative = s.front() == '-';
        s.erase(0, 1);
    } else if (!s.empty() && (s.back() == '-' || s.back() == '+') && (trailingMinus || sign)) {
        negative = s.back() == '-';
        s.pop_back();
    }
    if (currency && !s.empty() && s.front() == '$') s.erase(0, 1);
    std::string digits;
    int whole = 0, fraction = 0;
    bool inFraction = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits += c;
            (inFraction ? fraction : whole)++;
        } else if (decimal && c == decimal && !inFraction) {
            digits += '.';
            inFraction = true;
        } else if (!(group && c == group && !inFraction)) {
            invalid();
        }
    }
    if (whole + fraction == 0 || whole > intDigits || fraction > fracDigits) invalid();
    double value = std::strtod(digits.c_str(), nullptr);
    return negative ? -value : value;
}

std::string detail::plainNumberText(std::string_view text, const Session& session) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string s(text.substr(b, e - b));
    if (s.empty()) detail::oraError("ORA-01722: invalid number");
    std::string c;
    size_t k = 0;
    if (s[k] == '+' || s[k] == '-') c += s[k++];
    bool digits = false, point = false;
    for (; k < s.size(); ++k) {
        char ch = s[k];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            c += ch;
            digits = true;
        } else if (ch == session.decimalSeparator && !point) {
            c += '.';
            point = true;
        } else if ((ch == 'e' || ch == 'E') && digits) {
            c += 'e';
            if (k + 1 < s.size() && (s[k + 1] == '+' || s[k + 1] == '-')) c += s[++k];
            if (k + 1 >= s.size()) detail::oraError("ORA-01722: invalid number");
            for (++k; k < s.size(); ++k) {
                if (!std::isdigit(static_cast<unsigned char>(s[k]))) detail::oraError("ORA-01722: invalid number");
                c += s[k];
            }
            break;
        } else {
            detail::oraError("ORA-01722: invalid number");
        }
    }
    if (!digits) detail::oraError("ORA-01722: invalid number");
    return c;
}

double parseOracleNumber(std::string_view text, const Session& session) {
    return std::strtod(detail::plainNumberText(text, session).c_str(), nullptr);
}

rtl::DateTime Session::sysdate() const {
    // Oracle's DATE keeps whole seconds.
    double days = clock ? clock().days : rtl::now().days;
    return rtl::DateTime(std::round(days * 86400.0) / 86400.0);
}

void Session::setNls(std::string_view name, std::string_view value) {
    std::string n = rtl::upperCase(name);
    if (n == "NLS_DATE_FORMAT") {
        detail::parseDateModel(value);  // rejects a bad model now
        dateFormat = std::string(value);
    } else if (n == "NLS_NUMERIC_CHARACTERS") {
        if (value.size() != 2 || value[0] == value[1] || std::isdigit(static_cast<unsigned char>(value[0])) ||
            std::isdigit(static_cast<unsigned char>(value[1])))
            throw rtl::Exception("ORA-12705: invalid NLS_NUMERIC_CHARACTERS value");
        decimalSeparator = value[0];
        groupSeparator = value[1];
    } else {
        throw rtl::Exception("ORA-12705: unsupported NLS parameter " + std::string(name));
    }
}

}  // namespace sql
