// Expressions: types where Oracle converts implicitly, Oracle's operators and
// built-ins as SQLite expressions and runtime calls.
#include <algorithm>
#include <set>

#include "builtin_functions.h"
#include "emitter_class.h"
#include "oracle_decimal.h"
#include "runtime_functions.h"
#include "rtl/exceptions.h"

namespace sql::detail {

namespace {

// The aggregate functions, with or without OVER.
bool isAggregate(const std::string& name) {
    static const std::set<std::string> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX", "MEDIAN", "LISTAGG"};
    return aggregates.count(name) > 0;
}

// "SCHEMA.PACKAGE.ROUTINE" from the parts of a name.
std::string dottedName(const std::vector<std::string>& names) {
    std::string dotted;
    for (const auto& n : names) dotted += (dotted.empty() ? "" : ".") + n;
    return dotted;
}

// function(operators, operands...) over operands[from, to). A chain longer
// than the engine's limit on the arguments of a function goes in parts, each
// spliced in at its place, so that its steps still run left to right as
// Oracle runs them (see oracle_arith_part); parts of parts past 10,000.
std::string chainCall(const char* function, const std::string& ops, const std::vector<std::string>& operands,
                      size_t from, size_t to) {
    constexpr size_t kOperands = 100;
    std::string operators, arguments;
    if (to - from <= kOperands) {
        operators = ops.substr(from, to - from);
        for (size_t i = from; i < to; ++i) arguments += ", " + operands[i];
    } else {
        const size_t group = std::max(kOperands, (to - from + kOperands - 1) / kOperands);
        for (size_t at = from; at < to; at += group) {
            operators += runtime::kSpliceOperator;
            arguments += ", " + chainCall(runtime::kArithPart, ops, operands, at, std::min(to, at + group));
        }
    }
    return std::string(function) + "('" + operators + "'" + arguments + ")";
}

}  // namespace

Emitted Emitter::expr(const Expr& e, const Scope& scope) {
    switch (e.kind) {
    case ExprKind::Number: return numberLiteral(e);
    case ExprKind::String: return {quoteString(e.text), ColumnType::Text};
    case ExprKind::Null: return {"NULL", ColumnType::Unknown};
    case ExprKind::Bind: {
        auto typed = bindTypes_.find(e.text);
        return {bind(e.text), typed == bindTypes_.end() ? ColumnType::Unknown : typed->second};
    }
    case ExprKind::Sysdate: return {std::string(runtime::kSysdate) + "()", ColumnType::Date};
    case ExprKind::User: return {std::string(runtime::kUser) + "()", ColumnType::Text};
    case ExprKind::Column: return column(e, scope);
    case ExprKind::Star: fail("'*' not allowed here", e.pos);
    case ExprKind::Negate: {
        Emitted a = toType(expr(*e.args[0], scope), ColumnType::Number);
        if (a.decimal) return {std::string(runtime::kArith) + "('-', " + a.sql + ")", ColumnType::Number, true};
        return {"(-" + a.sql + ")", ColumnType::Number};
    }
    case ExprKind::Arith: return arith(e, scope);
    case ExprKind::Concat: {
        std::vector<std::string> pieces;
        for (const auto& a : e.args) pieces.push_back(asText(expr(*a, scope)).sql);
        return {concatCall(pieces, 0, pieces.size()), ColumnType::Text};
    }
    case ExprKind::Compare:
        return {"(" + comparison(expr(*e.args[0], scope), e.text, expr(*e.args[1], scope)) + ")", ColumnType::Number};
    case ExprKind::And:
    case ExprKind::Or: {
        std::vector<std::string> conditions;
        for (const auto& a : e.args) conditions.push_back(expr(*a, scope).sql);
        return {balanced(conditions, " " + e.text + " ", 0, conditions.size()), ColumnType::Number};
    }
    case ExprKind::Not: return {"(NOT " + expr(*e.args[0], scope).sql + ")", ColumnType::Number};
    case ExprKind::IsNull:
        return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"),
                ColumnType::Number};
    case ExprKind::Like: {
        Emitted a = expr(*e.args[0], scope);
        if (a.type == ColumnType::Number) a.sql = std::string(runtime::kConcat) + "(" + a.sql + ")";
        a = asText(a);
        std::string out = "(" + a.sql + (e.negated ? " NOT LIKE " : " LIKE ") +
                          asText(expr(*e.args[1], scope)).sql;
        if (e.args.size() > 2) out += " ESCAPE " + expr(*e.args[2], scope).sql;
        return {out + ")", ColumnType::Number};
    }
    case ExprKind::Between: {
        Emitted a = expr(*e.args[0], scope), lo = expr(*e.args[1], scope), hi = expr(*e.args[2], scope);
        if (a.decimal || lo.decimal || hi.decimal)
            return {std::string(e.negated ? "(NOT (" : "((") + comparison(a, ">=", lo) + " AND " +
                        comparison(a, "<=", hi) + "))",
                    ColumnType::Number};
        coercePair(a, lo);
        coercePair(a, hi);
        return {"(" + a.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + lo.sql + " AND " + hi.sql + ")",
                ColumnType::Number};
    }
    case ExprKind::InList: {
        Emitted a = engineValue(expr(*e.args[0], scope));
        std::string items;
        for (size_t i = 1; i < e.args.size(); ++i) {
            Emitted left = a, item = expr(*e.args[i], scope);
            coercePair(left, item);
            if (i > 1) items += ", ";
            items += item.sql;
        }
        return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + items + "))", ColumnType::Number};
    }
    case ExprKind::InQuery: {
        Emitted a = engineValue(expr(*e.args[0], scope));
        QueryOut q = query(*e.query, &scope, true);
        return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + q.sql + "))", ColumnType::Number};
    }
    case ExprKind::Exists: {
        QueryOut q = query(*e.query, &scope);
        return {std::string(e.negated ? "(NOT EXISTS (" : "(EXISTS (") + q.sql + "))", ColumnType::Number};
    }
    case ExprKind::Subquery: {
        QueryOut q = query(*e.query, &scope);
        if (q.columns.size() != 1) fail("scalar subquery must return one column", e.pos);
        if (singleRow(*e.query)) return {"(" + q.sql + ")", q.columns[0].type, q.columns[0].decimal};
        // Oracle refuses a second row where SQLite would take the first.
        return {"(SELECT CASE WHEN count(*) > 1 THEN " + std::string(runtime::kRaise) +
                    "('ORA-01427: single-row subquery returns "
                "more than one row') ELSE max(" + quoteIdent(q.columns[0].name) + ") END FROM (" + q.sql +
                    " LIMIT 2))",
                q.columns[0].type, q.columns[0].decimal};
    }
    case ExprKind::Case: return caseExpr(e, scope);
    case ExprKind::Cast: return cast(e, scope);
    case ExprKind::Func: return function(e, scope);
    }
    fail("unsupported expression", e.pos);
}

