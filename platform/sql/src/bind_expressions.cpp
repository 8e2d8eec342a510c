// Binding of expressions: column names through the scopes, and the Oracle
// type of every value as Oracle works it out.
#include "binder.h"
#include "printed.h"
#include "function_names.h"
#include "oracle_decimal.h"
#include "type_rules.h"
#include "rtl/exceptions.h"

namespace sql::detail {

namespace {

constexpr ValueType kCondition{ColumnType::Number, false};

// Up to 15 significant digits the engine's double holds a literal.
bool needsExactDecimal(const std::string& literal) {
    size_t digits = 0;
    for (char c : literal) {
        if (c == 'e' || c == 'E') break;
        digits += c >= '0' && c <= '9';
    }
    return digits > 15;
}

// "1e-131": the literal may be too small for NUMBER.
bool hasNegativeExponent(const std::string& literal) {
    const size_t e = literal.find_first_of("eE");
    return e != std::string::npos && e + 1 < literal.size() && literal[e + 1] == '-';
}

bool hasNonZeroDigit(const std::string& literal) {
    for (char c : literal) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// Where Oracle converts text to a number, the value is a plain number.
ValueType asNumber(ValueType v) {
    if (v.type == ColumnType::Text || v.type == ColumnType::Unknown) return {ColumnType::Number, false};
    return v;
}

}  // namespace

ValueType Binder::expr(const Expr& e, const Scope& scope) {
    const ValueType v = node(e, scope);
    out_[e].value = v;
    return v;
}

ValueType Binder::node(const Expr& e, const Scope& scope) {
    return std::visit(
        Overloaded{
            [&](const NumberLiteral& n) { return numberLiteral(n, e); },
            [](const StringLiteral&) { return ValueType{ColumnType::Text}; },
            [](const NullLiteral&) { return ValueType{}; },
            [&](const BindRef& b) {
                ++bindsSeen_;
                auto typed = bindTypes_.find(b.name);
                if (typed == bindTypes_.end()) return ValueType{};
                // A number bound keeps the type of what it meets (translator.h).
                if (typed->second == ColumnType::Number) {
                    out_[e].numberBound = true;
                    return ValueType{};
                }
                return ValueType{typed->second};
            },
            [](const Sysdate&) { return ValueType{ColumnType::Date}; },
            [](const CurrentUser&) { return ValueType{ColumnType::Text}; },
            [&](const ColumnRef& c) { return column(c, e, scope); },
            [&](const Star&) -> ValueType { fail("'*' not allowed here", e.pos); },
            [&](const Negate& n) {
                const ValueType a = asNumber(expr(*n.operand, scope));
                return ValueType{ColumnType::Number, a.decimal};
            },
            [&](const Not& n) {
                expr(*n.operand, scope);
                return kCondition;
            },
            [&](const Arith& a) { return arith(a, scope); },
            [&](const Concat& c) {
                exprs(c.pieces, scope);
                return ValueType{ColumnType::Text};
            },
            [&](const Compare& c) {
                expr(*c.left, scope);
                expr(*c.right, scope);
                return kCondition;
            },
            [&](const Logical& l) {
                exprs(l.terms, scope);
                return kCondition;
            },
            [&](const IsNull& n) {
                expr(*n.value, scope);
                return kCondition;
            },
            [&](const Like& l) {
                expr(*l.value, scope);
                expr(*l.pattern, scope);
                if (l.escape) expr(*l.escape, scope);
                return kCondition;
            },
            [&](const Between& b) {
                expr(*b.value, scope);
                expr(*b.low, scope);
                expr(*b.high, scope);
                return kCondition;
            },
            [&](const InList& in) {
                expr(*in.value, scope);
                exprs(in.items, scope);
                return kCondition;
            },
            [&](const InQuery& in) {
                expr(*in.value, scope);
                query(*in.query, &scope, true);
                return kCondition;
            },
            [&](const Exists& x) {
                query(*x.query, &scope);
                return kCondition;
            },
            [&](const ScalarSubquery& s) { return subquery(s, e.pos, scope); },
            [&](const CaseExpr& c) { return caseExpr(c, scope); },
            [&](const Cast& c) { return cast(c, e.pos, scope); },
            [&](const FunctionCall& f) { return function(f, e.pos, scope); },
        },
        e.node);
}

void Binder::exprs(const std::vector<ExprPtr>& list, const Scope& scope) {
    for (const auto& x : list) expr(*x, scope);
}

ValueType Binder::column(const ColumnRef& c, const Expr& e, const Scope& scope) {
    const Source* s = sourceOf(scope, c);
    if (c.names.size() >= 2 && !s) {  // not a column of a source: maybe a package function
        std::string dotted = dottedName(c.names);
        if (auto kind = catalog_.routine(dotted)) {
            if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", e.pos);
            out_[e].routine = true;
            return {};
        }
    }
    if (c.names.size() > 3) fail("too many name parts", e.pos);
    if (c.outerMark && !marksAllowed_) fail("outer join operator (+) outside the WHERE clause", e.pos);
    if (!s) return {};
    if (const ResultColumn* column = columnOf(*s, c.names.back())) return {column->type, column->decimal};
    if (s->known) fail("ORA-00904: \"" + c.names.back() + "\": invalid identifier", e.pos);
    return {};
}

ValueType Binder::numberLiteral(const NumberLiteral& n, const Expr& e) const {
    if (!needsExactDecimal(n.text) && !hasNegativeExponent(n.text)) return {ColumnType::Number};
    std::optional<OracleDecimal> exact;
    try {
        exact = OracleDecimal::fromText(n.text);
    } catch (const rtl::Exception& error) {
        fail(error.what(), e.pos);
    }
    if (exact && exact->sign() == 0 && hasNonZeroDigit(n.text)) out_[e].underflow = true;
    return {ColumnType::Number, exact && !exact->fitsDouble()};
}

// A chain without dates is worked out in Oracle's decimal arithmetic; one
// that moves a date a step at a time, see dateStepType.
ValueType Binder::arith(const Arith& a, const Scope& scope) {
    std::vector<ColumnType> types;
    bool dates = false;
    for (const auto& operand : a.operands) {
        ValueType t = expr(*operand, scope);
        if (t.type == ColumnType::Text) t.type = ColumnType::Number;
        types.push_back(t.type);
        dates = dates || t.type == ColumnType::Date;
    }
    if (!dates) return {ColumnType::Number, true};
    ColumnType acc = types[0];
    for (size_t i = 1; i < types.size(); ++i) acc = dateStepType(a.ops[i - 1], acc, types[i]);
    return {acc};
}

// CAST between numbers and dates is refused (ORA-00932); a NUMBER without
// a size keeps the exact value.
ValueType Binder::cast(const Cast& c, SourcePos pos, const Scope& scope) {
    const ValueType v = expr(*c.value, scope);
    const DeclaredType target = declaredType(c.type);
    const ColumnType type = columnTypeFromDeclared(target.base);
    if ((type == ColumnType::Number && v.type == ColumnType::Date) ||
        (type == ColumnType::Date && v.type == ColumnType::Number))
        fail("ORA-00932: inconsistent datatypes", pos);
    if (c.value->is<NullLiteral>()) return {type};
    if (type == ColumnType::Date) return v.type == ColumnType::Date ? v : ValueType{ColumnType::Date};
    if (type != ColumnType::Number) return {ColumnType::Text};
    if (target.base != "INTEGER" && target.size.empty()) return asNumber(v);
    return {ColumnType::Number};
}

// The type of the first result that has one; any result may be decimal.
ValueType Binder::caseExpr(const CaseExpr& c, const Scope& scope) {
    if (c.operand) expr(*c.operand, scope);
    ValueType out;
    auto result = [&](const Expr& value) {
        const ValueType v = expr(value, scope);
        if (out.type == ColumnType::Unknown) out.type = v.type;
        out.decimal = out.decimal || v.decimal;
    };
    for (const CaseWhen& w : c.whens) {
        expr(*w.when, scope);
        result(*w.then);
    }
    if (c.otherwise) result(*c.otherwise);
    return out;
}

ValueType Binder::subquery(const ScalarSubquery& s, SourcePos pos, const Scope& scope) {
    const QueryBinding& q = query(*s.query, &scope);
    if (q.columns.size() != 1) fail("scalar subquery must return one column", pos);
    return {q.columns[0].type, q.columns[0].decimal};
}

void Binder::orderBy(const std::vector<OrderItem>& items, const Scope& scope) {
    for (const OrderItem& o : items) expr(*o.expr, scope);
}

void Binder::window(const Window& w, const Scope& scope) {
    exprs(w.partition, scope);
    orderBy(w.order, scope);
}

}  // namespace sql::detail
