#pragma once
// A piece of printed SQLite text with the Oracle type the binder gave its
// value, and the conversions the printer spells where Oracle converts
// implicitly.
#include <string>
#include <vector>

#include "rtl/text.h"
#include "runtime_functions.h"
#include "sql/catalog.h"

namespace sql::detail {

struct Printed {
    std::string sql;
    ColumnType type = ColumnType::Unknown;
    bool decimal = false;  // see ValueType
    bool numberBound = false;  // see ExprBinding: a number or NULL whatever the type says
};

// The value as the engine compares, sorts and stores it.
inline Printed engineValue(Printed e) {
    if (!e.decimal) return e;
    return {std::string(runtime::kNumber) + "(" + e.sql + ")", e.type};
}

inline std::string quoteIdent(const std::string& name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

inline std::string quoteString(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// Conversions where Oracle converts implicitly: text to the number or date
// on the other side of a comparison, dates to text under NLS_DATE_FORMAT.
inline bool isNullLiteral(const Printed& e) { return e.sql == "NULL"; }

inline Printed toType(Printed e, ColumnType target) {
    // oracle_num gives a number or NULL back as it is.
    if (target == ColumnType::Number && e.numberBound) return {e.sql, ColumnType::Number};
    if (target == ColumnType::Number && (e.type == ColumnType::Text || e.type == ColumnType::Unknown))
        return {std::string(runtime::kNum) + "(" + e.sql + ")", ColumnType::Number};
    if (target == ColumnType::Date && (e.type == ColumnType::Text || e.type == ColumnType::Unknown))
        return {std::string(runtime::kDate) + "(" + e.sql + ")", ColumnType::Date};
    return e;
}

inline Printed asText(Printed e) {
    if (e.type == ColumnType::Date) return {std::string(runtime::kToCharDate) + "(" + e.sql + ")", ColumnType::Text};
    return e;
}

inline void coercePair(Printed& a, Printed& b) {
    a = engineValue(a);
    b = engineValue(b);
    auto strong = [](ColumnType t) { return t == ColumnType::Number || t == ColumnType::Date; };
    if (strong(a.type) && !strong(b.type) && !isNullLiteral(b)) b = toType(b, a.type);
    else if (strong(b.type) && !strong(a.type) && !isNullLiteral(a)) a = toType(a, b.type);
}

// "a op b" for the comparison operators. Two numbers of which one may be in
// the runtime's decimal form are compared exactly (oracle_compare): the
// nearest doubles of 1/3*3 and 1 are equal, the values are not. The engine
// first compares the nearest doubles, which never contradicts the exact
// order, so that the planner still sees an equality or a range and the exact
// comparison runs only where the doubles cannot tell.
inline std::string comparison(Printed a, const std::string& op, Printed b) {
    // Against 0 the doubles are exact: no NUMBER in range is nearest to 0.
    const bool exact = (a.decimal || b.decimal) && !isNullLiteral(a) && !isNullLiteral(b) && a.sql != "0" &&
                       b.sql != "0" && a.type != ColumnType::Date && b.type != ColumnType::Date;
    std::string compare;
    if (exact)
        compare = std::string(runtime::kCompare) + "(" + toType(a, ColumnType::Number).sql + ", " +
                  toType(b, ColumnType::Number).sql + ") " + op + " 0";
    coercePair(a, b);
    if (!exact) return a.sql + " " + op + " " + b.sql;
    const std::string near = op == "<" ? "<=" : op == ">" ? ">=" : op;
    if (op == "<>" || op == "!=") return "(" + a.sql + " <> " + b.sql + " OR " + compare + ")";
    return "(" + a.sql + " " + near + " " + b.sql + " AND " + compare + ")";
}

// DECODE compares in the type of its first search value.
inline Printed toCompared(Printed e, ColumnType target) {
    e = engineValue(e);
    if (isNullLiteral(e) || e.type == target) return e;
    if (target == ColumnType::Text) {
        if (e.type == ColumnType::Number) return {std::string(runtime::kConcat) + "(" + e.sql + ")", ColumnType::Text};
        return asText(e);
    }
    if (target == ColumnType::Number || target == ColumnType::Date) return toType(e, target);
    return e;
}

// A declared type NAME, NAME(n) or NAME(p,s), whatever the blanks and case
// and a trailing BYTE or CHAR: size empty when not given ("*" is 38), scale
// "0" when not given.
struct DeclaredType {
    std::string base, size, scale = "0";
    bool isText() const { return base == "VARCHAR2" || base == "VARCHAR" || base == "CHAR"; }
};

inline DeclaredType declaredType(const std::string& text) {
    const std::string declared = rtl::upperCase(rtl::replaceAll(text, " ", ""));
    DeclaredType t;
    size_t open = declared.find('(');
    t.base = declared.substr(0, open);
    if (open == std::string::npos) return t;
    auto number = [&declared](size_t& at) {
        std::string digits;
        if (at < declared.size() && (declared[at] == '-' || declared[at] == '*')) digits += declared[at++];
        while (at < declared.size() && declared[at] >= '0' && declared[at] <= '9') digits += declared[at++];
        return digits == "*" ? std::string("38") : digits;
    };
    size_t at = open + 1;
    t.size = number(at);
    if (at < declared.size() && declared[at] == ',') t.scale = number(++at);
    return t;
}

inline std::string joinArgs(const std::vector<Printed>& a, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < a.size(); ++i) out += (i > from ? ", " : "") + a[i].sql;
    return out;
}


}  // namespace sql::detail
