#include "oracle_arithmetic.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "rtl/c_number.h"
#include "rtl/exceptions.h"
#include "runtime_functions.h"
#include "function_registration.h"
#include "runtime_support.h"
#include "short_decimal.h"

namespace sql::detail {

double decimalResult(double value, double magnitude) {
    if (value == 0 || !std::isfinite(value)) return value;
    magnitude = std::max(std::fabs(magnitude), std::fabs(value));
    int decimals = 14 - static_cast<int>(std::floor(std::log10(magnitude)));
    if (decimals < 0) return value;  // whole numbers beyond 15 digits: nothing to clean
    double cleaned;
    if (decimals <= 22) {
        // 10^decimals is exact, and the scaled value has at most 15 digits.
        static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double scale = kPowers[decimals];
        cleaned = std::round(value * scale) / scale;
    } else {
        cleaned = rtl::parseCNumber(rtl::cNumberText(value, std::chars_format::scientific, 14)).value_or(value);
    }
    return cleaned == 0 ? 0.0 : cleaned;  // no negative zero
}

namespace {

// The chain on ShortDecimal; false when some step leaves its ground.
bool shortArith(sqlite3_context* ctx, const char* ops, int n, sqlite3_value** operands) {
    ShortDecimal acc{ops[0] == '*' || ops[0] == '/' ? 1 : 0, 0};
    for (int i = 0; i < n; ++i) {
        auto x = shortValue(operands[i]);
        if (!x) return false;
        bool ok;
        switch (ops[i]) {
        case '+': ok = shortAdd(acc, *x); break;
        case '-': x->mantissa = -x->mantissa; ok = shortAdd(acc, *x); break;
        case '*': ok = shortMultiply(acc, *x); break;
        case '/': ok = shortDivide(acc, *x); break;
        default: ok = false;
        }
        if (!ok) return false;
    }
    resultShort(ctx, acc);
    return true;
}

// The running value of a chain: the first step starts from 0 (+ -) or 1 (* /).
class ChainValue {
public:
    void apply(char op, const OracleDecimal& x) {
        if (!acc_) acc_ = OracleDecimal::fromInteger(op == '*' || op == '/' ? 1 : 0);
        switch (op) {
        case '+': *acc_ = *acc_ + x; break;
        case '-': *acc_ = *acc_ - x; break;
        case '*': *acc_ = *acc_ * x; break;
        case '/': *acc_ = *acc_ / x; break;
        default: throw rtl::Exception("oracle_arith: operators");
        }
    }
    const OracleDecimal& value() const {
        if (!acc_) throw rtl::Exception("oracle_arith: no operands");
        return *acc_;
    }

private:
    std::optional<OracleDecimal> acc_;
};

[[noreturn]] void malformedPart() { throw rtl::Exception("oracle_arith: malformed chain part"); }

// Calls step(operator, operand) for every step of the chain in order, the
// steps of a spliced part (see oracle_arith_part) at the part's place.
template <class Step>
void forEachStep(const char* ops, int n, sqlite3_value** operands, const Session& s, Step&& step) {
    for (int i = 0; i < n; ++i) {
        if (ops[i] != runtime::kSpliceOperator) {
            step(ops[i], asDecimal(operands[i], s));
            continue;
        }
        const std::string_view part(static_cast<const char*>(sqlite3_value_blob(operands[i])),
                                    static_cast<size_t>(sqlite3_value_bytes(operands[i])));
        if (part.empty()) malformedPart();
        for (size_t at = 0; at < part.size();) {
            const size_t end = part.find(';', at);
            if (end == std::string_view::npos || end == at) malformedPart();
            auto x = OracleDecimal::fromText(part.substr(at + 1, end - at - 1));
            if (!x) malformedPart();
            step(part[at], *x);
            at = end + 1;
        }
    }
}

// The operators of a call of oracle_arith or oracle_arith_part, one per
// operand; nullptr after reporting the error.
const char* chainOperators(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 2) {
        sqlite3_result_error(ctx, "oracle_arith: no operands", -1);
        return nullptr;
    }
    if (sqlite3_value_bytes(argv[0]) != argc - 1) {
        sqlite3_result_error(ctx, "oracle_arith: operators", -1);
        return nullptr;
    }
    return reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
}

// oracle_arith(operators, x1, ..., xn): x1 to xn combined left to right, as
// Oracle evaluates a chain a + b - c or a * b / c; operator i (one of + - * /)
// joins xi to what precedes it, the first to 0 (+ -) or 1 (* /). The operator
// '&' splices in the steps of a part made by oracle_arith_part. NULL anywhere
// gives NULL. Whole numbers that stay within 64 bits are added and multiplied
// as integers; everything else in OracleDecimal.
void fnArith(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const char* ops = chainOperators(ctx, argc, argv);
    if (!ops) return;
    const int n = argc - 1;
    if (anyNull(n, argv + 1)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        if (shortArith(ctx, ops, n, argv + 1)) return;
        ChainValue chain;
        forEachStep(ops, n, argv + 1, sessionOf(ctx), [&](char op, const OracleDecimal& x) { chain.apply(op, x); });
        resultDecimal(ctx, chain.value());
    });
}

// oracle_arith_part(operators, x1, ..., xn): the same steps as oracle_arith,
// not worked out but written down, each as its operator, the operand's exact
// decimal text and ';'. A chain longer than the engine's limit on the
// arguments of a function is a few parts spliced into one oracle_arith call,
// so that every step is taken in Oracle's left-to-right order and rounded
// where Oracle rounds it; the calls nest only as deep as the logarithm of
// the chain's length. NULL anywhere gives NULL.
void fnArithPart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const char* ops = chainOperators(ctx, argc, argv);
    if (!ops) return;
    const int n = argc - 1;
    if (anyNull(n, argv + 1)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        std::string part;
        forEachStep(ops, n, argv + 1, sessionOf(ctx), [&](char op, const OracleDecimal& x) {
            if (op != '+' && op != '-' && op != '*' && op != '/') throw rtl::Exception("oracle_arith: operators");
            part += op;
            part += x.canonicalText();
            part += ';';
        });
        sqlite3_result_blob64(ctx, part.data(), part.size(), SQLITE_TRANSIENT);
    });
}

