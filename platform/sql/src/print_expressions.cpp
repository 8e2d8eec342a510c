// Expressions: Oracle's operators as SQLite expressions and runtime calls,
// with the implicit conversions their bound types call for.
#include <algorithm>

#include "function_names.h"
#include "oracle_decimal.h"
#include "printer.h"
#include "runtime_functions.h"
#include "type_rules.h"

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

char arithChar(ArithOp op) {
    switch (op) {
    case ArithOp::Add: return '+';
    case ArithOp::Subtract: return '-';
    case ArithOp::Multiply: return '*';
    case ArithOp::Divide: return '/';
    }
    return '+';
}

}  // namespace

Printed Printer::expr(const Expr& e) {
    const ExprBinding& bound = bound_[e];
    if (bound.decided) {
        // The branch constants choose, with no affinity, as the CASE has none (constant_choices.h).
        const std::string branch = bound.chosen ? expr(*bound.chosen).sql : std::string("NULL");
        return {"(+" + branch + ")", bound.value.type, bound.value.decimal};
    }
    return {text(e, bound), bound.value.type, bound.value.decimal, bound.numberBound};
}

std::string Printer::text(const Expr& e, const ExprBinding& bound) {
    return std::visit(
        Overloaded{
            [&](const NumberLiteral& n) { return numberLiteral(n, bound); },
            [](const StringLiteral& s) { return quoteString(s.text); },
            [](const NullLiteral&) { return std::string("NULL"); },
            [&](const BindRef& b) { return bind(b.name); },
            [](const Sysdate&) { return std::string(runtime::kSysdate) + "()"; },
            [](const CurrentUser&) { return std::string(runtime::kUser) + "()"; },
            [&](const ColumnRef& c) { return column(c, bound); },
            [](const Star&) { return std::string("*"); },  // refused by the binder
            [&](const Negate& n) {
                Printed a = toType(expr(*n.operand), ColumnType::Number);
                if (a.decimal) return std::string(runtime::kArith) + "('-', " + a.sql + ")";
                return "(-" + a.sql + ")";
            },
            [&](const Not& n) { return "(NOT " + expr(*n.operand).sql + ")"; },
            [&](const Arith& a) { return arith(a); },
            [&](const Concat& c) {
                std::vector<std::string> pieces;
                for (const auto& piece : c.pieces) pieces.push_back(asText(expr(*piece)).sql);
                return concatCall(pieces, 0, pieces.size());
            },
            [&](const Compare& c) {
                Printed left = expr(*c.left);
                return "(" + comparison(left, compareSql(c.op), expr(*c.right)) + ")";
            },
            [&](const Logical& l) {
                std::vector<std::string> conditions;
                for (const auto& term : l.terms) conditions.push_back(expr(*term).sql);
                if (l.op == LogicalOp::And) return conjunction(conditions);
                return balanced(conditions, " OR ", 0, conditions.size());
            },
            [&](const IsNull& n) { return "(" + expr(*n.value).sql + (n.negated ? " IS NOT NULL)" : " IS NULL)"); },
            [&](const Like& l) {
                Printed a = expr(*l.value);
                if (a.type == ColumnType::Number) a.sql = std::string(runtime::kConcat) + "(" + a.sql + ")";
                a = asText(a);
                std::string out = "(" + a.sql + (l.negated ? " NOT LIKE " : " LIKE ") + asText(expr(*l.pattern)).sql;
                if (l.escape) out += " ESCAPE " + expr(*l.escape).sql;
                return out + ")";
            },
            [&](const Between& b) {
                Printed a = expr(*b.value);
                Printed lo = expr(*b.low);
                Printed hi = expr(*b.high);
                if (a.decimal || lo.decimal || hi.decimal)
                    return std::string(b.negated ? "(NOT (" : "((") + comparison(a, ">=", lo) + " AND " +
                           comparison(a, "<=", hi) + "))";
                coercePair(a, lo);
                coercePair(a, hi);
                return "(" + a.sql + (b.negated ? " NOT BETWEEN " : " BETWEEN ") + lo.sql + " AND " + hi.sql + ")";
            },
            [&](const InList& in) {
                Printed a = engineValue(expr(*in.value));
                std::string items;
                for (size_t i = 0; i < in.items.size(); ++i) {
                    Printed left = a, item = expr(*in.items[i]);
                    coercePair(left, item);
                    if (i > 0) items += ", ";
                    items += item.sql;
                }
                return "(" + a.sql + (in.negated ? " NOT IN (" : " IN (") + items + "))";
            },
            [&](const InQuery& in) {
                Printed a = engineValue(expr(*in.value));
                return "(" + std::string(in.noIndex ? "+" : "") + a.sql + (in.negated ? " NOT IN (" : " IN (") +
                       query(*in.query) + "))";
            },
            [&](const Exists& x) {
                return std::string(x.negated ? "(NOT EXISTS (" : "(EXISTS (") + query(*x.query) + "))";
            },
            [&](const ScalarSubquery& s) { return subquery(s); },
            [&](const CaseExpr& c) { return caseExpr(c); },
            [&](const Cast& c) { return cast(c); },
            [&](const FunctionCall& f) { return function(f); },
        },
        e.node);
}

std::string Printer::subquery(const ScalarSubquery& s) {
    const std::string sql = query(*s.query);
    if (singleRow(*s.query)) return "(" + sql + ")";
    // Oracle refuses a second row where SQLite would take the first.
    return "(SELECT CASE WHEN count(*) > 1 THEN " + std::string(runtime::kRaise) +
           "('ORA-01427: single-row subquery returns more than one row') ELSE max(" +
           quoteIdent(bound_[*s.query].columns[0].name) + ") END FROM (" + sql + " LIMIT 2))";
}