std::string Emitter::balanced(const std::vector<std::string>& items, const std::string& op, size_t from,
                            size_t to) {
    if (to - from == 1) return items[from];
    size_t middle = from + (to - from) / 2;
    return "(" + balanced(items, op, from, middle) + op + balanced(items, op, middle, to) + ")";
}

std::string Emitter::concatCall(const std::vector<std::string>& pieces, size_t from, size_t to) {
    constexpr size_t kArguments = 100;
    std::string out = std::string(runtime::kConcat) + "(";
    if (to - from <= kArguments) {
        for (size_t i = from; i < to; ++i) out += (i > from ? ", " : "") + pieces[i];
        return out + ")";
    }
    size_t group = (to - from + kArguments - 1) / kArguments;
    for (size_t at = from; at < to; at += group)
        out += (at > from ? ", " : "") + concatCall(pieces, at, std::min(to, at + group));
    return out + ")";
}

bool Emitter::singleRow(const Query& q) {
    if (q.isCompound() || !q.groupBy.empty()) return false;
    for (const auto& item : q.items) {
        const Expr& x = *item.expr;
        if (x.kind != ExprKind::Func || x.over || x.names.size() != 1 || !isAggregate(x.names[0]))
            return false;
    }
    return true;
}

Emitted Emitter::column(const Expr& e, const Scope& scope) {
    const Source* s = sourceOf(scope, e);
    if (e.names.size() >= 2 && !s) {  // not a column of a source: maybe a package function
        std::string dotted = dottedName(e.names);
        if (auto kind = catalog_.routine(dotted)) {
            if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", e.pos);
            return {mangledRoutineName(dotted) + "()", ColumnType::Unknown};
        }
    }
    if (e.names.size() > 3) fail("too many name parts", e.pos);
    if (e.outerMark && !marksAllowed_) fail("outer join operator (+) outside the WHERE clause", e.pos);
    ColumnType type = ColumnType::Unknown;
    bool decimal = false;
    if (s) {
        if (const ResultColumn* c = columnOf(*s, e.names.back())) {
            type = c->type;
            decimal = c->decimal;
        } else if (s->known) {
            fail("ORA-00904: \"" + e.names.back() + "\": invalid identifier", e.pos);
        }
    }
    std::string out;
    if (e.names.size() >= 2) out = quoteIdent(e.names[e.names.size() - 2]) + ".";
    return {out + quoteIdent(e.names.back()), type, decimal};
}

