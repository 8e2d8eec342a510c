#pragma once
// The fast path of the runtime's decimal arithmetic. Nearly every NUMBER the
// report reads has a few digits (a weight of 3 decimals, a count), and their
// sums, products, exact quotients and roundings stay within 36 digits: a
// 128-bit integer and a power of ten hold them exactly, with no allocation.
// Whatever leaves that ground (a quotient that does not terminate, a BLOB
// from an earlier step, text) goes to OracleDecimal, which gives the same
// digits, only slower.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "rtl/c_number.h"

namespace sql::detail {

// A 128-bit integer (a GCC and Clang extension).
__extension__ using Wide = __int128;

struct ShortDecimal {
    Wide mantissa = 0;
    int exponent = 0;
};

namespace short_decimal {

constexpr int kMaxDigits = 36;  // well within Oracle's 39 or 40: never rounded

inline const Wide* powers() {
    static const auto table = [] {
        struct Table { Wide p[kMaxDigits + 2]; } t{};
        t.p[0] = 1;
        for (int i = 1; i < kMaxDigits + 2; ++i) t.p[i] = t.p[i - 1] * 10;
        return t;
    }();
    return table.p;
}
inline Wide absolute(Wide v) { return v < 0 ? -v : v; }
inline bool inRange(Wide v) { return absolute(v) < powers()[kMaxDigits]; }

// m * 10^n, or false when it leaves the range.
inline bool scaled(Wide m, int n, Wide& out) {
    if (n < 0 || n > kMaxDigits) return false;
    return !__builtin_mul_overflow(m, powers()[n], &out) && inRange(out);
}

}  // namespace short_decimal

// An INTEGER or a REAL of at most 15 significant digits (the digits it stands
// for, as OracleDecimal::fromDouble reads it); nullopt for anything else.
inline std::optional<ShortDecimal> shortValue(sqlite3_value* v) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return ShortDecimal{sqlite3_value_int64(v), 0};
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        // The first scale that makes it whole and gives it back is its
        // shortest decimal; within 15 digits that is the one it stands for.
        for (int k = 0; k <= 15; ++k) {
            const double s = d * kPowers[k];
            if (!(std::fabs(s) < 1e15)) return std::nullopt;
            if (s == std::trunc(s) && s / kPowers[k] == d) return ShortDecimal{static_cast<long long>(s), -k};
        }
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// a + b, a - b (negate b first), a * b; false when the result leaves the range.
inline bool shortAdd(ShortDecimal& a, const ShortDecimal& b) {
    using namespace short_decimal;
    Wide x = a.mantissa, y = b.mantissa;
    const int e = std::min(a.exponent, b.exponent);
    if (!scaled(x, a.exponent - e, x) || !scaled(y, b.exponent - e, y)) return false;
    a = {x + y, e};
    return inRange(a.mantissa);
}
inline bool shortMultiply(ShortDecimal& a, const ShortDecimal& b) {
    Wide m;
    if (__builtin_mul_overflow(a.mantissa, b.mantissa, &m) || !short_decimal::inRange(m)) return false;
    a = {m, a.exponent + b.exponent};
    return a.exponent > -200 && a.exponent < 200;
}
// a / b when the quotient terminates within the range; false otherwise (and
// for a zero divisor, which the slow path reports).
inline bool shortDivide(ShortDecimal& a, const ShortDecimal& b) {
    using namespace short_decimal;
    if (b.mantissa == 0) return false;
    Wide x = absolute(a.mantissa), y = absolute(b.mantissa);
    for (Wide r; y != 0; r = x % y, x = y, y = r) {
    }
    Wide rest = absolute(b.mantissa) / x;  // the divisor without the common factor
    int twos = 0, fives = 0;
    while (rest % 2 == 0) rest /= 2, ++twos;
    while (rest % 5 == 0) rest /= 5, ++fives;
    if (rest != 1) return false;  // does not terminate
    const int n = std::max(twos, fives);
    Wide numerator;
    if (!scaled(a.mantissa, n, numerator)) return false;
    a = {numerator / b.mantissa, a.exponent - n - b.exponent};
    return a.exponent > -200 && a.exponent < 200;
}
// ROUND (half away from zero) or TRUNC to the decimals given.
inline void shortRound(ShortDecimal& a, int decimals, bool halfAway) {
    const int drop = -decimals - a.exponent;
    if (drop <= 0) return;
    if (drop > short_decimal::kMaxDigits) {
        a = {};
        return;
    }
    const Wide p = short_decimal::powers()[drop];
    Wide q = a.mantissa / p;
    const Wide r = short_decimal::absolute(a.mantissa % p);
    if (halfAway && 2 * r >= p) q += a.mantissa < 0 ? -1 : 1;
    a = {q, -decimals};
}
// -1, 0 or 1; false when the two cannot be aligned within the range.
inline bool shortCompare(const ShortDecimal& a, const ShortDecimal& b, int& result) {
    using namespace short_decimal;
    Wide x = a.mantissa, y = b.mantissa;
    const int e = std::min(a.exponent, b.exponent);
    if (!scaled(x, a.exponent - e, x) || !scaled(y, b.exponent - e, y)) return false;
    result = x < y ? -1 : x > y ? 1 : 0;
    return true;
}

// The result in the form runtime_support.h describes: INTEGER or REAL up to
// 15 digits, the canonical decimal BLOB beyond.
inline void resultShort(sqlite3_context* ctx, ShortDecimal a) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (a.mantissa == 0) return sqlite3_result_int64(ctx, 0);
    while (a.mantissa % 10 == 0) a.mantissa /= 10, ++a.exponent;
    const Wide magnitude = short_decimal::absolute(a.mantissa);
    if (a.exponent >= 0 && a.exponent <= 18) {
        Wide whole;
        if (short_decimal::scaled(a.mantissa, a.exponent, whole) && short_decimal::absolute(whole) < 9'000'000'000'000'000'000)
            return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(whole));
    }
    const bool fitsDouble = magnitude < short_decimal::powers()[15];
    if (fitsDouble && a.exponent >= -22 && a.exponent <= 22) {
        // Both exact doubles: one product or quotient is correctly rounded.
        const double m = static_cast<double>(static_cast<long long>(a.mantissa));
        return sqlite3_result_double(ctx, a.exponent >= 0 ? m * kPowers[a.exponent] : m / kPowers[-a.exponent]);
    }
    std::string digits;
    for (Wide m = magnitude; m != 0; m /= 10) digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
    const std::string text = (a.mantissa < 0 ? "-" : "") + digits + "E" + std::to_string(a.exponent);
    if (fitsDouble) return sqlite3_result_double(ctx, rtl::parseCNumber(text).value_or(0));
    sqlite3_result_blob(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace sql::detail
