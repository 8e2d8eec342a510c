// Function calls: the built-ins, aggregates with their windows, LISTAGG,
// and the routines of the catalog's packages.
#include <set>

#include "builtin_functions.h"
#include "emitter_class.h"
#include "function_names.h"
#include "runtime_functions.h"
#include "rtl/text.h"

namespace sql::detail {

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

std::vector<Emitted> Emitter::args(const std::vector<ExprPtr>& list, const Scope& scope) {
    std::vector<Emitted> out;
    for (const auto& a : list) out.push_back(expr(*a, scope));
    return out;
}

void Emitter::arity(const FunctionCall& e, SourcePos pos, size_t lo, size_t hi) const {
    if (e.args.size() < lo || e.args.size() > hi || e.star)
        fail("ORA-00909: invalid number of arguments for " + e.name(), pos);
}

Emitted Emitter::function(const FunctionCall& e, SourcePos pos, const Scope& scope) {
    if (e.names.size() > 1) {
        std::string dotted = dottedName(e.names);
        auto kind = catalog_.routine(dotted);
        if (!kind) fail("unknown function " + dotted, pos);
        if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", pos);
        if (e.over || e.distinct || e.star) fail("unsupported call of " + dotted, pos);
        return {mangledRoutineName(dotted) + "(" + joinArgs(args(e.args, scope)) + ")", ColumnType::Unknown};
    }
    const std::string& name = e.name();
    if (e.withinGroup && name != "LISTAGG") fail("WITHIN GROUP not allowed with " + name, pos);
    static const std::set<std::string> ranking = {"ROW_NUMBER", "RANK", "DENSE_RANK"};
    if (isAggregateName(name)) return aggregate(e, pos, scope);
    if (ranking.count(name)) {
        if (!e.over) fail(name + " needs an OVER clause", pos);
        arity(e, pos, 0, 0);
        return {name + "()" + window(*e.over, scope), ColumnType::Number};
    }
    if (e.over) fail("OVER not allowed with " + name, pos);
    if (e.distinct) fail("DISTINCT not allowed with " + name, pos);
    if (e.star) fail("'*' only in COUNT(*)", pos);
    return emitBuiltin(name, args(e.args, scope), pos);
}

Emitted Emitter::aggregate(const FunctionCall& e, SourcePos pos, const Scope& scope) {
    const std::string& name = e.name();
    if (e.star) {
        if (name != "COUNT" || e.distinct) fail("'*' only in COUNT(*)", pos);
        return {"count(*)" + (e.over ? window(*e.over, scope) : std::string()), ColumnType::Number};
    }
    if (name == "LISTAGG") return listagg(e, pos, scope);
    arity(e, pos, 1, 1);
    Emitted a = expr(*e.args[0], scope);
    // SUM, AVG and MEDIAN take the exact decimal; the engine's own aggregates
    // and DISTINCT compare values.
    const bool exact = (name == "SUM" || name == "AVG" || name == "MEDIAN") && !e.distinct;
    if (!exact) a = engineValue(a);
    ColumnType type = (name == "MIN" || name == "MAX") ? a.type : ColumnType::Number;
    if (e.distinct && e.over) {
        if (name != "COUNT") fail(name + "(DISTINCT ...) OVER is not supported", pos);
        return {std::string(runtime::kCountDistinct) + "(" + a.sql + ")" + window(*e.over, scope), type};
    }
    if (name == "MEDIAN" && e.distinct) fail("ORA-30482: DISTINCT option not allowed for this function", pos);
    if (name == "MEDIAN" && e.over && !e.over->order.empty()) fail("ORA-30487: ORDER BY not allowed here", pos);
    // SUM and AVG add as Oracle's decimal NUMBER does (see oracle_sum); MEDIAN is the runtime's.
    std::string function = name == "SUM"      ? runtime::kSum
                           : name == "AVG"    ? runtime::kAvg
                           : name == "MEDIAN" ? runtime::kMedian
                                              : rtl::lowerCase(name);
    std::string out = function + "(" + (e.distinct ? "DISTINCT " : "") + a.sql + ")";
    if (e.over) out += window(*e.over, scope);
    return {out, type, name == "SUM" || name == "AVG"};
}

// LISTAGG(value [, delimiter]) WITHIN GROUP (ORDER BY ...): the runtime's
// aggregate gets the sort keys after the value, with their directions
// spelled as a literal: "A" or "D", then "F" or "L" for the NULLs.
Emitted Emitter::listagg(const FunctionCall& e, SourcePos pos, const Scope& scope) {
    arity(e, pos, 1, 2);
    if (!e.withinGroup) fail("ORA-02000: missing WITHIN keyword", pos);
    if (e.over || e.distinct) fail("LISTAGG with " + std::string(e.over ? "OVER" : "DISTINCT") + " is not supported",
                                   pos);
    std::string directions, keys;
    for (const OrderItem& o : *e.withinGroup) {
        const bool nullsFirst = o.nulls == NullsOrder::First || (o.nulls == NullsOrder::Default && o.descending);
        directions += o.descending ? 'D' : 'A';
        directions += nullsFirst ? 'F' : 'L';
        keys += ", " + engineValue(expr(*o.expr, scope)).sql;
    }
    const std::string delimiter = e.args.size() > 1 ? asText(expr(*e.args[1], scope)).sql : "NULL";
    return {std::string(runtime::kListagg) + "(" + asText(expr(*e.args[0], scope)).sql + ", " + delimiter + ", '" + directions + "'" +
                keys + ")",
            ColumnType::Text};
}

}  // namespace sql::detail