// oracle_date_arith(op, a, b): a step of date arithmetic (date + days,
// date - days, date - date) on the engine's doubles, which hold a date to the
// second; the caller checks the result against Oracle's years.
void fnDateArith(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(3, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const double a = asNumber(argv[1], s), b = asNumber(argv[2], s);
        const double r = rawText(argv[0]) == "-" ? a - b : a + b;
        if (numberOverflows(r)) throw rtl::Exception("ORA-01426: numeric overflow");
        sqlite3_result_double(ctx, decimalResult(r, std::max(std::fabs(a), std::fabs(b))));
    });
}

// oracle_compare(a, b): -1, 0 or 1 as a is below, equal to or above b in
// exact decimal (1/3*3 is not 1); NULL when either is NULL.
void fnCompare(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        int order;
        auto a = shortValue(argv[0]), b = shortValue(argv[1]);
        if (a && b && shortCompare(*a, *b, order)) return sqlite3_result_int(ctx, order);
        const Session& s = sessionOf(ctx);
        sqlite3_result_int(ctx, (asDecimal(argv[0], s) - asDecimal(argv[1], s)).sign());
    });
}

// oracle_number(x): a NUMBER as the engine compares and stores it, a decimal
// BLOB as its nearest double; anything else as it is.
void fnNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_BLOB) return sqlite3_result_value(ctx, argv[0]);
    guarded(ctx, [&] { sqlite3_result_double(ctx, asDecimal(argv[0], sessionOf(ctx)).toDouble()); });
}

// SUM and AVG, as aggregates and over a window: the exact sum as a
// ShortDecimal while it fits, then as an OracleDecimal; AVG divides it by the
// count as Oracle's division does.
// The engine hands the state over zero-filled: a ShortDecimal zero, and no
// OracleDecimal until a value or the sum leaves the short ground. Its memory
// is aligned to 8 bytes only, so the ShortDecimal is copied in and out.
struct Sum {
    unsigned char small[sizeof(ShortDecimal)];
    OracleDecimal* exact;
    long count;

    ShortDecimal shortSum() const {
        ShortDecimal v;
        std::memcpy(&v, small, sizeof v);
        return v;
    }
    void setShortSum(const ShortDecimal& v) { std::memcpy(small, &v, sizeof v); }
};

OracleDecimal toOracleDecimal(const ShortDecimal& v) {
    std::string digits;
    for (Wide m = v.mantissa < 0 ? -v.mantissa : v.mantissa; m != 0; m /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
    if (digits.empty()) return {};
    return *OracleDecimal::fromText((v.mantissa < 0 ? "-" : "") + digits + "E" + std::to_string(v.exponent));
}

Sum* sumOf(sqlite3_context* ctx, bool create) {
    return static_cast<Sum*>(sqlite3_aggregate_context(ctx, create ? sizeof(Sum) : 0));
}

void sumAdd(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    if (isNull(v)) return;
    Sum* s = sumOf(ctx, true);
    if (!s) return sqlite3_result_error_nomem(ctx);
    guarded(ctx, [&] {
        if (!s->exact) {
            auto x = shortValue(v);
            if (x) {
                x->mantissa *= sign;
                ShortDecimal sum = s->shortSum();
                if (shortAdd(sum, *x)) {
                    s->setShortSum(sum);
                    s->count += sign;
                    return;
                }
            }
            s->exact = new OracleDecimal(toOracleDecimal(s->shortSum()));
        }
        const OracleDecimal x = asDecimal(v, sessionOf(ctx));
        *s->exact = sign > 0 ? *s->exact + x : *s->exact - x;
        s->count += sign;
    });
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) { sumAdd(ctx, argv[0], 1); }
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) { sumAdd(ctx, argv[0], -1); }

template <bool Average>
void sumValue(sqlite3_context* ctx) {
    Sum* s = sumOf(ctx, false);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        if (!s->exact) {
            ShortDecimal total = s->shortSum();
            if (!Average) return resultShort(ctx, total);
            if (shortDivide(total, ShortDecimal{s->count, 0})) return resultShort(ctx, total);
        }
        OracleDecimal total = s->exact ? *s->exact : toOracleDecimal(s->shortSum());
        resultDecimal(ctx, Average ? total / OracleDecimal::fromInteger(s->count) : total);
    });
}

template <bool Average>
void sumFinal(sqlite3_context* ctx) {
    sumValue<Average>(ctx);
    if (Sum* s = sumOf(ctx, false)) {
        delete s->exact;
        s->exact = nullptr;
    }
}

}  // namespace

void registerArithmetic(sqlite3* db, Session& session) {
    const ScalarFunction scalars[] = {
        {runtime::kArith, -1, fnArith},     {runtime::kArithPart, -1, fnArithPart},
        {runtime::kNumber, 1, fnNumber},    {runtime::kDateArith, 3, fnDateArith},
        {runtime::kCompare, 2, fnCompare},
    };
    registerFunctions(db, session, scalars);
    const WindowFunction aggregates[] = {
        {runtime::kSum, 1, sumStep, sumFinal<false>, sumValue<false>, sumInverse},
        {runtime::kAvg, 1, sumStep, sumFinal<true>, sumValue<true>, sumInverse},
    };
    registerFunctions(db, session, aggregates);
}

}  // namespace sql::detail
