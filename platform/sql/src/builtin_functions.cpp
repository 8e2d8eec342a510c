// Oracle built-in scalar functions in terms of SQLite and the runtime's
// oracle_* functions.
#include "builtin_functions.h"

#include "runtime_functions.h"

namespace sql::detail {
namespace {

[[noreturn]] void failAt(SourcePos pos, const std::string& what) { throw TranslationError(what, pos); }

void arity(const std::string& name, const std::vector<Emitted>& a, SourcePos pos, size_t lo, size_t hi) {
    if (a.size() < lo || a.size() > hi) failAt(pos, "ORA-00909: invalid number of arguments for " + name);
}

// Functions that return one of their arguments pass its decimal form on.
bool anyDecimal(const std::vector<Emitted>& a, size_t from = 0) {
    for (size_t i = from; i < a.size(); ++i)
        if (a[i].decimal) return true;
    return false;
}

// The engine's own functions compare their arguments.
std::vector<Emitted> engineValues(std::vector<Emitted> a) {
    for (Emitted& e : a) e = engineValue(e);
    return a;
}

}  // namespace

Emitted emitBuiltin(const std::string& name, std::vector<Emitted> a, SourcePos pos) {
    if (name == "DECODE") {
        if (a.size() < 3) failAt(pos, "ORA-00909: invalid number of arguments for DECODE");
        // Oracle compares in the type of the first search value.
        ColumnType target = a[1].type != ColumnType::Unknown ? a[1].type : a[0].type;
        Emitted subject = toCompared(a[0], target);
        std::string out = "CASE";
        ColumnType type = a[2].type;
        bool decimal = false;
        size_t i = 1;
        for (; i + 1 < a.size(); i += 2) {
            const bool exact = (a[0].decimal || a[i].decimal) && target == ColumnType::Number && !isNullLiteral(a[i]);
            out += " WHEN " + (exact ? comparison(a[0], "=", a[i]) : subject.sql + " IS " + toCompared(a[i], target).sql) +
                   " THEN " + a[i + 1].sql;
            if (type == ColumnType::Unknown) type = a[i + 1].type;
            decimal = decimal || a[i + 1].decimal;
        }
        if (i < a.size()) {
            out += " ELSE " + a[i].sql;
            decimal = decimal || a[i].decimal;
        }
        return {out + " END", type, decimal};
    }
    if (name == "NVL") {
        arity(name, a, pos, 2, 2);
        return {"COALESCE(" + joinArgs(a) + ")", a[0].type != ColumnType::Unknown ? a[0].type : a[1].type,
                anyDecimal(a)};
    }
    if (name == "COALESCE") {
        arity(name, a, pos, 1, 100);
        return {"COALESCE(" + joinArgs(a) + (a.size() == 1 ? ", NULL" : "") + ")", a[0].type, anyDecimal(a)};
    }
    if (name == "NVL2") {
        arity(name, a, pos, 3, 3);
        return {"CASE WHEN " + a[0].sql + " IS NOT NULL THEN " + a[1].sql + " ELSE " + a[2].sql + " END",
                a[1].type, anyDecimal(a, 1)};
    }
    if (name == "NULLIF") {
        arity(name, a, pos, 2, 2);
        return {"NULLIF(" + joinArgs(engineValues(a)) + ")", a[0].type};
    }
    if (name == "GREATEST" || name == "LEAST") {
        arity(name, a, pos, 2, 100);
        return {std::string(name == "GREATEST" ? "max(" : "min(") + joinArgs(engineValues(a)) + ")", a[0].type};
    }
    struct NumberFn { const char* name; size_t args; const char* runtime; };
    static const NumberFn numberFns[] = {
        {"ABS", 1, runtime::kAbs},   {"FLOOR", 1, runtime::kFloor}, {"CEIL", 1, runtime::kCeil},
        {"SQRT", 1, runtime::kSqrt}, {"SIGN", 1, runtime::kSign},   {"MOD", 2, runtime::kMod},
        {"POWER", 2, runtime::kPower}, {"REMAINDER", 2, runtime::kRemainder},
    };
    for (const auto& f : numberFns) {
        if (name != f.name) continue;
        arity(name, a, pos, f.args, f.args);
        if (f.args == 1) a[0] = toType(a[0], ColumnType::Number);
        return {std::string(f.runtime) + "(" + joinArgs(a) + ")", ColumnType::Number};
    }
    if (name == "ROUND" || name == "TRUNC") {
        arity(name, a, pos, 1, 2);
        const bool round = name == "ROUND";
        if (a[0].type == ColumnType::Date)
            return {std::string(round ? runtime::kRoundDate : runtime::kTruncDate) + "(" + joinArgs(a) + ")",
                    ColumnType::Date};
        if (a.size() == 2 && a[1].type == ColumnType::Text)
            failAt(pos, name + " with a format needs a DATE argument");
        // Rounding only drops digits: beyond 15 only when the argument was.
        return {std::string(round ? runtime::kRound : runtime::kTrunc) + "(" + joinArgs(a) + ")", ColumnType::Number,
                a[0].decimal};
    }
    if (name == "TO_CHAR") {
        arity(name, a, pos, 1, 2);
        if (a[0].type == ColumnType::Date)
            return {std::string(runtime::kToCharDate) + "(" + joinArgs(a) + ")", ColumnType::Text};
        if (a[0].type == ColumnType::Text && a.size() == 1) return a[0];
        return {std::string(runtime::kToChar) + "(" + joinArgs(a) + ")", ColumnType::Text};
    }
    if (name == "TO_DATE") {
        arity(name, a, pos, 1, 2);
        return {std::string(runtime::kToDate) + "(" + joinArgs(a) + ")", ColumnType::Date};
    }
    if (name == "TO_NUMBER") {
        arity(name, a, pos, 1, 2);
        return {std::string(runtime::kToNumber) + "(" + joinArgs(a) + ")", ColumnType::Number};
    }
    if (name == "CONCAT") {
        arity(name, a, pos, 2, 2);
        return {std::string(runtime::kConcat) + "(" + asText(a[0]).sql + ", " + asText(a[1]).sql + ")", ColumnType::Text};
    }
    if (name == "LNNVL") {  // true when the condition is false or unknown
        arity(name, a, pos, 1, 1);
        return {"((" + a[0].sql + ") IS NOT 1)", ColumnType::Number};
    }
    if (name == "BITAND") {
        arity(name, a, pos, 2, 2);
        return {"(CAST(" + engineValue(toType(a[0], ColumnType::Number)).sql + " AS INTEGER) & CAST(" +
                    engineValue(toType(a[1], ColumnType::Number)).sql + " AS INTEGER))",
                ColumnType::Number};
    }
    if (name == "CHR") {
        arity(name, a, pos, 1, 1);
        return {std::string(runtime::kChr) + "(" + joinArgs(a) + ")", ColumnType::Text};
    }
    // Date functions: the first argument converted to a date.
    struct DateFn { const char* name; size_t args; ColumnType type; const char* runtime; };
    static const DateFn dateFns[] = {
        {"ADD_MONTHS", 2, ColumnType::Date, runtime::kAddMonths}, {"LAST_DAY", 1, ColumnType::Date, runtime::kLastDay},
        {"NEXT_DAY", 2, ColumnType::Date, runtime::kNextDay},
        {"MONTHS_BETWEEN", 2, ColumnType::Number, runtime::kMonthsBetween},
    };
    for (const auto& f : dateFns) {
        if (name != f.name) continue;
        arity(name, a, pos, f.args, f.args);
        a[0] = toType(a[0], ColumnType::Date);
        if (f.type == ColumnType::Number) a[1] = toType(a[1], ColumnType::Date);
        return {std::string(f.runtime) + "(" + joinArgs(a) + ")", f.type};
    }
    struct TextFn { const char* name; size_t lo, hi; ColumnType type; const char* runtime; };
    static const TextFn textFns[] = {
        {"SUBSTR", 2, 3, ColumnType::Text, runtime::kSubstr},
        {"INSTR", 2, 4, ColumnType::Number, runtime::kInstr},
        {"UPPER", 1, 1, ColumnType::Text, runtime::kUpper},
        {"LOWER", 1, 1, ColumnType::Text, runtime::kLower},
        {"LPAD", 2, 3, ColumnType::Text, runtime::kLpad},
        {"RPAD", 2, 3, ColumnType::Text, runtime::kRpad},
        {"TRIM", 1, 1, ColumnType::Text, runtime::kTrim},
        {"LTRIM", 1, 2, ColumnType::Text, runtime::kLtrim},
        {"RTRIM", 1, 2, ColumnType::Text, runtime::kRtrim},
        {"REPLACE", 2, 3, ColumnType::Text, runtime::kReplace},
        {"LENGTH", 1, 1, ColumnType::Number, runtime::kLength},
        {"INITCAP", 1, 1, ColumnType::Text, runtime::kInitcap},
        {"REGEXP_LIKE", 2, 3, ColumnType::Number, runtime::kRegexpLike},
        {"REGEXP_COUNT", 2, 4, ColumnType::Number, runtime::kRegexpCount},
        {"REGEXP_INSTR", 2, 7, ColumnType::Number, runtime::kRegexpInstr},
        {"REGEXP_SUBSTR", 2, 6, ColumnType::Text, runtime::kRegexpSubstr},
        {"REGEXP_REPLACE", 2, 6, ColumnType::Text, runtime::kRegexpReplace},
    };
    for (const auto& f : textFns) {
        if (name != f.name) continue;
        arity(name, a, pos, f.lo, f.hi);
        a[0] = asText(a[0]);
        return {std::string(f.runtime) + "(" + joinArgs(a) + ")", f.type};
    }
    failAt(pos, "ORA-00904: \"" + name + "\": invalid identifier (unsupported function)");
}

}  // namespace sql::detail