std::string Printer::balanced(const std::vector<std::string>& items, const std::string& op, size_t from,
                              size_t to) {
    if (to - from == 1) return items[from];
    size_t middle = from + (to - from) / 2;
    return "(" + balanced(items, op, from, middle) + op + balanced(items, op, middle, to) + ")";
}

std::string Printer::conjunction(const std::vector<std::string>& conditions) {
    if (conditions.size() <= kConditionsPerWhere) return balanced(conditions, " AND ", 0, conditions.size());
    std::vector<std::string> terms(conditions.begin(), conditions.begin() + kConditionsPerWhere - 1);
    terms.push_back("+(" + balanced(conditions, " AND ", kConditionsPerWhere - 1, conditions.size()) + ")");
    return balanced(terms, " AND ", 0, terms.size());
}

std::string Printer::concatCall(const std::vector<std::string>& pieces, size_t from, size_t to) {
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

bool Printer::singleRow(const Query& q) {
    const SelectBlock* b = q.block();
    if (!b || !b->groupBy.empty()) return false;
    for (const auto& item : b->items) {
        const FunctionCall* f = item.expr->as<FunctionCall>();
        if (!f || f->over || f->names.size() != 1 || !isAggregateName(f->name())) return false;
    }
    return true;
}

std::string Printer::column(const ColumnRef& c, const ExprBinding& bound) {
    if (bound.routine) return mangledRoutineName(dottedName(c.names)) + "()";
    std::string out;
    if (c.names.size() >= 2) out = quoteIdent(c.names[c.names.size() - 2]) + ".";
    return out + quoteIdent(c.names.back());
}

// CAST to NUMBER rounds to the scale and refuses what exceeds the precision
// (ORA-01438); to VARCHAR2(n) it cuts to n characters, to CHAR(n) it also
// pads with blanks; to DATE it reads text under NLS_DATE_FORMAT.
std::string Printer::cast(const Cast& c) {
    Printed v = expr(*c.value);
    const DeclaredType target = declaredType(c.type);
    const ColumnType type = columnTypeFromDeclared(target.base);
    if (isNullLiteral(v)) return v.sql;
    if (type == ColumnType::Date) return toType(v, ColumnType::Date).sql;
    if (type == ColumnType::Number) {
        v = toType(v, ColumnType::Number);
        if (target.base == "INTEGER") return std::string(runtime::kFitNumber) + "(" + v.sql + ", 38, 0)";
        if (target.size.empty()) return v.sql;
        return std::string(runtime::kFitNumber) + "(" + v.sql + ", " + target.size + ", " + target.scale + ")";
    }
    v.sql = v.type == ColumnType::Number ? std::string(runtime::kConcat) + "(" + v.sql + ")" : asText(v).sql;
    const std::string size = target.size.empty() ? "1" : target.size;
    if (target.base == "CHAR") return std::string(runtime::kRpad) + "(" + v.sql + ", " + size + ")";
    if (target.size.empty()) return v.sql;
    return std::string(runtime::kSubstr) + "(" + v.sql + ", 1, " + size + ")";
}

// A chain a + b - c (or a * b / c) is one oracle_arith call, which works
// left to right in Oracle's decimal arithmetic. Chains that move a date are
// taken a step at a time on the engine's doubles, so that each step is checked
// against Oracle's years.
std::string Printer::arith(const Arith& a) {
    std::vector<Printed> terms = args(a.operands);
    bool dates = false;
    for (Printed& t : terms) {
        if (t.type == ColumnType::Text) t = toType(t, ColumnType::Number);
        dates = dates || t.type == ColumnType::Date;
    }
    if (!dates) {
        std::string ops(1, a.additive() ? '+' : '*');
        for (ArithOp op : a.ops) ops += arithChar(op);
        std::vector<std::string> operands;
        for (const Printed& t : terms) operands.push_back(t.sql);
        return arithCall(ops, operands, 0, operands.size());
    }
    Printed acc = terms[0];
    for (size_t i = 1; i < terms.size(); ++i) {
        const ArithOp op = a.ops[i - 1];
        const ColumnType type = dateStepType(op, acc.type, terms[i].type);
        std::string step = std::string(runtime::kDateArith) + "('" + arithChar(op) + "', " + engineValue(acc).sql +
                           ", " + engineValue(terms[i]).sql + ")";
        // A date moved out of Oracle's years fails as Oracle fails.
        acc = {type == ColumnType::Date ? std::string(runtime::kCheckedDate) + "(" + step + ")" : step, type};
    }
    return acc.sql;
}

std::string Printer::arithCall(const std::string& ops, const std::vector<std::string>& operands, size_t from,
                               size_t to) {
    return chainCall(runtime::kArith, ops, operands, from, to);
}

// A literal the engine's double cannot hold exactly is given in the
// runtime's decimal form; one that Oracle reads as 0 is 0.
std::string Printer::numberLiteral(const NumberLiteral& n, const ExprBinding& bound) {
    if (bound.underflow) return "0";
    if (!bound.value.decimal) return n.text;
    static const char hex[] = "0123456789ABCDEF";
    std::string blob = "X'";
    for (unsigned char c : OracleDecimal::fromText(n.text)->canonicalText()) blob += {hex[c >> 4], hex[c & 15]};
    return blob + "'";
}

std::string Printer::caseExpr(const CaseExpr& c) {
    std::string out = "CASE";
    Printed operand;
    if (c.operand) operand = expr(*c.operand);
    for (const CaseWhen& w : c.whens) {
        Printed when = expr(*w.when);
        out += " WHEN " + (c.operand ? comparison(operand, "=", when) : when.sql);
        out += " THEN " + expr(*w.then).sql;
    }
    if (c.otherwise) out += " ELSE " + expr(*c.otherwise).sql;
    return out + " END";
}

}  // namespace sql::detail
