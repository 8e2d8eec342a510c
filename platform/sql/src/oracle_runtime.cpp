// Registration of the Oracle built-in functions on an SQLite connection.
#include "sql/oracle_runtime.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "civil_date.h"
#include "oracle_arithmetic.h"
#include "oracle_date_functions.h"
#include "oracle_format.h"
#include "oracle_listagg.h"
#include "oracle_regexp.h"
#include "runtime_functions.h"
#include "runtime_support.h"
#include "short_decimal.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "utf8_text.h"

namespace sql {
namespace {

using namespace detail;

#define ORACLE_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)

ORACLE_FN(fnConcat) {
    guarded(ctx, [&] {
        std::string out;
        for (int i = 0; i < argc; ++i)
            if (!isNull(argv[i])) out += asText(argv[i], sessionOf(ctx));
        resultText(ctx, out);
    });
}

ORACLE_FN(fnNum) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        int t = sqlite3_value_type(argv[0]);
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) sqlite3_result_value(ctx, argv[0]);
        else resultNumber(ctx, asNumber(argv[0], sessionOf(ctx)));
    });
}

ORACLE_FN(fnDate) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        int t = sqlite3_value_type(argv[0]);
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        else
            sqlite3_result_double(ctx, detail::parseDate(rawText(argv[0]), sessionOf(ctx).dateFormat,
                                                         sessionOf(ctx), true));
    });
}

// A DATE computed by arithmetic: ORA-01841 outside years 1 to 9999.
ORACLE_FN(fnCheckedDate) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { sqlite3_result_double(ctx, detail::checkedDays(asNumber(argv[0], sessionOf(ctx)))); });
}

ORACLE_FN(fnToChar) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        if (argc == 1) return resultText(ctx, asText(argv[0], s));
        resultText(ctx, formatOracleNumber(asNumber(argv[0], s), rawText(argv[1]), s));
    });
}

ORACLE_FN(fnToCharDate) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        double days = sqlite3_value_type(argv[0]) == SQLITE_TEXT
                          ? detail::parseDate(rawText(argv[0]), s.dateFormat, s, true)
                          : sqlite3_value_double(argv[0]);
        resultText(ctx, formatOracleDate(days, argc > 1 ? rawText(argv[1]) : s.dateFormat, s));
    });
}

ORACLE_FN(fnToDate) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        int t = sqlite3_value_type(argv[0]);
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
            sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
            return;
        }
        sqlite3_result_double(ctx, parseOracleDate(rawText(argv[0]), argc > 1 ? rawText(argv[1]) : s.dateFormat, s));
    });
}

ORACLE_FN(fnToNumber) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        if (argc == 1) return resultNumber(ctx, asNumber(argv[0], s));
        resultNumber(ctx, parseNumberWithModel(asText(argv[0], s), rawText(argv[1]), s));
    });
}

// Beyond 400 decimals either way a NUMBER has nothing left to round.
int decimalsArg(int argc, sqlite3_value** argv, const Session& s) {
    return argc > 1 ? static_cast<int>(boundedArg(argv[1], s, -400, 400)) : 0;
}

// ROUND(n [, d]) half away from zero and TRUNC(n [, d]) toward zero, on
// the exact decimal value (9.0015 rounds to 9.002 however the double falls).
template <bool Round>
ORACLE_FN(fnRoundOrTrunc) {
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
            return resultNumber(ctx, Round ? detail::roundHalfAway(v, decimals) : v);
        }
        const OracleDecimal d = asDecimal(argv[0], s);
        resultDecimal(ctx, Round ? d.rounded(decimals) : d.truncated(decimals));
    });
}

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

// CHR(n): the character whose encoding in the database character set
// (UTF-8) is the bytes of n.
ORACLE_FN(fnChr) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        long n = boundedArg(argv[0], sessionOf(ctx), -1, 4294967296L);
        if (n < 0 || n > 4294967295L) throw rtl::Exception("ORA-01428: argument is out of range");
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            if ((n >> shift) != 0 || shift == 0) bytes += static_cast<char>((n >> shift) & 0xFF);
        sqlite3_result_text(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    });
}

template <double (*F)(double)>
ORACLE_FN(fnMath) {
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

ORACLE_FN(fnPower) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        resultNumber(ctx, std::pow(asNumber(argv[0], s), asNumber(argv[1], s)));
    });
}

// SUBSTR(text, position [, length]): position 0 is 1, a negative one counts
// from the end; a length below 1 gives NULL.
ORACLE_FN(fnSubstr) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto chars = detail::splitUtf8(asText(argv[0], s));
        const long n = static_cast<long>(chars.size());
        long pos = boundedArg(argv[1], s, -n - 1, n + 1);
        if (pos == 0) pos = 1;
        if (pos < 0) pos = n + pos + 1;
        if (pos < 1 || pos > n) return sqlite3_result_null(ctx);
        long len = n - pos + 1;
        if (argc > 2) len = std::min(len, boundedArg(argv[2], s, 0, n + 1));
        if (len < 1) return sqlite3_result_null(ctx);
        resultText(ctx, detail::joinUtf8(chars, static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
    });
}

