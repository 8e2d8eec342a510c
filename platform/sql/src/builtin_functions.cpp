// Oracle built-in scalar functions in terms of SQLite and the runtime's
// oracle_* functions.
#include "builtin_functions.h"

#include "builtin_table.h"
#include "runtime_functions.h"

namespace sql::detail {
namespace {

// The engine's own functions compare their arguments.
std::vector<Printed> engineValues(std::vector<Printed> a) {
    for (Printed& e : a) e = engineValue(e);
    return a;
}

// Oracle compares DECODE's subject with each search value in the type of
// the first search value.
std::string decode(const std::vector<Printed>& a) {
    ColumnType target = a[1].type != ColumnType::Unknown ? a[1].type : a[0].type;
    Printed subject = toCompared(a[0], target);
    std::string out = "CASE";
    size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        const bool exact = (a[0].decimal || a[i].decimal) && target == ColumnType::Number && !isNullLiteral(a[i]);
        out += " WHEN " +
               (exact ? comparison(a[0], "=", a[i]) : subject.sql + " IS " + toCompared(a[i], target).sql) +
               " THEN " + a[i + 1].sql;
    }
    if (i < a.size()) out += " ELSE " + a[i].sql;
    return out + " END";
}

std::string call(const char* function, const std::vector<Printed>& a) {
    return std::string(function) + "(" + joinArgs(a) + ")";
}

}  // namespace

std::string printBuiltin(const std::string& name, std::vector<Printed> a) {
    if (name == "DECODE") return decode(a);
    if (name == "NVL") return "COALESCE(" + joinArgs(a) + ")";
    if (name == "COALESCE") return "COALESCE(" + joinArgs(a) + (a.size() == 1 ? ", NULL" : "") + ")";
    if (name == "NVL2") return "CASE WHEN " + a[0].sql + " IS NOT NULL THEN " + a[1].sql + " ELSE " + a[2].sql + " END";
    if (name == "NULLIF") return "NULLIF(" + joinArgs(engineValues(a)) + ")";
    if (name == "GREATEST" || name == "LEAST")
        return std::string(name == "GREATEST" ? "max(" : "min(") + joinArgs(engineValues(a)) + ")";
    if (name == "ROUND" || name == "TRUNC") {
        const bool round = name == "ROUND";
        if (a[0].type == ColumnType::Date) return call(round ? runtime::kRoundDate : runtime::kTruncDate, a);
        return call(round ? runtime::kRound : runtime::kTrunc, a);
    }
    if (name == "TO_CHAR") {
        if (a[0].type == ColumnType::Date) return call(runtime::kToCharDate, a);
        if (a[0].type == ColumnType::Text && a.size() == 1) return a[0].sql;
        return call(runtime::kToChar, a);
    }
    if (name == "CONCAT")
        return std::string(runtime::kConcat) + "(" + asText(a[0]).sql + ", " + asText(a[1]).sql + ")";
    if (name == "LNNVL") return "((" + a[0].sql + ") IS NOT 1)";  // true when the condition is false or unknown
    if (name == "BITAND")
        return "(CAST(" + engineValue(toType(a[0], ColumnType::Number)).sql + " AS INTEGER) & CAST(" +
               engineValue(toType(a[1], ColumnType::Number)).sql + " AS INTEGER))";
    const RuntimeBuiltin& f = *runtimeBuiltin(name);
    switch (f.conversion) {
    case ArgConversion::None: break;
    case ArgConversion::FirstToNumber: a[0] = toType(a[0], ColumnType::Number); break;
    case ArgConversion::FirstToDate: a[0] = toType(a[0], ColumnType::Date); break;
    case ArgConversion::BothToDate:
        a[0] = toType(a[0], ColumnType::Date);
        a[1] = toType(a[1], ColumnType::Date);
        break;
    case ArgConversion::FirstAsText: a[0] = asText(a[0]); break;
    }
    return call(f.runtime, a);
}

}  // namespace sql::detail
