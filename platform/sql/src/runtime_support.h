#pragma once
// Helpers of the runtime's SQLite functions: arguments under Oracle's implicit
// conversions, results with Oracle's '' as NULL, exceptions as SQL errors.
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "oracle_decimal.h"
#include "oracle_format.h"
#include "rtl/exceptions.h"
#include "sql/oracle_runtime.h"

// The signature of an SQLite scalar function, as each built-in is defined.
#define ORACLE_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)

namespace sql::detail {

inline Session& sessionOf(sqlite3_context* ctx) { return *static_cast<Session*>(sqlite3_user_data(ctx)); }

inline bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
inline bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return true;
    return false;
}

inline std::string rawText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))) : "";
}

// NUMBER values travel between the runtime's functions in one of two forms.
// A value of at most 15 significant digits is an SQLite INTEGER or REAL, as
// tables and literals hold it: the double gives its digits back exactly
// (OracleDecimal::fromDouble). A result with more digits (3 / 14) is a BLOB
// holding OracleDecimal::canonicalText, so that the next operation, SUM, ROUND
// or TRUNC sees all of Oracle's 40 digits and rounds as Oracle does. The
// translator turns such a BLOB into its nearest double (oracle_number) before
// the engine compares, sorts, stores or returns it.
inline OracleDecimal asDecimal(sqlite3_value* v, const Session& s) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return OracleDecimal::fromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return OracleDecimal::fromDouble(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        auto d = OracleDecimal::fromText(
            {static_cast<const char*>(sqlite3_value_blob(v)), static_cast<size_t>(sqlite3_value_bytes(v))});
        if (!d) throw rtl::Exception("ORA-01722: invalid number");
        return *d;
    }
    default: {
        auto d = OracleDecimal::fromText(plainNumberText(rawText(v), s));
        if (!d) throw rtl::Exception("ORA-01722: invalid number");
        return *d;
    }
    }
}

// A NUMBER result in the form above.
inline void resultDecimal(sqlite3_context* ctx, const OracleDecimal& d) {
    if (auto whole = d.toInt64()) return sqlite3_result_int64(ctx, *whole);
    if (d.fitsDouble()) return sqlite3_result_double(ctx, d.toDouble());
    const std::string text = d.canonicalText();
    sqlite3_result_blob(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Implicit number -> text, as Oracle converts a number in a text context.
inline std::string asText(sqlite3_value* v, const Session& s) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v), s);
    case SQLITE_BLOB: {
        auto d = OracleDecimal::fromText(rawText(v));
        return d ? d->oracleText(s.decimalSeparator) : rawText(v);
    }
    default: return rawText(v);
    }
}

// Implicit text -> number.
inline double asNumber(sqlite3_value* v, const Session& s) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_BLOB: return asDecimal(v, s).toDouble();
    default: return parseOracleNumber(rawText(v), s);
    }
}

// A whole-number argument (position, length, count of decimals) truncated
// and kept within [lo, hi]: any value beyond the bounds means the same as the
// bound, so the caller works on a safe integer.
inline long boundedArg(sqlite3_value* v, const Session& s, long lo, long hi) {
    double d = std::trunc(asNumber(v, s));
    if (std::isnan(d)) throw rtl::Exception("ORA-01722: invalid number");
    return d <= static_cast<double>(lo) ? lo : d >= static_cast<double>(hi) ? hi : static_cast<long>(d);
}

// NUMBER values are held as doubles: beyond their range is ORA-01426.
inline bool numberOverflows(double v) { return !std::isfinite(v); }

inline void resultText(sqlite3_context* ctx, const std::string& text) {
    if (text.empty()) sqlite3_result_null(ctx);  // '' is NULL
    else sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

inline void resultNumber(sqlite3_context* ctx, double v) {
    if (numberOverflows(v)) {
        sqlite3_result_error(ctx, "ORA-01426: numeric overflow", -1);
        return;
    }
    v = underflowedToZero(v);
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else sqlite3_result_double(ctx, v);
}

// Runs a function body, turning exceptions into SQLite errors.
template <class F>
inline void guarded(sqlite3_context* ctx, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace sql::detail
