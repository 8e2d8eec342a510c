/*
 * Formats doubles through picture strings of up to three sections, for positive, negative and zero
 * values. formatFloat picks a section, and parsePattern turns it into items and placeholder
 * counts. applyPattern then fills these from roundedDigits, which carries no sign, so formatFloat
 * adds any minus itself. floatToStr prints 15 significant digits without a picture, while
 * formatFixed and currToStr build pictures and pass them to formatFloat.
 */
#include "rtl/number_format.h"

#include <cmath>
#include <string>
#include <vector>

#include "decimal_digits.h"

namespace rtl {
namespace {

// One section of a number format, taken apart into what it prints.
struct Pattern {
    enum class Kind { Literal, IntegerDigits, DecimalPoint, FractionDigit };
    struct Item {
        Kind kind;
        std::string text;  // literals
        int index = 0;     // placeholder number, counted from the left
    };
    std::vector<Item> items;
    // minIntegerDigits counts placeholders from the first '0' up to the point, and
    // minFractionDigits runs to the last '0' after it: "#,##0.0#" gives 1 and 1, with 4 and 2
    // placeholders.
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int fractionPlaceholders = 0;
    int minFractionDigits = 0;
    // Set by a comma anywhere; the comma itself never prints where it stands.
    bool thousands = false;
};

// Semicolons inside quotes do not split, and the quotes stay in the text for parsePattern. There
// is always at least one section, and "0;;" gives three, two of them empty.
std::vector<std::string> splitSections(std::string_view format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Pattern parsePattern(std::string_view section) {
    Pattern p;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    auto literal = [&](std::string_view text) {
        // Adjacent literals merge into one item.
        if (!p.items.empty() && p.items.back().kind == Pattern::Kind::Literal)
            p.items.back().text += text;
        else
            p.items.push_back({Pattern::Kind::Literal, std::string(text)});
    };
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const size_t close = section.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? section.size() : close;
            literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                p.items.push_back({Pattern::Kind::FractionDigit, {}, p.fractionPlaceholders});
                if (c == '0') p.minFractionDigits = p.fractionPlaceholders + 1;
                ++p.fractionPlaceholders;
            } else {
                if (c == '0' && firstIntegerZero < 0) firstIntegerZero = p.integerPlaceholders;
                p.items.push_back({Pattern::Kind::IntegerDigits, {}, p.integerPlaceholders});
                ++p.integerPlaceholders;
            }
        } else if (c == '.') {
            // Only the first point becomes an item; later points are dropped.
            if (!afterPoint) p.items.push_back({Pattern::Kind::DecimalPoint, {}, 0});
            afterPoint = true;
        } else if (c == ',') {
            p.thousands = true;
        } else {
            literal(std::string_view(&section[i], 1));
        }
    }
    if (firstIntegerZero >= 0) p.minIntegerDigits = p.integerPlaceholders - firstIntegerZero;
    return p;
}

// Integer digits from position `fromRight` (0 = units) down to `toRight`,
// with group separators between thousands.
void appendIntegerDigits(std::string& out, const std::string& digits, int fromRight, int toRight,
                         bool thousands, const FormatSettings& fs) {
    const int length = static_cast<int>(digits.size());
    // Positions beyond the digits print nothing, so a '#' with no digit stays empty. A separator
    // follows each thousands position: 1234567 gives 1,234,567.
    for (int pos = fromRight; pos >= toRight; --pos) {
        if (pos >= length) continue;
        out += digits[static_cast<size_t>(length - 1 - pos)];
        if (thousands && pos > 0 && pos % 3 == 0) out += fs.thousandSeparator;
    }
}