// CAST to NUMBER rounds to the scale and refuses what exceeds the precision
// (ORA-01438); to VARCHAR2(n) it cuts to n characters, to CHAR(n) it also
// pads with blanks; to DATE it reads text under NLS_DATE_FORMAT. Between
// numbers and dates there is no CAST (ORA-00932).
Emitted Emitter::cast(const Expr& e, const Scope& scope) {
    Emitted v = expr(*e.args[0], scope);
    const DeclaredType target = declaredType(e.text);
    const ColumnType type = columnTypeFromDeclared(target.base);
    if ((type == ColumnType::Number && v.type == ColumnType::Date) ||
        (type == ColumnType::Date && v.type == ColumnType::Number))
        fail("ORA-00932: inconsistent datatypes", e.pos);
    if (isNullLiteral(v)) return {v.sql, type};
    if (type == ColumnType::Date) return toType(v, ColumnType::Date);
    if (type == ColumnType::Number) {
        v = toType(v, ColumnType::Number);
        if (target.base == "INTEGER") return {std::string(runtime::kFitNumber) + "(" + v.sql + ", 38, 0)", type};
        if (target.size.empty()) return v;
        return {std::string(runtime::kFitNumber) + "(" + v.sql + ", " + target.size + ", " + target.scale + ")", type};
    }
    v = v.type == ColumnType::Number ? Emitted{std::string(runtime::kConcat) + "(" + v.sql + ")", ColumnType::Text} : asText(v);
    const std::string size = target.size.empty() ? "1" : target.size;
    if (target.base == "CHAR") return {std::string(runtime::kRpad) + "(" + v.sql + ", " + size + ")", ColumnType::Text};
    if (target.size.empty()) return v;
    return {std::string(runtime::kSubstr) + "(" + v.sql + ", 1, " + size + ")", ColumnType::Text};
}

// A chain a + b - c (or a * b / c) is one oracle_arith call, which works
// left to right in Oracle's decimal arithmetic. Chains that move a date are
// taken a step at a time on the engine's doubles, so that each step is checked
// against Oracle's years.
Emitted Emitter::arith(const Expr& e, const Scope& scope) {
    std::vector<Emitted> terms = args(e, scope);
    bool dates = false;
    for (Emitted& t : terms) {
        if (t.type == ColumnType::Text) t = toType(t, ColumnType::Number);
        dates = dates || t.type == ColumnType::Date;
    }
    const char identity = e.text[0] == '+' || e.text[0] == '-' ? '+' : '*';
    if (!dates) {
        std::vector<std::string> operands;
        for (const Emitted& t : terms) operands.push_back(t.sql);
        return {arithCall(identity + e.text, operands, 0, operands.size()), ColumnType::Number, true};
    }
    Emitted acc = terms[0];
    for (size_t i = 1; i < terms.size(); ++i) {
        const char op = e.text[i - 1];
        const Emitted& b = terms[i];
        ColumnType type = ColumnType::Number;
        if (op == '+' && (acc.type == ColumnType::Date || b.type == ColumnType::Date)) type = ColumnType::Date;
        if (op == '-' && acc.type == ColumnType::Date && b.type != ColumnType::Date) type = ColumnType::Date;
        std::string step = std::string(runtime::kDateArith) + "('" + op + "', " + engineValue(acc).sql + ", " +
                           engineValue(b).sql + ")";
        // A date moved out of Oracle's years fails as Oracle fails.
        acc = {type == ColumnType::Date ? std::string(runtime::kCheckedDate) + "(" + step + ")" : step, type};
    }
    return acc;
}

