#pragma once
// Decimal digits of a double, rounded the way the format routines print them:
// from the 15 significant digits a double holds, half away from zero.
#include <string>

namespace rtl::detail {

struct DecimalDigits {
    std::string integer;   // no leading zeros; empty for a value below 1
    std::string fraction;  // exactly the requested number of digits
    bool isZero() const;
};

// |value| rounded to `decimals` fraction digits.
DecimalDigits roundedDigits(double value, int decimals);

// The 15 significant digits of |value| without trailing zeros and the decimal
// exponent of the first one (value = 0.d1d2... x 10^(exponent + 1)).
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits significantDigits(double value);

}  // namespace rtl::detail
