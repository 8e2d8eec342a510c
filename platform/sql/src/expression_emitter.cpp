// Expressions: types where Oracle converts implicitly, Oracle's operators and
// built-ins as SQLite expressions and runtime calls.
#include "emitter_class.h"
#include "function_names.h"
#include "oracle_decimal.h"
#include "runtime_functions.h"
#include "rtl/exceptions.h"

namespace sql::detail {

namespace {

const char* compareSql(CompareOp op) {
    switch (op) {
    case CompareOp::Equal: return "=";
    case CompareOp::NotEqual: return "<>";
    case CompareOp::Less: return "<";
    case CompareOp::Greater: return ">";
    case CompareOp::LessOrEqual: return "<=";
    case CompareOp::GreaterOrEqual: return ">=";
    }
    return "=";
}

char arithChar(ArithOp op) {
    switch (op) {
    case ArithOp::Add: return '+';
    case ArithOp::Subtract: return '-';
    case ArithOp::Multiply: return '*';
    case ArithOp::Divide: return '/';
    }
    return '+';
}

Emitted condition(std::string sql) { return {std::move(sql), ColumnType::Number}; }

}  // namespace

Emitted Emitter::expr(const Expr& e, const Scope& scope) {
    return std::visit(
        Overloaded{
            [&](const NumberLiteral& n) { return numberLiteral(n, e.pos); },
            [](const StringLiteral& s) { return Emitted{quoteString(s.text), ColumnType::Text}; },
            [](const NullLiteral&) { return Emitted{"NULL", ColumnType::Unknown}; },
            [&](const BindRef& b) {
                auto typed = bindTypes_.find(b.name);
                return Emitted{bind(b.name), typed == bindTypes_.end() ? ColumnType::Unknown : typed->second};
            },
            [](const Sysdate&) { return Emitted{std::string(runtime::kSysdate) + "()", ColumnType::Date}; },
            [](const CurrentUser&) { return Emitted{std::string(runtime::kUser) + "()", ColumnType::Text}; },
            [&](const ColumnRef& c) { return column(c, e.pos, scope); },
            [&](const Star&) -> Emitted { fail("'*' not allowed here", e.pos); },
            [&](const Negate& n) {
                Emitted a = toType(expr(*n.operand, scope), ColumnType::Number);
                if (a.decimal)
                    return Emitted{std::string(runtime::kArith) + "('-', " + a.sql + ")", ColumnType::Number, true};
                return Emitted{"(-" + a.sql + ")", ColumnType::Number};
            },
            [&](const Not& n) { return condition("(NOT " + expr(*n.operand, scope).sql + ")"); },
            [&](const Arith& a) { return arith(a, scope); },
            [&](const Concat& c) {
                std::vector<std::string> pieces;
                for (const auto& piece : c.pieces) pieces.push_back(asText(expr(*piece, scope)).sql);
                return Emitted{concatCall(pieces, 0, pieces.size()), ColumnType::Text};
            },
            [&](const Compare& c) {
                return condition(
                    "(" + comparison(expr(*c.left, scope), compareSql(c.op), expr(*c.right, scope)) + ")");
            },
            [&](const Logical& l) {
                std::vector<std::string> conditions;
                for (const auto& term : l.terms) conditions.push_back(expr(*term, scope).sql);
                return condition(
                    balanced(conditions, l.op == LogicalOp::And ? " AND " : " OR ", 0, conditions.size()));
            },
            [&](const IsNull& n) {
                return condition("(" + expr(*n.value, scope).sql + (n.negated ? " IS NOT NULL)" : " IS NULL)"));
            },
            [&](const Like& l) {
                Emitted a = expr(*l.value, scope);
                if (a.type == ColumnType::Number) a.sql = std::string(runtime::kConcat) + "(" + a.sql + ")";
                a = asText(a);
                std::string out =
                    "(" + a.sql + (l.negated ? " NOT LIKE " : " LIKE ") + asText(expr(*l.pattern, scope)).sql;
                if (l.escape) out += " ESCAPE " + expr(*l.escape, scope).sql;
                return condition(out + ")");
            },
            [&](const Between& b) {
                Emitted a = expr(*b.value, scope), lo = expr(*b.low, scope), hi = expr(*b.high, scope);
                if (a.decimal || lo.decimal || hi.decimal)
                    return condition(std::string(b.negated ? "(NOT (" : "((") + comparison(a, ">=", lo) + " AND " +
                                     comparison(a, "<=", hi) + "))");
                coercePair(a, lo);
                coercePair(a, hi);
                return condition("(" + a.sql + (b.negated ? " NOT BETWEEN " : " BETWEEN ") + lo.sql + " AND " +
                                 hi.sql + ")");
            },
            [&](const InList& in) {
                Emitted a = engineValue(expr(*in.value, scope));
                std::string items;
                for (size_t i = 0; i < in.items.size(); ++i) {
                    Emitted left = a, item = expr(*in.items[i], scope);
                    coercePair(left, item);
                    if (i > 0) items += ", ";
                    items += item.sql;
                }
                return condition("(" + a.sql + (in.negated ? " NOT IN (" : " IN (") + items + "))");
            },
            [&](const InQuery& in) {
                Emitted a = engineValue(expr(*in.value, scope));
                QueryOut q = query(*in.query, &scope, true);
                return condition("(" + a.sql + (in.negated ? " NOT IN (" : " IN (") + q.sql + "))");
            },
            [&](const Exists& x) {
                QueryOut q = query(*x.query, &scope);
                return condition(std::string(x.negated ? "(NOT EXISTS (" : "(EXISTS (") + q.sql + "))");
            },
            [&](const ScalarSubquery& s) { return subquery(s, e.pos, scope); },
            [&](const CaseExpr& c) { return caseExpr(c, scope); },
            [&](const Cast& c) { return cast(c, e.pos, scope); },
            [&](const FunctionCall& f) { return function(f, e.pos, scope); },
        },
        e.node);
}

Emitted Emitter::subquery(const ScalarSubquery& s, SourcePos pos, const Scope& scope) {
    QueryOut q = query(*s.query, &scope);
    if (q.columns.size() != 1) fail("scalar subquery must return one column", pos);
    if (singleRow(*s.query)) return {"(" + q.sql + ")", q.columns[0].type, q.columns[0].decimal};
    // Oracle refuses a second row where SQLite would take the first.
    return {"(SELECT CASE WHEN count(*) > 1 THEN " + std::string(runtime::kRaise) +
                "('ORA-01427: single-row subquery returns "
                "more than one row') ELSE max(" +
                quoteIdent(q.columns[0].name) + ") END FROM (" + q.sql + " LIMIT 2))",
            q.columns[0].type, q.columns[0].decimal};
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
        const FunctionCall* f = item.expr->as<FunctionCall>();
        if (!f || f->over || f->names.size() != 1 || !isAggregateName(f->name())) return false;
    }
    return true;
}