// INSTR(text, sought [, position [, occurrence]]): the character position of
// the occurrence-th match, 0 when none. A negative position counts back from
// the end and searches backwards from there; position 0 finds nothing. An
// occurrence below 1 is ORA-01428.
ORACLE_FN(fnInstr) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto hay = detail::splitUtf8(asText(argv[0], s));
        auto needle = detail::splitUtf8(asText(argv[1], s));
        const long n = static_cast<long>(hay.size()), m = static_cast<long>(needle.size());
        long pos = argc > 2 ? boundedArg(argv[2], s, -n - 1, n + 1) : 1;
        long occurrence = argc > 3 ? boundedArg(argv[3], s, 0, n + 1) : 1;
        if (occurrence < 1) throw rtl::Exception("ORA-01428: argument '" + asText(argv[3], s) + "' is out of range");
        if (pos == 0) return sqlite3_result_int64(ctx, 0);
        auto matchAt = [&](long at) {
            for (long k = 0; k < m; ++k)
                if (hay[static_cast<size_t>(at + k)] != needle[static_cast<size_t>(k)]) return false;
            return true;
        };
        long found = 0;
        if (pos > 0) {
            for (long at = pos - 1; at + m <= n; ++at)
                if (matchAt(at) && ++found == occurrence) return sqlite3_result_int64(ctx, at + 1);
        } else {
            for (long at = std::min(n + pos, n - m); at >= 0; --at)
                if (matchAt(at) && ++found == occurrence) return sqlite3_result_int64(ctx, at + 1);
        }
        sqlite3_result_int64(ctx, 0);
    });
}

template <std::string (*F)(const std::string&)>
ORACLE_FN(fnTextMap) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultText(ctx, F(asText(argv[0], sessionOf(ctx)))); });
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto text = detail::splitUtf8(asText(argv[0], s));
        long widthValue = boundedArg(argv[1], s, 0, 32768);
        if (widthValue < 1) return sqlite3_result_null(ctx);
        if (widthValue > 32767) throw rtl::Exception("ORA-01428: argument is out of range");
        size_t width = static_cast<size_t>(widthValue);
        auto filler = detail::splitUtf8(argc > 2 ? asText(argv[2], s) : std::string(" "));
        if (text.size() >= width) return resultText(ctx, detail::joinUtf8(text, 0, width));
        std::vector<std::string> fill;
        for (size_t k = 0; fill.size() < width - text.size(); ++k) fill.push_back(filler[k % filler.size()]);
        std::vector<std::string> all = left ? fill : text;
        const auto& tail = left ? text : fill;
        all.insert(all.end(), tail.begin(), tail.end());
        resultText(ctx, detail::joinUtf8(all, 0, all.size()));
    });
}
ORACLE_FN(fnLpad) { pad(ctx, argc, argv, true); }
ORACLE_FN(fnRpad) { pad(ctx, argc, argv, false); }

void trimSet(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto text = detail::splitUtf8(asText(argv[0], s));
        auto set = detail::splitUtf8(argc > 1 ? asText(argv[1], s) : std::string(" "));
        auto inSet = [&](const std::string& c) {
            for (const auto& x : set)
                if (x == c) return true;
            return false;
        };
        size_t b = 0, e = text.size();
        if (left) while (b < e && inSet(text[b])) ++b;
        if (right) while (e > b && inSet(text[e - 1])) --e;
        resultText(ctx, detail::joinUtf8(text, b, e - b));
    });
}
ORACLE_FN(fnTrim) { trimSet(ctx, argc, argv, true, true); }
ORACLE_FN(fnLtrim) { trimSet(ctx, argc, argv, true, false); }
ORACLE_FN(fnRtrim) { trimSet(ctx, argc, argv, false, true); }

ORACLE_FN(fnReplace) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        std::string text = asText(argv[0], s);
        if (isNull(argv[1])) return resultText(ctx, text);
        std::string from = asText(argv[1], s);
        std::string to = argc > 2 && !isNull(argv[2]) ? asText(argv[2], s) : "";
        std::string out;
        size_t at = 0;
        for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size())
            out += text.substr(at, hit - at) + to;
        resultText(ctx, out + text.substr(at));
    });
}

ORACLE_FN(fnLength) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        auto chars = detail::splitUtf8(asText(argv[0], sessionOf(ctx)));
        if (chars.empty()) return sqlite3_result_null(ctx);
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(chars.size()));
    });
}

