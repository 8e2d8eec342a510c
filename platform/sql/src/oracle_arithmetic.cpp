#include "oracle_arithmetic.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "rtl/exceptions.h"
#include "runtime_support.h"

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
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", 14, value);
        cleaned = std::strtod(buf, nullptr);
    }
    return cleaned == 0 ? 0.0 : cleaned;  // no negative zero
}

namespace {

bool bothIntegers(sqlite3_value** argv) {
    return sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
}

template <char Op>
void binary(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        if (Op != '/' && bothIntegers(argv)) {
            sqlite3_int64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]), r;
            bool overflow = Op == '+' ? __builtin_add_overflow(a, b, &r)
                            : Op == '-' ? __builtin_sub_overflow(a, b, &r)
                                        : __builtin_mul_overflow(a, b, &r);
            if (!overflow) return sqlite3_result_int64(ctx, r);
        }
        const Session& s = sessionOf(ctx);
        const double a = asNumber(argv[0], s), b = asNumber(argv[1], s);
        double r;
        double magnitude = std::max(std::fabs(a), std::fabs(b));
        switch (Op) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; magnitude = 0; break;  // a product's digits are its own
        default:
            if (b == 0) throw rtl::Exception("ORA-01476: divisor is equal to zero");
            r = a / b;
            magnitude = 0;
        }
        r = decimalResult(r, magnitude);
        if (numberOverflows(r)) throw rtl::Exception("ORA-01426: numeric overflow");
        sqlite3_result_double(ctx, r);
    });
}

// SUM: exact for integers, compensated (Neumaier) for doubles, cleaned at the
// magnitude of the largest value added.
struct Sum {
    bool any = false;
    bool integral = true;
    sqlite3_int64 whole = 0;
    double sum = 0, compensation = 0, magnitude = 0;
    long count = 0;

    void addDouble(double v) {
        double t = sum + v;
        compensation += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
        sum = t;
        magnitude = std::max(magnitude, std::fabs(v));
    }
    void toDoubles() {
        integral = false;
        addDouble(static_cast<double>(whole));
        whole = 0;
    }
};

Sum* sumOf(sqlite3_context* ctx, bool create) {
    auto* s = static_cast<Sum*>(sqlite3_aggregate_context(ctx, create ? sizeof(Sum) : 0));
    return s;
}

void sumAdd(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    if (isNull(v)) return;
    Sum* s = sumOf(ctx, true);
    if (!s) return sqlite3_result_error_nomem(ctx);
    guarded(ctx, [&] {
        s->count += sign;
        s->any = true;
        if (s->integral && sqlite3_value_type(v) == SQLITE_INTEGER) {
            sqlite3_int64 r;
            if (!__builtin_add_overflow(s->whole, sign * sqlite3_value_int64(v), &r)) {
                s->whole = r;
                return;
            }
        }
        if (s->integral) s->toDoubles();
        s->addDouble(sign * asNumber(v, sessionOf(ctx)));
    });
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) { sumAdd(ctx, argv[0], 1); }
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) { sumAdd(ctx, argv[0], -1); }

void sumValue(sqlite3_context* ctx) {
    Sum* s = sumOf(ctx, false);
    if (!s || !s->any || s->count == 0) return sqlite3_result_null(ctx);
    if (s->integral) return sqlite3_result_int64(ctx, s->whole);
    sqlite3_result_double(ctx, decimalResult(s->sum + s->compensation, s->magnitude));
}

}  // namespace

void registerArithmetic(sqlite3* db, Session& session) {
    struct Fn {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn functions[] = {{"oracle_add", binary<'+'>}, {"oracle_sub", binary<'-'>},
                            {"oracle_mul", binary<'*'>}, {"oracle_div", binary<'/'>}};
    for (const Fn& f : functions)
        if (sqlite3_create_function_v2(db, f.name, 2, SQLITE_UTF8, &session, f.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw rtl::Exception(std::string("cannot register ") + f.name);
    if (sqlite3_create_window_function(db, "oracle_sum", 1, SQLITE_UTF8, &session, sumStep, sumValue, sumValue,
                                       sumInverse, nullptr) != SQLITE_OK)
        throw rtl::Exception("cannot register oracle_sum");
}

}  // namespace sql::detail
