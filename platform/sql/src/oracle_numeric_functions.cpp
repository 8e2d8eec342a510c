// Numeric built-ins: ROUND and TRUNC of a number, MOD, REMAINDER, POWER, ABS,
// SIGN, FLOOR, CEIL and SQRT.
#include <sqlite3.h>

#include <cmath>

#include "oracle_arithmetic.h"
#include "oracle_callbacks.h"
#include "rtl/exceptions.h"
#include "runtime_support.h"
#include "short_decimal.h"

namespace sql::detail {
namespace {

// Beyond 400 decimals either way a NUMBER has nothing left to round.
int decimalsArg(int argc, sqlite3_value** argv, const Session& s) {
    return argc > 1 ? static_cast<int>(boundedArg(argv[1], s, -400, 400)) : 0;
}

// ROUND(n [, d]) half away from zero and TRUNC(n [, d]) toward zero, on
// the exact decimal value (9.0015 rounds to 9.002 however the double falls).
template <bool Round>
ORACLE_FN(roundOrTrunc) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const int decimals = decimalsArg(argc, argv, s);
        if (auto small = shortValue(argv[0])) {
            if (small->exponent >= -decimals) return sqlite3_result_value(ctx, argv[0]);  // nothing to drop
            shortRound(*small, decimals, Round);
            return resultShort(ctx, *small);
        }
        if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT && std::fabs(sqlite3_value_double(argv[0])) >= 1e126) {
            // Beyond NUMBER's range (a double literal): no decimals to drop.
            const double v = sqlite3_value_double(argv[0]);
            return resultNumber(ctx, Round ? roundHalfAway(v, decimals) : v);
        }
        const OracleDecimal d = asDecimal(argv[0], s);
        resultDecimal(ctx, Round ? d.rounded(decimals) : d.truncated(decimals));
    });
}

template <double (*F)(double)>
ORACLE_FN(mapNumber) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultNumber(ctx, F(asNumber(argv[0], sessionOf(ctx)))); });
}
double signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
double absOf(double v) { return std::fabs(v); }
double floorOf(double v) { return std::floor(v); }
double ceilOf(double v) { return std::ceil(v); }
double sqrtOf(double v) {
    if (v < 0) throw rtl::Exception("ORA-01428: argument is out of range");
    return std::sqrt(v);
}

}  // namespace

ORACLE_FN(fnRound) { roundOrTrunc<true>(ctx, argc, argv); }
ORACLE_FN(fnTrunc) { roundOrTrunc<false>(ctx, argc, argv); }

ORACLE_FN(fnMod) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        double a = asNumber(argv[0], s), b = asNumber(argv[1], s);
        resultNumber(ctx, b == 0 ? a : std::fmod(a, b));
    });
}

// REMAINDER(n2, n1): n2 - n1 * N, N the integer nearest n2 / n1 (the even
// one at a tie); n1 = 0 is an error for NUMBER.
ORACLE_FN(fnRemainder) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        double a = asNumber(argv[0], s), b = asNumber(argv[1], s);
        if (b == 0) throw rtl::Exception("ORA-01476: divisor is equal to zero");
        resultNumber(ctx, decimalResult(std::remainder(a, b), std::fabs(a)));
    });
}

ORACLE_FN(fnAbs) { mapNumber<absOf>(ctx, argc, argv); }
ORACLE_FN(fnSign) { mapNumber<signOf>(ctx, argc, argv); }
ORACLE_FN(fnFloor) { mapNumber<floorOf>(ctx, argc, argv); }
ORACLE_FN(fnCeil) { mapNumber<ceilOf>(ctx, argc, argv); }
ORACLE_FN(fnSqrt) { mapNumber<sqrtOf>(ctx, argc, argv); }

ORACLE_FN(fnPower) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        resultNumber(ctx, std::pow(asNumber(argv[0], s), asNumber(argv[1], s)));
    });
}

}  // namespace sql::detail