Emitted Emitter::column(const ColumnRef& e, SourcePos pos, const Scope& scope) {
    const Source* s = sourceOf(scope, e);
    if (e.names.size() >= 2 && !s) {  // not a column of a source: maybe a package function
        std::string dotted = dottedName(e.names);
        if (auto kind = catalog_.routine(dotted)) {
            if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", pos);
            return {mangledRoutineName(dotted) + "()", ColumnType::Unknown};
        }
    }
    if (e.names.size() > 3) fail("too many name parts", pos);
    if (e.outerMark && !marksAllowed_) fail("outer join operator (+) outside the WHERE clause", pos);
    ColumnType type = ColumnType::Unknown;
    bool decimal = false;
    if (s) {
        if (const ResultColumn* c = columnOf(*s, e.names.back())) {
            type = c->type;
            decimal = c->decimal;
        } else if (s->known) {
            fail("ORA-00904: \"" + e.names.back() + "\": invalid identifier", pos);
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
Emitted Emitter::cast(const Cast& c, SourcePos pos, const Scope& scope) {
    Emitted v = expr(*c.value, scope);
    const DeclaredType target = declaredType(c.type);
    const ColumnType type = columnTypeFromDeclared(target.base);
    if ((type == ColumnType::Number && v.type == ColumnType::Date) ||
        (type == ColumnType::Date && v.type == ColumnType::Number))
        fail("ORA-00932: inconsistent datatypes", pos);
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
Emitted Emitter::arith(const Arith& a, const Scope& scope) {
    std::vector<Emitted> terms = args(a.operands, scope);
    std::string ops;
    for (ArithOp op : a.ops) ops += arithChar(op);
    bool dates = false;
    for (Emitted& t : terms) {
        if (t.type == ColumnType::Text) t = toType(t, ColumnType::Number);
        dates = dates || t.type == ColumnType::Date;
    }
    const char identity = a.additive() ? '+' : '*';
    if (!dates) {
        std::vector<std::string> operands;
        for (const Emitted& t : terms) operands.push_back(t.sql);
        return {arithCall(identity + ops, operands, 0, operands.size()), ColumnType::Number, true};
    }
    Emitted acc = terms[0];
    for (size_t i = 1; i < terms.size(); ++i) {
        const char op = ops[i - 1];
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
    constexpr size_t kOperands = 100;
    if (to - from <= kOperands) {
        std::string out = std::string(runtime::kArith) + "('" + ops.substr(from, to - from) + "'";
        for (size_t i = from; i < to; ++i) out += ", " + operands[i];
        return out + ")";
    }
    // Groups of consecutive terms, each a chain of its own, added or
    // multiplied together: the same value (up to rounding in the 40th digit).
    const size_t group = (to - from + kOperands - 1) / kOperands;
    std::vector<std::string> groups;
    for (size_t at = from; at < to; at += group) groups.push_back(arithCall(ops, operands, at, std::min(to, at + group)));
    return arithCall(std::string(groups.size(), ops[0]), groups, 0, groups.size());
}

Emitted Emitter::numberLiteral(const NumberLiteral& n, SourcePos pos) {
    const std::string& text = n.text;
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
        fail(error.what(), pos);
    }
    if (!exact || exact->fitsDouble()) return {text, ColumnType::Number};
    static const char hex[] = "0123456789ABCDEF";
    std::string blob = "X'";
    for (unsigned char c : exact->canonicalText()) blob += {hex[c >> 4], hex[c & 15]};
    return {blob + "'", ColumnType::Number, true};
}

Emitted Emitter::caseExpr(const CaseExpr& c, const Scope& scope) {
    std::string out = "CASE";
    Emitted operand;
    if (c.operand) operand = expr(*c.operand, scope);
    ColumnType type = ColumnType::Unknown;
    bool decimal = false;
    auto result = [&](const Expr& value) {
        Emitted v = expr(value, scope);
        if (type == ColumnType::Unknown) type = v.type;
        decimal = decimal || v.decimal;
        return v.sql;
    };
    for (const CaseWhen& w : c.whens) {
        Emitted when = expr(*w.when, scope);
        out += " WHEN " + (c.operand ? comparison(operand, "=", when) : when.sql);
        out += " THEN " + result(*w.then);
    }
    if (c.otherwise) out += " ELSE " + result(*c.otherwise);
    return {out + " END", type, decimal};
}

}  // namespace sql::detail
