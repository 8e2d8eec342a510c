// Argument counts and result types of Oracle's built-in scalar functions.
#include "builtin_types.h"

#include "builtin_table.h"

namespace sql::detail {

namespace {

[[noreturn]] void failAt(SourcePos pos, const std::string& what) { throw TranslationError(what, pos); }

// Functions that return one of their arguments pass its decimal form on.
bool anyDecimal(const std::vector<ValueType>& a, size_t from = 0) {
    for (size_t i = from; i < a.size(); ++i)
        if (a[i].decimal) return true;
    return false;
}

// DECODE(subject, search, result [, search, result ...] [, default]): the
// type of the first result that has one.
ValueType decodeType(const std::vector<ValueType>& a, SourcePos pos) {
    if (a.size() < 3) failAt(pos, "ORA-00909: invalid number of arguments for DECODE");
    ValueType out{a[2].type};
    size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        if (out.type == ColumnType::Unknown) out.type = a[i + 1].type;
        out.decimal = out.decimal || a[i + 1].decimal;
    }
    if (i < a.size()) out.decimal = out.decimal || a[i].decimal;
    return out;
}

}  // namespace

ValueType builtinType(const std::string& name, const std::vector<ValueType>& a, SourcePos pos) {
    auto arity = [&](size_t lo, size_t hi) {
        if (a.size() < lo || a.size() > hi) failAt(pos, "ORA-00909: invalid number of arguments for " + name);
    };
    if (name == "DECODE") return decodeType(a, pos);
    if (name == "NVL") {
        arity(2, 2);
        return {a[0].type != ColumnType::Unknown ? a[0].type : a[1].type, anyDecimal(a)};
    }
    if (name == "COALESCE") {
        arity(1, 100);
        return {a[0].type, anyDecimal(a)};
    }
    if (name == "NVL2") {
        arity(3, 3);
        return {a[1].type, anyDecimal(a, 1)};
    }
    if (name == "NULLIF") {
        arity(2, 2);
        return {a[0].type};
    }
    if (name == "GREATEST" || name == "LEAST") {
        arity(2, 100);
        return {a[0].type};
    }
    if (name == "ROUND" || name == "TRUNC") {
        arity(1, 2);
        if (a[0].type == ColumnType::Date) return {ColumnType::Date};
        if (a.size() == 2 && a[1].type == ColumnType::Text) failAt(pos, name + " with a format needs a DATE argument");
        // Rounding only drops digits: beyond 15 only when the argument was.
        return {ColumnType::Number, a[0].decimal};
    }
    if (name == "TO_CHAR") {
        arity(1, 2);
        if (a[0].type == ColumnType::Text && a.size() == 1) return a[0];  // the text itself
        return {ColumnType::Text};
    }
    if (name == "CONCAT") {
        arity(2, 2);
        return {ColumnType::Text};
    }
    if (name == "LNNVL") {
        arity(1, 1);
        return {ColumnType::Number};
    }
    if (name == "BITAND") {
        arity(2, 2);
        return {ColumnType::Number};
    }
    if (const RuntimeBuiltin* f = runtimeBuiltin(name)) {
        arity(f->minArgs, f->maxArgs);
        return {f->type};
    }
    failAt(pos, "ORA-00904: \"" + name + "\": invalid identifier (unsupported function)");
}

}  // namespace sql::detail
