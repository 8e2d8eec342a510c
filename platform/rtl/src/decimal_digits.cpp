/*
 * Builds decimal digit strings for the format routines. significantDigits takes a double's 15
 * significant digits from to_chars. roundedDigits lays those digits out as a fixed-point string
 * and rounds them, half up on the unsigned value, to the requested number of fraction digits.
 */
#include "decimal_digits.h"

#include <charconv>
#include <cmath>

#include "rtl/c_number.h"

namespace rtl::detail {

bool DecimalDigits::isZero() const {
    return integer.find_first_not_of('0') == std::string::npos &&
           fraction.find_first_not_of('0') == std::string::npos;
}

SignificantDigits significantDigits(double value) {
    SignificantDigits out;
    if (value == 0) return out;
    // d.dddddddddddddde[+-]xx
    const std::string text = cNumberText(std::fabs(value), std::chars_format::scientific, 14);
    const size_t e = text.find('e');
    out.digits = text.substr(0, 1) + text.substr(2, e - 2);
    const char* exponent = text.c_str() + e + 1;
    // from_chars takes no plus sign, so it is skipped.
    std::from_chars(exponent + (*exponent == '+' ? 1 : 0), text.c_str() + text.size(), out.exponent);
    while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

DecimalDigits roundedDigits(double value, int decimals) {
    const SignificantDigits sig = significantDigits(value);
    // All digits as a fixed-point string: `pointPos` digits before the point.
    std::string digits = sig.digits;
    int pointPos = sig.exponent + 1;
    // 0.00123 has exponent -3, so pointPos -2 becomes two leading zeros: "00123" with the point at
    // 0.
    if (pointPos < 0) {
        digits.insert(0, static_cast<size_t>(-pointPos), '0');
        pointPos = 0;
    }
    if (static_cast<int>(digits.size()) < pointPos + decimals + 1)
        digits.append(static_cast<size_t>(pointPos + decimals + 1) - digits.size(), '0');

    const auto keep = static_cast<size_t>(pointPos + decimals);
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    // The carry runs left through nines, and a 1 is prepended when all are nines: 9.995 to 2
    // places turns "999" into "1000", giving integer "10" and fraction "00".
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++digits[static_cast<size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    DecimalDigits out;
    out.integer = digits.substr(0, static_cast<size_t>(pointPos));
    out.fraction = digits.substr(static_cast<size_t>(pointPos));
    const size_t nonZero = out.integer.find_first_not_of('0');
    out.integer = nonZero == std::string::npos ? std::string() : out.integer.substr(nonZero);
    return out;
}

}  // namespace rtl::detail
