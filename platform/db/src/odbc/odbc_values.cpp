/*
 * Turns driver output into Variants. numberFromText checks a number's text and classifies it, and
 * dateTimeFrom turns an ODBC timestamp into a DateTime; both report bad input as EDatabaseError.
 */
#include "odbc_values.h"

#include <cctype>
#include <charconv>
#include <string>

#include "db/database_error.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::odbc {
namespace {

constexpr int kExactDoubleDigits = 15;
// Longer input is refused, and the error message quotes at most this many characters.
constexpr size_t kMaxNumberText = 200;

[[noreturn]] void notANumber(std::string_view text) {
    throw EDatabaseError(0, "The driver gave a number that cannot be read: '" +
                                std::string(text.substr(0, kMaxNumberText)) + "'");
}

}  // namespace

rtl::Variant numberFromText(std::string_view raw) {
    const std::string trimmed = rtl::trim(raw);
    if (trimmed.empty() || trimmed.size() > kMaxNumberText) notANumber(raw);
    std::string text;  // with a point for the decimal separator
    size_t i = 0;
    int significant = 0, pendingZeros = 0;
    bool digits = false, separator = false, exponent = false;
    // Example: '0012.500' has its leading zeros skipped, and its two trailing zeros are never
    // added, leaving 3 significant digits.
    if (trimmed[i] == '-' || trimmed[i] == '+') text += trimmed[i++];
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            // Leading zeros do not count; trailing zeros count only once a
            // later non-zero digit follows.
            if (c == '0') {
                if (significant > 0) ++pendingZeros;
            } else {
                significant += pendingZeros + 1;
                pendingZeros = 0;
            }
            text += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            text += '.';
        } else {
            break;
        }
    }
    if (!digits) notANumber(raw);
    // Only an exponent may follow the digits: 'E' or 'e', an optional sign and at least one digit,
    // copied to text unchanged.
    if (i < trimmed.size()) {
        if (trimmed[i] != 'E' && trimmed[i] != 'e') notANumber(raw);
        exponent = true;
        text += trimmed.substr(i);
        size_t j = i + 1;
        if (j < trimmed.size() && (trimmed[j] == '-' || trimmed[j] == '+')) ++j;
        if (j == trimmed.size()) notANumber(raw);
        for (; j < trimmed.size(); ++j)
            if (!std::isdigit(static_cast<unsigned char>(trimmed[j]))) notANumber(raw);
    }
    // std::from_chars accepts a leading '-' but not '+', so a plus sign is skipped.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    // A whole number that overflows Int64, such as twenty nines, falls through here and, with more
    // than 15 significant digits, stays text.
    if (!separator && !exponent) {
        int64_t whole = 0;
        if (const auto r = std::from_chars(first, last, whole); r.ec == std::errc() && r.ptr == last)
            return rtl::Variant::int64(whole);
    }
    // Up to 15 significant digits go to a double; '1,5' arrives here as '1.5'.
    if (significant <= kExactDoubleDigits) {
        double value = 0;
        if (const auto r = std::from_chars(first, last, value); r.ec == std::errc() && r.ptr == last)
            return rtl::Variant(value);
    }
    return rtl::Variant(text);
}

rtl::Variant dateTimeFrom(const SQL_TIMESTAMP_STRUCT& t) {
    try {
        // The fraction is in nanoseconds, so dividing by 1000000 keeps whole milliseconds.
        return rtl::Variant(rtl::encodeDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second,
                                                static_cast<int>(t.fraction / 1000000u)));
    } catch (const rtl::Exception&) {
        throw EDatabaseError(0, "The driver gave an impossible date: " + std::to_string(t.year) + "-" +
                                    std::to_string(t.month) + "-" + std::to_string(t.day));
    }
}

}  // namespace db::odbc