std::string applyPattern(const Pattern& p, double value, const FormatSettings& fs) {
    const detail::DecimalDigits rounded = detail::roundedDigits(value, p.fractionPlaceholders);
    std::string integer = rounded.integer;
    // Pads to minIntegerDigits and trims fraction zeros past minFractionDigits: 2.5 under "0.0#"
    // rounds to "2" and "50", then prints "2.5".
    if (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(0, static_cast<size_t>(p.minIntegerDigits) - integer.size(), '0');
    std::string fraction = rounded.fraction;
    while (static_cast<int>(fraction.size()) > p.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    const int length = static_cast<int>(integer.size());
    std::string out;
    bool integerWritten = false;
    auto writeAllInteger = [&] {
        if (!integerWritten) appendIntegerDigits(out, integer, length - 1, 0, p.thousands, fs);
        integerWritten = true;
    };
    for (const Pattern::Item& item : p.items) {
        switch (item.kind) {
        case Pattern::Kind::Literal:
            out += item.text;
            break;
        case Pattern::Kind::IntegerDigits: {
            const int pos = p.integerPlaceholders - 1 - item.index;
            // The first placeholder also takes the digits that have no place of their own.
            const int from = item.index == 0 ? std::max(length - 1, pos) : pos;
            appendIntegerDigits(out, integer, from, pos, p.thousands, fs);
            break;
        }
        case Pattern::Kind::DecimalPoint:
            // With no integer placeholders, the whole integer goes before the point. The separator
            // is dropped when no fraction digit remains, so 3 under "0.##" prints "3".
            if (p.integerPlaceholders == 0) writeAllInteger();
            if (!fraction.empty()) out += fs.decimalSeparator;
            break;
        case Pattern::Kind::FractionDigit:
            if (item.index < static_cast<int>(fraction.size()))
                out += fraction[static_cast<size_t>(item.index)];
            break;
        }
    }
    // A section without placeholders prints only its literals, not the value.
    if (p.integerPlaceholders == 0 && p.fractionPlaceholders == 0) return out;
    if (p.integerPlaceholders == 0) writeAllInteger();
    return out;
}

bool roundsToZero(const Pattern& p, double value) {
    return detail::roundedDigits(value, p.fractionPlaceholders).isZero();
}

}  // namespace

std::string formatFloat(std::string_view format, double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    const std::vector<std::string> sections = splitSections(format);
    // An empty picture falls back to floatToStr.
    if (sections[0].empty() && sections.size() == 1) return floatToStr(value, fs);

    auto sectionAt = [&](size_t i) -> const std::string& {
        return i < sections.size() && !sections[i].empty() ? sections[i] : sections[0];
    };
    const bool negative = value < 0;
    const std::string* chosen = &sections[0];
    bool writeSign = false;
    // A non-empty second section serves negatives and gets no added minus; otherwise the first
    // section is used with a leading "-".
    if (negative) {
        const bool hasNegativeSection = sections.size() > 1 && !sections[1].empty();
        chosen = hasNegativeSection ? &sections[1] : &sections[0];
        writeSign = !hasNegativeSection;
    }
    Pattern pattern = parsePattern(*chosen);
    // A value that prints as zero takes the zero section, and never a sign.
    if (value == 0 || roundsToZero(pattern, value)) {
        pattern = parsePattern(sectionAt(2));
        writeSign = false;
    }
    const std::string body = applyPattern(pattern, value, fs);
    return writeSign ? "-" + body : body;
}

std::string floatToStr(double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    const detail::SignificantDigits sig = detail::significantDigits(value);
    std::string out = value < 0 ? "-" : "";
    const std::string& d = sig.digits;
    // Scientific from exponent 15 up or below -4: 1e15 prints "1E15" and 0.00001 prints "1E-5",
    // while 0.0001 stays "0.0001".
    if (sig.exponent >= 15 || sig.exponent < -4) {
        out += d.substr(0, 1);
        if (d.size() > 1) out += fs.decimalSeparator + d.substr(1);
        out += "E" + std::to_string(sig.exponent);
        return out;
    }
    if (sig.exponent < 0) {
        out += "0" + fs.decimalSeparator + std::string(static_cast<size_t>(-sig.exponent - 1), '0') + d;
        return out;
    }
    const auto integerDigits = static_cast<size_t>(sig.exponent + 1);
    // The trailing zeros that significantDigits dropped come back here: 1200 has digits "12" and
    // prints "1200".
    if (d.size() <= integerDigits) return out + d + std::string(integerDigits - d.size(), '0');
    return out + d.substr(0, integerDigits) + fs.decimalSeparator + d.substr(integerDigits);
}

std::string formatFixed(double value, int decimals, bool thousands, const FormatSettings& fs) {
    std::string format = thousands ? "#,0" : "0";
    // 1234.5 with 2 decimals and thousands uses "#,0.00", giving "1,234.50".
    if (decimals > 0) format += "." + std::string(static_cast<size_t>(decimals), '0');
    return formatFloat(format, value, fs);
}

std::string currToStr(double value, const FormatSettings& fs) {
    // Up to four decimals with trailing zeros dropped, so 2.5 prints "2.5".
    return formatFloat("0.####", value, fs);
}

}  // namespace rtl
