#include "oracle_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rtl/c_number.h"
#include "rtl/exceptions.h"

namespace sql::detail {

namespace {

constexpr long kLargestDigitPower = 125;   // below 1E126
constexpr long kSmallestDigitPower = -130;  // from 1E-130
constexpr long kBase100Digits = 20;
constexpr long kDoubleDigits = 15;

// Exponents of values in range differ by a few hundred at most; larger
// powers (ROUND to far decimals) are computed when asked.
const mpz_class& powerOfTen(long n) {
    static const std::vector<mpz_class> table = [] {
        std::vector<mpz_class> t(400);
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    if (n < static_cast<long>(table.size())) return table[static_cast<size_t>(n)];
    thread_local mpz_class large;
    mpz_ui_pow_ui(large.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return large;
}

// value / 10^digits, the quotient rounded half away from zero or truncated.
mpz_class dropDigits(const mpz_class& value, long digits, bool roundHalfAway) {
    const mpz_class& divisor = powerOfTen(digits);
    mpz_class quotient, remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), value.get_mpz_t(), divisor.get_mpz_t());
    if (roundHalfAway) {
        remainder = abs(remainder) * 2;
        if (remainder >= divisor) quotient += sgn(value);
    }
    return quotient;
}

long floorHalf(long n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

[[noreturn]] void overflow() { throw rtl::Exception("ORA-01426: numeric overflow"); }

}  // namespace

OracleDecimal::OracleDecimal(mpz_class coefficient, long exponent)
    : coefficient_(std::move(coefficient)), exponent_(exponent) {
    normalize();
}

OracleDecimal OracleDecimal::fromInteger(long long value) {
    return OracleDecimal(mpz_class(static_cast<long>(value)), 0);
}

OracleDecimal OracleDecimal::fromDouble(double value) {
    if (!std::isfinite(value)) overflow();
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return fromInteger(static_cast<long long>(value));
    // d.dddddddddddddde[+-]x: the 15 significant digits, rounded to nearest.
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, kDoubleDigits - 1).ptr = '\0';
    long long digits = 0;
    const char* p = buf;
    bool negative = *p == '-';
    if (negative) ++p;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits = digits * 10 + (*p - '0');
    long exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), buf + std::strlen(buf), exponent);
    return OracleDecimal(mpz_class(static_cast<long>(negative ? -digits : digits)), exponent - (kDoubleDigits - 1));
}

std::optional<OracleDecimal> OracleDecimal::fromText(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    long fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);  // far beyond the range either way
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    mpz_class coefficient(digits, 10);
    if (negative) coefficient = -coefficient;
    return OracleDecimal(std::move(coefficient), exponent - fraction);
}

long OracleDecimal::digitCount() const {
    if (coefficient_ == 0) return 1;
    long n = static_cast<long>(mpz_sizeinbase(coefficient_.get_mpz_t(), 10));  // exact or one too many
    if (n > 1 && mpz_cmpabs(coefficient_.get_mpz_t(), powerOfTen(n - 1).get_mpz_t()) < 0) --n;
    return n;
}

void OracleDecimal::normalize() {
    if (coefficient_ == 0) {
        exponent_ = 0;
        return;
    }
    static const mpz_class ten = 10;
    exponent_ += static_cast<long>(mpz_remove(coefficient_.get_mpz_t(), coefficient_.get_mpz_t(), ten.get_mpz_t()));
    long mostSignificant = leadingDigitPower();
    // The base-100 digit holding the first significant digit, and 19 more.
    const long lowest = 2 * floorHalf(mostSignificant) - 2 * (kBase100Digits - 1);
    if (exponent_ < lowest) {
        coefficient_ = dropDigits(coefficient_, lowest - exponent_, true);
        exponent_ = lowest +
                    static_cast<long>(mpz_remove(coefficient_.get_mpz_t(), coefficient_.get_mpz_t(), ten.get_mpz_t()));
        mostSignificant = leadingDigitPower();
    }
    if (mostSignificant > kLargestDigitPower) overflow();
    if (mostSignificant < kSmallestDigitPower) {
        coefficient_ = 0;
        exponent_ = 0;
    }
}