ORACLE_FN(fnSysdate) {
    (void)argc;
    (void)argv;
    guarded(ctx, [&] { sqlite3_result_double(ctx, sessionOf(ctx).sysdate().days); });
}

ORACLE_FN(fnUser) {
    (void)argc;
    (void)argv;
    resultText(ctx, sessionOf(ctx).userName);
}

// A value written to NUMBER(p,s): rounded to s decimals, at most p - s digits
// before the decimal separator.
ORACLE_FN(fnFitNumber) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const int precision = sqlite3_value_int(argv[1]);
        const int scale = std::clamp(sqlite3_value_int(argv[2]), -84, 127);
        const OracleDecimal v = asDecimal(argv[0], s).rounded(scale);
        if (v.sign() != 0 && v.leadingDigitPower() >= precision - scale)
            throw rtl::Exception("ORA-01438: value larger than specified precision allowed for this column");
        // Columns keep numbers the engine compares: a double beyond 15 digits.
        if (auto whole = v.toInt64()) return sqlite3_result_int64(ctx, *whole);
        sqlite3_result_double(ctx, v.toDouble());
    });
}

// A text written to VARCHAR2(n) or CHAR(n): at most n characters.
ORACLE_FN(fnFitText) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        std::string text = asText(argv[0], sessionOf(ctx));
        const size_t length = detail::splitUtf8(text).size();
        const auto maximum = static_cast<size_t>(sqlite3_value_int64(argv[1]));
        if (length > maximum)
            throw rtl::Exception("ORA-12899: value too large for column (actual: " + std::to_string(length) +
                                 ", maximum: " + std::to_string(maximum) + ")");
        resultText(ctx, text);
    });
}

ORACLE_FN(fnRaise) {
    (void)argc;
    std::string message = rawText(argv[0]);
    sqlite3_result_error(ctx, message.c_str(), -1);
}

ORACLE_FN(fnSetNls) {
    (void)argc;
    if (anyNull(2, argv)) return sqlite3_result_error(ctx, "ORA-12705: NLS parameter value is null", -1);
    guarded(ctx, [&] {
        sessionOf(ctx).setNls(rawText(argv[0]), rawText(argv[1]));
        sqlite3_result_null(ctx);
    });
}

// COUNT(DISTINCT x) as a window function: a multiset of the frame's values.
using DistinctKey = std::variant<double, std::string>;
using DistinctCounts = std::map<DistinctKey, long>;

DistinctCounts* countsOf(sqlite3_context* ctx, bool create) {
    auto** slot = static_cast<DistinctCounts**>(sqlite3_aggregate_context(ctx, create ? sizeof(DistinctCounts*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new DistinctCounts();
    return *slot;
}
DistinctKey keyOf(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_value_double(v);
    return rawText(v);
}
void distinctStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    if (DistinctCounts* c = countsOf(ctx, true)) ++(*c)[keyOf(argv[0])];
    else sqlite3_result_error_nomem(ctx);
}
void distinctInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    DistinctCounts* c = countsOf(ctx, true);
    if (!c) return;
    auto it = c->find(keyOf(argv[0]));
    if (it != c->end() && --it->second == 0) c->erase(it);
}
void distinctValue(sqlite3_context* ctx) {
    DistinctCounts* c = countsOf(ctx, false);
    sqlite3_result_int64(ctx, c ? static_cast<sqlite3_int64>(c->size()) : 0);
}
void distinctFinal(sqlite3_context* ctx) {
    distinctValue(ctx);
    auto** slot = static_cast<DistinctCounts**>(sqlite3_aggregate_context(ctx, 0));
    if (slot && *slot) {
        delete *slot;
        *slot = nullptr;
    }
}

}  // namespace

