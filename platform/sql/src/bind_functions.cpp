// Binding of function calls: the catalog's package routines, aggregates and
// their windows, LISTAGG, ranking functions and the built-ins, with the
// checks Oracle makes on each call.
#include "binder.h"
#include "builtin_types.h"
#include "function_names.h"

namespace sql::detail {

void Binder::arity(const FunctionCall& f, SourcePos pos, size_t lo, size_t hi) const {
    if (f.args.size() < lo || f.args.size() > hi || f.star)
        fail("ORA-00909: invalid number of arguments for " + f.name(), pos);
}

ValueType Binder::function(const FunctionCall& f, SourcePos pos, const Scope& scope) {
    if (f.names.size() > 1) {
        std::string dotted = dottedName(f.names);
        auto kind = catalog_.routine(dotted);
        if (!kind) fail("unknown function " + dotted, pos);
        if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", pos);
        if (f.over || f.distinct || f.star) fail("unsupported call of " + dotted, pos);
        exprs(f.args, scope);
        return {};
    }
    const std::string& name = f.name();
    if (f.withinGroup && name != "LISTAGG") fail("WITHIN GROUP not allowed with " + name, pos);
    if (isAggregateName(name)) return aggregate(f, pos, scope);
    if (isRankingName(name)) {
        if (!f.over) fail(name + " needs an OVER clause", pos);
        arity(f, pos, 0, 0);
        window(*f.over, scope);
        return {ColumnType::Number};
    }
    if (f.over) fail("OVER not allowed with " + name, pos);
    if (f.distinct) fail("DISTINCT not allowed with " + name, pos);
    if (f.star) fail("'*' only in COUNT(*)", pos);
    std::vector<ValueType> args;
    for (const auto& a : f.args) args.push_back(expr(*a, scope));
    return builtinType(name, args, pos);
}

// SUM and AVG add as Oracle's decimal NUMBER does and may give the decimal
// form; MIN and MAX give their argument's type.
ValueType Binder::aggregate(const FunctionCall& f, SourcePos pos, const Scope& scope) {
    const std::string& name = f.name();
    if (f.star) {
        if (name != "COUNT" || f.distinct) fail("'*' only in COUNT(*)", pos);
        if (f.over) window(*f.over, scope);
        return {ColumnType::Number};
    }
    if (name == "LISTAGG") return listagg(f, pos, scope);
    arity(f, pos, 1, 1);
    const ValueType a = expr(*f.args[0], scope);
    const ColumnType type = (name == "MIN" || name == "MAX") ? a.type : ColumnType::Number;
    if (f.distinct && f.over) {
        if (name != "COUNT") fail(name + "(DISTINCT ...) OVER is not supported", pos);
        window(*f.over, scope);
        return {type};
    }
    if (name == "MEDIAN" && f.distinct) fail("ORA-30482: DISTINCT option not allowed for this function", pos);
    if (name == "MEDIAN" && f.over && !f.over->order.empty()) fail("ORA-30487: ORDER BY not allowed here", pos);
    if (f.over) window(*f.over, scope);
    return {type, name == "SUM" || name == "AVG"};
}

// LISTAGG([DISTINCT] value [, delimiter]) WITHIN GROUP (ORDER BY ...)
// [OVER (PARTITION BY ...)]
ValueType Binder::listagg(const FunctionCall& f, SourcePos pos, const Scope& scope) {
    arity(f, pos, 1, 2);
    if (!f.withinGroup) fail("ORA-02000: missing WITHIN keyword", pos);
    // Analytic LISTAGG takes a partition clause only.
    if (f.over && !f.over->order.empty()) fail("ORA-30487: ORDER BY not allowed here", pos);
    orderBy(*f.withinGroup, scope);
    if (f.args.size() > 1) expr(*f.args[1], scope);
    expr(*f.args[0], scope);
    if (f.over) window(*f.over, scope);
    return {ColumnType::Text};
}

}  // namespace sql::detail
