// Conversions between numbers, dates and text (TO_CHAR, TO_DATE, TO_NUMBER and
// the implicit ones), and the fitting of a value to the column it is written to.
#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "civil_date.h"
#include "oracle_callbacks.h"
#include "rtl/exceptions.h"
#include "runtime_support.h"
#include "utf8_text.h"

namespace sql::detail {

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
            sqlite3_result_double(ctx, parseDate(rawText(argv[0]), sessionOf(ctx).dateFormat,
                                                         sessionOf(ctx), true));
    });
}

// A DATE computed by arithmetic: ORA-01841 outside years 1 to 9999.
ORACLE_FN(fnCheckedDate) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { sqlite3_result_double(ctx, checkedDays(asNumber(argv[0], sessionOf(ctx)))); });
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
                          ? parseDate(rawText(argv[0]), s.dateFormat, s, true)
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
        const size_t length = splitUtf8(text).size();
        const auto maximum = static_cast<size_t>(sqlite3_value_int64(argv[1]));
        if (length > maximum)
            throw rtl::Exception("ORA-12899: value too large for column (actual: " + std::to_string(length) +
                                 ", maximum: " + std::to_string(maximum) + ")");
        resultText(ctx, text);
    });
}

}  // namespace sql::detail