std::string Emitter::arithCall(const std::string& ops, const std::vector<std::string>& operands, size_t from,
                               size_t to) {
    return chainCall(runtime::kArith, ops, operands, from, to);
}

Emitted Emitter::numberLiteral(const Expr& e) {
    const std::string& text = e.text;
    // Up to 15 significant digits the engine's double holds the literal.
    size_t digits = 0;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        digits += c >= '0' && c <= '9';
    }
    if (digits <= 15) return {text, ColumnType::Number};
    std::optional<OracleDecimal> exact;
    try {
        exact = OracleDecimal::fromText(text);
    } catch (const rtl::Exception& error) {
        fail(error.what(), e.pos);
    }
    if (!exact || exact->fitsDouble()) return {text, ColumnType::Number};
    static const char hex[] = "0123456789ABCDEF";
    std::string blob = "X'";
    for (unsigned char c : exact->canonicalText()) blob += {hex[c >> 4], hex[c & 15]};
    return {blob + "'", ColumnType::Number, true};
}

Emitted Emitter::caseExpr(const Expr& e, const Scope& scope) {
    std::string out = "CASE";
    size_t i = 0;
    Emitted operand;
    if (e.hasOperand) {
        operand = expr(*e.args[0], scope);
        i = 1;
    }
    size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    ColumnType type = ColumnType::Unknown;
    bool decimal = false;
    for (; i < pairsEnd; i += 2) {
        Emitted when = expr(*e.args[i], scope);
        if (e.hasOperand) {
            out += " WHEN " + comparison(operand, "=", when);
        } else {
            out += " WHEN " + when.sql;
        }
        Emitted then = expr(*e.args[i + 1], scope);
        if (type == ColumnType::Unknown) type = then.type;
        decimal = decimal || then.decimal;
        out += " THEN " + then.sql;
    }
    if (e.hasElse) {
        Emitted other = expr(*e.args.back(), scope);
        if (type == ColumnType::Unknown) type = other.type;
        decimal = decimal || other.decimal;
        out += " ELSE " + other.sql;
    }
    return {out + " END", type, decimal};
}

std::string Emitter::window(const Window& w, const Scope& scope) {
    std::string out = " OVER (";
    for (size_t i = 0; i < w.partition.size(); ++i)
        out += (i ? ", " : "PARTITION BY ") + engineValue(expr(*w.partition[i], scope)).sql;
    if (!w.order.empty()) out += (w.partition.empty() ? "" : " ") + orderBy(w.order, scope);
    return out + ")";
}

std::string Emitter::orderBy(const std::vector<OrderItem>& items, const Scope& scope) {
    std::string out = "ORDER BY ";
    for (size_t i = 0; i < items.size(); ++i) {
        const OrderItem& o = items[i];
        if (i) out += ", ";
        out += engineValue(expr(*o.expr, scope)).sql;
        out += o.descending ? " DESC" : " ASC";
        bool nullsFirst = o.nulls == NullsOrder::First || (o.nulls == NullsOrder::Default && o.descending);
        out += nullsFirst ? " NULLS FIRST" : " NULLS LAST";
    }
    return out;
}

std::vector<Emitted> Emitter::args(const Expr& e, const Scope& scope) {
    std::vector<Emitted> out;
    for (const auto& a : e.args) out.push_back(expr(*a, scope));
    return out;
}

void Emitter::arity(const Expr& e, size_t lo, size_t hi) const {
    if (e.args.size() < lo || e.args.size() > hi || e.starArg)
        fail("ORA-00909: invalid number of arguments for " + e.names.back(), e.pos);
}

