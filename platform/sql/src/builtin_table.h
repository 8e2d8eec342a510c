#pragma once
// The built-ins that are one runtime call each: their argument counts,
// result types, the runtime function and how the arguments are converted.
// The binder reads the first three, the printer the last two.
#include <cstddef>
#include <string>

#include "runtime_functions.h"
#include "sql/catalog.h"

namespace sql::detail {

enum class ArgConversion {
    None,
    FirstToNumber,
    FirstToDate,
    BothToDate,   // the first two arguments
    FirstAsText,  // a date under NLS_DATE_FORMAT
};

struct RuntimeBuiltin {
    const char* name;
    size_t minArgs, maxArgs;
    ColumnType type;
    const char* runtime;
    ArgConversion conversion;
};

// Null for a name that is not one of them.
inline const RuntimeBuiltin* runtimeBuiltin(const std::string& name) {
    using CT = ColumnType;
    using AC = ArgConversion;
    static const RuntimeBuiltin table[] = {
        {"ABS", 1, 1, CT::Number, runtime::kAbs, AC::FirstToNumber},
        {"FLOOR", 1, 1, CT::Number, runtime::kFloor, AC::FirstToNumber},
        {"CEIL", 1, 1, CT::Number, runtime::kCeil, AC::FirstToNumber},
        {"SQRT", 1, 1, CT::Number, runtime::kSqrt, AC::FirstToNumber},
        {"SIGN", 1, 1, CT::Number, runtime::kSign, AC::FirstToNumber},
        {"MOD", 2, 2, CT::Number, runtime::kMod, AC::None},
        {"POWER", 2, 2, CT::Number, runtime::kPower, AC::None},
        {"REMAINDER", 2, 2, CT::Number, runtime::kRemainder, AC::None},
        {"ADD_MONTHS", 2, 2, CT::Date, runtime::kAddMonths, AC::FirstToDate},
        {"LAST_DAY", 1, 1, CT::Date, runtime::kLastDay, AC::FirstToDate},
        {"NEXT_DAY", 2, 2, CT::Date, runtime::kNextDay, AC::FirstToDate},
        {"MONTHS_BETWEEN", 2, 2, CT::Number, runtime::kMonthsBetween, AC::BothToDate},
        {"SUBSTR", 2, 3, CT::Text, runtime::kSubstr, AC::FirstAsText},
        {"INSTR", 2, 4, CT::Number, runtime::kInstr, AC::FirstAsText},
        {"UPPER", 1, 1, CT::Text, runtime::kUpper, AC::FirstAsText},
        {"LOWER", 1, 1, CT::Text, runtime::kLower, AC::FirstAsText},
        {"LPAD", 2, 3, CT::Text, runtime::kLpad, AC::FirstAsText},
        {"RPAD", 2, 3, CT::Text, runtime::kRpad, AC::FirstAsText},
        {"TRIM", 1, 1, CT::Text, runtime::kTrim, AC::FirstAsText},
        {"LTRIM", 1, 2, CT::Text, runtime::kLtrim, AC::FirstAsText},
        {"RTRIM", 1, 2, CT::Text, runtime::kRtrim, AC::FirstAsText},
        {"REPLACE", 2, 3, CT::Text, runtime::kReplace, AC::FirstAsText},
        {"LENGTH", 1, 1, CT::Number, runtime::kLength, AC::FirstAsText},
        {"INITCAP", 1, 1, CT::Text, runtime::kInitcap, AC::FirstAsText},
        {"REGEXP_LIKE", 2, 3, CT::Number, runtime::kRegexpLike, AC::FirstAsText},
        {"REGEXP_COUNT", 2, 4, CT::Number, runtime::kRegexpCount, AC::FirstAsText},
        {"REGEXP_INSTR", 2, 7, CT::Number, runtime::kRegexpInstr, AC::FirstAsText},
        {"REGEXP_SUBSTR", 2, 6, CT::Text, runtime::kRegexpSubstr, AC::FirstAsText},
        {"REGEXP_REPLACE", 2, 6, CT::Text, runtime::kRegexpReplace, AC::FirstAsText},
        {"TO_DATE", 1, 2, CT::Date, runtime::kToDate, AC::None},
        {"TO_NUMBER", 1, 2, CT::Number, runtime::kToNumber, AC::None},
        {"CHR", 1, 1, CT::Text, runtime::kChr, AC::None},
    };
    for (const RuntimeBuiltin& f : table)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace sql::detail