// MEDIAN as an aggregate and over a partition: the frame's values kept
// sorted; an even count gives the mean of the two middle values.
using SortedValues = std::multiset<double>;
SortedValues* medianValues(sqlite3_context* ctx, bool create) {
    auto** slot = static_cast<SortedValues**>(sqlite3_aggregate_context(ctx, create ? sizeof(SortedValues*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new SortedValues();
    return *slot;
}
void medianStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    guarded(ctx, [&] {
        if (SortedValues* v = medianValues(ctx, true)) v->insert(asNumber(argv[0], sessionOf(ctx)));
    });
}
void medianInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    guarded(ctx, [&] {
        SortedValues* v = medianValues(ctx, false);
        if (!v) return;
        auto it = v->find(asNumber(argv[0], sessionOf(ctx)));
        if (it != v->end()) v->erase(it);
    });
}
void medianValue(sqlite3_context* ctx) {
    SortedValues* v = medianValues(ctx, false);
    if (!v || v->empty()) return sqlite3_result_null(ctx);
    auto middle = std::next(v->begin(), static_cast<long>((v->size() - 1) / 2));
    if (v->size() % 2) return resultNumber(ctx, *middle);
    double low = *middle, high = *std::next(middle);
    resultNumber(ctx, decimalResult(low + (high - low) / 2, std::max(std::fabs(low), std::fabs(high))));
}
void medianFinal(sqlite3_context* ctx) {
    medianValue(ctx);
    auto** slot = static_cast<SortedValues**>(sqlite3_aggregate_context(ctx, 0));
    if (slot && *slot) {
        delete *slot;
        *slot = nullptr;
    }
}

void installOracleRuntime(sqlite3* db, Session& session) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    const Fn functions[] = {
        {runtime::kConcat, -1, fnConcat, false},   {runtime::kNum, 1, fnNum, false},
        {runtime::kDate, 1, fnDate, false},        {runtime::kToChar, 1, fnToChar, false},
        {runtime::kToChar, 2, fnToChar, false},   {runtime::kToCharDate, 1, fnToCharDate, false},
        {runtime::kToCharDate, 2, fnToCharDate, false}, {runtime::kToDate, 1, fnToDate, false},
        {runtime::kToDate, 2, fnToDate, false},   {runtime::kToNumber, 1, fnToNumber, false},
        {runtime::kToNumber, 2, fnToNumber, false},
        {runtime::kRound, 1, fnRoundOrTrunc<true>, false},
        {runtime::kRound, 2, fnRoundOrTrunc<true>, false},      {runtime::kTrunc, 1, fnRoundOrTrunc<false>, false},
        {runtime::kTrunc, 2, fnRoundOrTrunc<false>, false},      {runtime::kMod, 2, fnMod, false},
        {runtime::kRemainder, 2, fnRemainder, false}, {runtime::kChr, 1, fnChr, false},
        {runtime::kPower, 2, fnPower, false},      {runtime::kAbs, 1, fnMath<absOf>, false},
        {runtime::kSign, 1, fnMath<signOf>, false}, {runtime::kFloor, 1, fnMath<floorOf>, false},
        {runtime::kCeil, 1, fnMath<ceilOf>, false}, {runtime::kSqrt, 1, fnMath<sqrtOf>, false},
        {runtime::kSubstr, 2, fnSubstr, false},    {runtime::kSubstr, 3, fnSubstr, false},
        {runtime::kInstr, -1, fnInstr, false},     {runtime::kUpper, 1, fnTextMap<detail::upperText>, false},
        {runtime::kLower, 1, fnTextMap<detail::lowerText>, false},
        {runtime::kInitcap, 1, fnTextMap<detail::initcapText>, false},
        {runtime::kLpad, -1, fnLpad, false},       {runtime::kRpad, -1, fnRpad, false},
        {runtime::kTrim, 1, fnTrim, false},        {runtime::kLtrim, -1, fnLtrim, false},
        {runtime::kRtrim, -1, fnRtrim, false},     {runtime::kReplace, -1, fnReplace, false},
        {runtime::kLength, 1, fnLength, false},    {runtime::kSysdate, 0, fnSysdate, true},
        {runtime::kUser, 0, fnUser, false},        {runtime::kSetNls, 2, fnSetNls, false},
        {runtime::kRaise, 1, fnRaise, false},      {runtime::kFitNumber, 3, fnFitNumber, false},
        {runtime::kFitText, 2, fnFitText, false}, {runtime::kCheckedDate, 1, fnCheckedDate, false},
    };
    for (const Fn& f : functions) {
        // Results depend on the session's settings, which may change between
        // statements, so only SYSDATE is marked deterministic: SQLite then
        // evaluates it once per execution, and every row of one statement sees
        // the same SYSDATE, as in Oracle.
        int rc = sqlite3_create_function_v2(db, f.name, f.args,
                                            SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0), &session,
                                            f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw rtl::Exception(std::string("cannot register ") + f.name);
    }
    registerArithmetic(db, session);
    registerDateFunctions(db, session);
    registerRegexpFunctions(db, session);
    registerListagg(db, session);
    if (sqlite3_create_window_function(db, runtime::kCountDistinct, 1, SQLITE_UTF8, &session, distinctStep,
                                       distinctFinal, distinctValue, distinctInverse, nullptr) != SQLITE_OK)
        throw rtl::Exception(std::string("cannot register ") + runtime::kCountDistinct);
    if (sqlite3_create_window_function(db, runtime::kMedian, 1, SQLITE_UTF8, &session, medianStep, medianFinal,
                                       medianValue, medianInverse, nullptr) != SQLITE_OK)
        throw rtl::Exception(std::string("cannot register ") + runtime::kMedian);
    if (sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw rtl::Exception(sqlite3_errmsg(db));
}

}  // namespace sql