Emitted Emitter::function(const Expr& e, const Scope& scope) {
    if (e.names.size() > 1) {
        std::string dotted = dottedName(e.names);
        auto kind = catalog_.routine(dotted);
        if (!kind) fail("unknown function " + dotted, e.pos);
        if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", e.pos);
        if (e.over || e.distinct || e.starArg) fail("unsupported call of " + dotted, e.pos);
        return {mangledRoutineName(dotted) + "(" + joinArgs(args(e, scope)) + ")", ColumnType::Unknown};
    }
    const std::string& name = e.names[0];
    if (e.withinGroup && name != "LISTAGG") fail("WITHIN GROUP not allowed with " + name, e.pos);
    static const std::set<std::string> ranking = {"ROW_NUMBER", "RANK", "DENSE_RANK"};
    if (isAggregate(name)) return aggregate(e, scope);
    if (ranking.count(name)) {
        if (!e.over) fail(name + " needs an OVER clause", e.pos);
        arity(e, 0, 0);
        return {name + "()" + window(*e.over, scope), ColumnType::Number};
    }
    if (e.over) fail("OVER not allowed with " + name, e.pos);
    if (e.distinct) fail("DISTINCT not allowed with " + name, e.pos);
    if (e.starArg) fail("'*' only in COUNT(*)", e.pos);
    return emitBuiltin(name, args(e, scope), e.pos);
}

Emitted Emitter::aggregate(const Expr& e, const Scope& scope) {
    const std::string& name = e.names[0];
    if (e.starArg) {
        if (name != "COUNT" || e.distinct) fail("'*' only in COUNT(*)", e.pos);
        return {"count(*)" + (e.over ? window(*e.over, scope) : std::string()), ColumnType::Number};
    }
    if (name == "LISTAGG") return listagg(e, scope);
    arity(e, 1, 1);
    Emitted a = expr(*e.args[0], scope);
    // SUM, AVG and MEDIAN take the exact decimal; the engine's own aggregates
    // and DISTINCT compare values.
    const bool exact = (name == "SUM" || name == "AVG" || name == "MEDIAN") && !e.distinct;
    if (!exact) a = engineValue(a);
    ColumnType type = (name == "MIN" || name == "MAX") ? a.type : ColumnType::Number;
    if (e.distinct && e.over) {
        if (name != "COUNT") fail(name + "(DISTINCT ...) OVER is not supported", e.pos);
        return {std::string(runtime::kCountDistinct) + "(" + a.sql + ")" + window(*e.over, scope), type};
    }
    if (name == "MEDIAN" && e.distinct) fail("ORA-30482: DISTINCT option not allowed for this function", e.pos);
    if (name == "MEDIAN" && e.over && !e.over->order.empty()) fail("ORA-30487: ORDER BY not allowed here", e.pos);
    // SUM and AVG add as Oracle's decimal NUMBER does (see oracle_sum); MEDIAN is the runtime's.
    std::string function = name == "SUM"      ? runtime::kSum
                           : name == "AVG"    ? runtime::kAvg
                           : name == "MEDIAN" ? runtime::kMedian
                                              : rtl::lowerCase(name);
    std::string out = function + "(" + (e.distinct ? "DISTINCT " : "") + a.sql + ")";
    if (e.over) out += window(*e.over, scope);
    return {out, type, name == "SUM" || name == "AVG"};
}

// LISTAGG([DISTINCT] value [, delimiter]) WITHIN GROUP (ORDER BY ...)
// [OVER (PARTITION BY ...)]: the runtime's aggregate gets the sort keys after
// the value, with their directions spelled as a literal: "A" or "D", then "F"
// or "L" for the NULLs.
Emitted Emitter::listagg(const Expr& e, const Scope& scope) {
    arity(e, 1, 2);
    if (!e.withinGroup) fail("ORA-02000: missing WITHIN keyword", e.pos);
    // Analytic LISTAGG takes a partition clause only.
    if (e.over && !e.over->order.empty()) fail("ORA-30487: ORDER BY not allowed here", e.pos);
    std::string directions, keys;
    for (const OrderItem& o : *e.withinGroup) {
        const bool nullsFirst = o.nulls == NullsOrder::First || (o.nulls == NullsOrder::Default && o.descending);
        directions += o.descending ? 'D' : 'A';
        directions += nullsFirst ? 'F' : 'L';
        keys += ", " + engineValue(expr(*o.expr, scope)).sql;
    }
    const std::string delimiter = e.args.size() > 1 ? asText(expr(*e.args[1], scope)).sql : "NULL";
    return {std::string(e.distinct ? runtime::kListaggDistinct : runtime::kListagg) + "(" +
                asText(expr(*e.args[0], scope)).sql + ", " + delimiter + ", '" + directions + "'" + keys + ")" +
                (e.over ? window(*e.over, scope) : ""),
            ColumnType::Text};
}

}  // namespace sql::detail
