#pragma once
// Oracle NUMBER values in exact decimal, on GMP's integers.
//
// Oracle keeps a NUMBER as up to 20 base-100 digits, which is 39 or 40
// decimal digits depending on where the decimal point falls, and rounds every
// result of arithmetic to them half away from zero. A value here is
// coefficient x 10^exponent with the coefficient's trailing zeros removed, so
// that equal values have equal coefficients and exponents, and the same
// rounding is applied after every operation: the digits come out as Oracle's.
// Magnitudes from 1E126 up are ORA-01426; below 1E-130 they become 0.
#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace sql::detail {

class OracleDecimal {
public:
    OracleDecimal() = default;  // zero

    static OracleDecimal fromInteger(long long value);
    // The value a double stands for: its 15 significant digits, the binary
    // noise beyond them dropped (0.1 is 0.1, not 0.1000000000000000055...).
    static OracleDecimal fromDouble(double value);
    // "[+-]digits[.digits][e[+-]digits]"; nullopt when the text is not that.
    static std::optional<OracleDecimal> fromText(std::string_view text);

    OracleDecimal operator+(const OracleDecimal& other) const;
    OracleDecimal operator-(const OracleDecimal& other) const;
    OracleDecimal operator*(const OracleDecimal& other) const;
    // ORA-01476 when the divisor is zero.
    OracleDecimal operator/(const OracleDecimal& other) const;
    OracleDecimal negated() const;

    // ROUND(n, decimals) half away from zero; TRUNC(n, decimals) toward zero.
    // A negative count of decimals works left of the decimal point.
    OracleDecimal rounded(long decimals) const;
    OracleDecimal truncated(long decimals) const;

    int sign() const { return sgn(coefficient_); }
    // The power of ten of the first significant digit (2 for 123.4, -2 for
    // 0.05); not meaningful for zero.
    long leadingDigitPower() const { return exponent_ + digitCount() - 1; }

    // At most 15 significant digits: a double carries the value exactly in
    // the sense that fromDouble gives it back.
    bool fitsDouble() const;
    // The whole number when it has no fraction and fits 64 bits.
    std::optional<long long> toInt64() const;
    // The nearest double.
    double toDouble() const;

    // "coefficientEexponent", one spelling per value.
    std::string canonicalText() const;
    // Oracle's text of the number in fixed notation ("-.5", "12345678901234567890"),
    // scientific ("1.5E+100") when fixed notation would pass 64 characters.
    std::string oracleText(char decimalSeparator) const;

private:
    OracleDecimal(mpz_class coefficient, long exponent);
    // Strips trailing zeros, rounds to Oracle's precision, checks the range.
    void normalize();
    long digitCount() const;

    mpz_class coefficient_;
    long exponent_ = 0;
};

}  // namespace sql::detail