OracleDecimal OracleDecimal::operator+(const OracleDecimal& other) const {
    if (exponent_ == other.exponent_) return OracleDecimal(coefficient_ + other.coefficient_, exponent_);
    if (exponent_ > other.exponent_)
        return OracleDecimal(coefficient_ * powerOfTen(exponent_ - other.exponent_) + other.coefficient_,
                             other.exponent_);
    return OracleDecimal(coefficient_ + other.coefficient_ * powerOfTen(other.exponent_ - exponent_), exponent_);
}

OracleDecimal OracleDecimal::operator-(const OracleDecimal& other) const { return *this + other.negated(); }

OracleDecimal OracleDecimal::operator*(const OracleDecimal& other) const {
    return OracleDecimal(coefficient_ * other.coefficient_, exponent_ + other.exponent_);
}

// The quotient is worked out to at least 42 digits and then rounded to
// Oracle's 40: the digits dropped decide the rounding exactly, whatever the
// remainder beyond them.
OracleDecimal OracleDecimal::operator/(const OracleDecimal& other) const {
    if (other.coefficient_ == 0) throw rtl::Exception("ORA-01476: divisor is equal to zero");
    if (coefficient_ == 0) return {};
    const long scale = std::max(0L, 2 * kBase100Digits + 2 - (digitCount() - other.digitCount()));
    mpz_class quotient;
    mpz_class scaled = coefficient_ * powerOfTen(scale);
    mpz_tdiv_q(quotient.get_mpz_t(), scaled.get_mpz_t(), other.coefficient_.get_mpz_t());
    return OracleDecimal(std::move(quotient), exponent_ - scale - other.exponent_);
}

OracleDecimal OracleDecimal::negated() const {
    OracleDecimal out = *this;
    out.coefficient_ = -out.coefficient_;
    return out;
}

OracleDecimal OracleDecimal::rounded(long decimals) const {
    if (exponent_ >= -decimals) return *this;
    const long drop = -decimals - exponent_;
    if (drop > digitCount()) return {};
    return OracleDecimal(dropDigits(coefficient_, drop, true), -decimals);
}

OracleDecimal OracleDecimal::truncated(long decimals) const {
    if (exponent_ >= -decimals) return *this;
    const long drop = -decimals - exponent_;
    if (drop > digitCount()) return {};
    return OracleDecimal(dropDigits(coefficient_, drop, false), -decimals);
}

bool OracleDecimal::fitsDouble() const { return digitCount() <= kDoubleDigits; }

std::optional<long long> OracleDecimal::toInt64() const {
    if (exponent_ < 0 || exponent_ + digitCount() > 18) return std::nullopt;
    mpz_class whole = coefficient_ * powerOfTen(exponent_);
    return static_cast<long long>(whole.get_si());
}

double OracleDecimal::toDouble() const {
    // Up to 15 digits and 10^22 both are exact doubles, and one product or
    // quotient of exact doubles is correctly rounded.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digitCount() <= kDoubleDigits && exponent_ >= -22 && exponent_ <= 22) {
        const double c = static_cast<double>(coefficient_.get_si());
        return exponent_ >= 0 ? c * kPowers[exponent_] : c / kPowers[-exponent_];
    }
    return rtl::parseCNumber(canonicalText()).value_or(0);
}

std::string OracleDecimal::canonicalText() const { return coefficient_.get_str() + "E" + std::to_string(exponent_); }

std::string OracleDecimal::oracleText(char decimalSeparator) const {
    if (coefficient_ == 0) return "0";
    const std::string digits = mpz_class(abs(coefficient_)).get_str();
    const std::string sign = coefficient_ < 0 ? "-" : "";
    const long n = static_cast<long>(digits.size());
    std::string fixed;
    if (exponent_ >= 0) {
        fixed = digits + std::string(static_cast<size_t>(exponent_), '0');
    } else {
        const long before = n + exponent_;
        fixed = before > 0 ? digits.substr(0, static_cast<size_t>(before)) + decimalSeparator +
                                 digits.substr(static_cast<size_t>(before))
                           : decimalSeparator + std::string(static_cast<size_t>(-before), '0') + digits;
    }
    if (sign.size() + fixed.size() <= 64) return sign + fixed;
    const long power = exponent_ + n - 1;
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += decimalSeparator + digits.substr(1);
    std::string powerText = std::to_string(std::labs(power));
    if (powerText.size() < 2) powerText = "0" + powerText;
    return sign + scientific + "E" + (power < 0 ? "-" : "+") + powerText;
}

}  // namespace sql::detail
