/*
 * Text helpers for the run-time library: trimming, ASCII case mapping, case-blind comparison,
 * replacing every occurrence, and converting text to numbers. Floating conversion first rewrites
 * the text through normalizedNumber into the "C" spelling std::from_chars reads, so the settings'
 * decimal separator is honoured without locale state. Integer conversion reads an optional sign
 * and a "$" or "0x" hex prefix. It then parses the magnitude unsigned, so the sign can be applied
 * within exact int64 bounds. The try forms return nullopt on bad input, and the plain forms throw
 * EConvertError quoting the text.
 */
#include "rtl/text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "rtl/exceptions.h"

namespace rtl {
namespace {

// Every byte up to and including the space counts as blank, so tabs, newlines and other control
// bytes are trimmed; the unsigned cast keeps bytes of 0x80 and above from counting.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Rewrites a number written with the settings' decimal separator into the
// "C" form from_chars reads; nullopt when the text is not a plain number.
std::optional<std::string> normalizedNumber(std::string_view text, const FormatSettings& fs) {
    const std::string t = trim(text);
    std::string out;
    size_t i = 0;
    // A leading '+' is dropped and a '-' kept; with separator "," the text " -1,5e3 " becomes
    // "-1.5e3".
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < t.size() && isDigit(t[i])) out += t[i++], ++mantissaDigits;
    const std::string& sep = fs.decimalSeparator;
    // The separator may be several characters long; when it is empty, no fractional part is
    // accepted at all.
    if (!sep.empty() && t.compare(i, sep.size(), sep) == 0) {
        out += '.';
        i += sep.size();
        while (i < t.size() && isDigit(t[i])) out += t[i++], ++mantissaDigits;
    }
    // Digits on either side of the separator count, so ",5" is accepted as ".5", while "," alone,
    // "e5", "inf" and "nan" are refused here.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
        int expDigits = 0;
        while (i < t.size() && isDigit(t[i])) out += t[i++], ++expDigits;
        // An exponent marker must be followed by at least one digit, so "1e" and "1e+" are
        // refused.
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over, such as a group separator or a second sign, makes the whole text invalid
    // rather than being ignored.
    if (i != t.size()) return std::nullopt;
    return out;
}

}  // namespace

std::string trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// Only ASCII letters change; every other byte, including those of multi-byte characters, is copied
// as it is.
std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool sameText(std::string_view a, std::string_view b) {
    // The length check is a shortcut: upperCase keeps lengths, so texts of different length could
    // never match anyway.
    return a.size() == b.size() && upperCase(a) == upperCase(b);
}

std::optional<double> tryStrToFloat(std::string_view text, const FormatSettings& fs) {
    const auto normalized = normalizedNumber(text, fs);
    if (!normalized) return std::nullopt;
    double value = 0;
    const char* first = normalized->data();
    const char* last = first + normalized->size();
    // from_chars must consume the whole normalized text; a value out of double's range, such as
    // "1e400", sets ec and gives nullopt.
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

double strToFloat(std::string_view text, const FormatSettings& fs) {
    if (auto value = tryStrToFloat(text, fs)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::optional<int64_t> tryStrToInt64(std::string_view text) {
    std::string t = trim(text);
    bool negative = false;
    size_t i = 0;
    // The sign is read before the prefix, so "-$10" gives -16; a sign placed after the prefix
    // reaches from_chars, which refuses it for an unsigned type.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (t.compare(i, 1, "$") == 0) {
        base = 16;
        i += 1;
    } else if (t.compare(i, 2, "0x") == 0 || t.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it ("", "-", "0x") is refused here.
    if (i == t.size()) return std::nullopt;
    uint64_t magnitude = 0;
    const char* first = t.data() + i;
    const char* last = t.data() + t.size();
    // Parsing unsigned lets 9223372036854775808 fit, so only the range checks below decide; a
    // magnitude past uint64 sets ec.
    const auto [ptr, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        // The negative range holds one more value: "-9223372036854775808" gives kMax + 1, returned
        // directly as the minimum because negating it as int64 would overflow.
        if (magnitude > kMax + 1) return std::nullopt;
        return magnitude == kMax + 1 ? std::numeric_limits<int64_t>::min()
                                     : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

int64_t strToInt64(std::string_view text) {
    if (auto value = tryStrToInt64(text)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::optional<int32_t> tryStrToInt(std::string_view text) {
    const auto value = tryStrToInt64(text);
    // The range is checked on the 64-bit result, so "3000000000" is refused instead of wrapping.
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

int32_t strToInt(std::string_view text) {
    if (auto value = tryStrToInt(text)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int32_t strToIntDef(std::string_view text, int32_t fallback) {
    return tryStrToInt(text).value_or(fallback);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    // The search resumes after each hit, so matches never overlap: replacing "aa" in "aaa" with
    // "b" gives "ba".
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace rtl
