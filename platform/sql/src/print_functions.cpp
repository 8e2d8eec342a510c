// Function calls: the built-ins, aggregates with their windows, LISTAGG,
// ranking functions and the routines of the catalog's packages.
#include "builtin_functions.h"
#include "function_names.h"
#include "printer.h"
#include "runtime_functions.h"
#include "rtl/text.h"

namespace sql::detail {

std::vector<Printed> Printer::args(const std::vector<ExprPtr>& list) {
    std::vector<Printed> out;
    for (const auto& a : list) out.push_back(expr(*a));
    return out;
}

std::string Printer::window(const Window& w) {
    std::string out = " OVER (";
    for (size_t i = 0; i < w.partition.size(); ++i)
        out += (i ? ", " : "PARTITION BY ") + engineValue(expr(*w.partition[i])).sql;
    if (!w.order.empty()) out += (w.partition.empty() ? "" : " ") + orderBy(w.order);
    return out + ")";
}

std::string Printer::orderBy(const std::vector<OrderItem>& items) {
    std::string out = "ORDER BY ";
    for (size_t i = 0; i < items.size(); ++i) {
        const OrderItem& o = items[i];
        if (i) out += ", ";
        out += engineValue(expr(*o.expr)).sql;
        out += o.descending ? " DESC" : " ASC";
        bool nullsFirst = o.nulls == NullsOrder::First || (o.nulls == NullsOrder::Default && o.descending);
        out += nullsFirst ? " NULLS FIRST" : " NULLS LAST";
    }
    return out;
}

std::string Printer::function(const FunctionCall& f) {
    if (f.names.size() > 1) return mangledRoutineName(dottedName(f.names)) + "(" + joinArgs(args(f.args)) + ")";
    const std::string& name = f.name();
    if (isAggregateName(name)) return aggregate(f);
    if (isRankingName(name)) return name + "()" + window(*f.over);
    return printBuiltin(name, args(f.args));
}

std::string Printer::aggregate(const FunctionCall& f) {
    const std::string& name = f.name();
    if (f.star) return "count(*)" + (f.over ? window(*f.over) : std::string());
    if (name == "LISTAGG") return listagg(f);
    Printed a = expr(*f.args[0]);
    // SUM, AVG and MEDIAN take the exact decimal; the engine's own aggregates
    // and DISTINCT compare values.
    const bool exact = (name == "SUM" || name == "AVG" || name == "MEDIAN") && !f.distinct;
    if (!exact) a = engineValue(a);
    if (f.distinct && f.over) return std::string(runtime::kCountDistinct) + "(" + a.sql + ")" + window(*f.over);
    // SUM and AVG add as Oracle's decimal NUMBER does (see oracle_sum); MEDIAN is the runtime's.
    std::string function = name == "SUM"      ? runtime::kSum
                           : name == "AVG"    ? runtime::kAvg
                           : name == "MEDIAN" ? runtime::kMedian
                                              : rtl::lowerCase(name);
    std::string out = function + "(" + (f.distinct ? "DISTINCT " : "") + a.sql + ")";
    if (f.over) out += window(*f.over);
    return out;
}

// LISTAGG([DISTINCT] value [, delimiter]) WITHIN GROUP (ORDER BY ...)
// [OVER (PARTITION BY ...)]: the runtime's aggregate gets the sort keys after
// the value, with their directions spelled as a literal: "A" or "D", then "F"
// or "L" for the NULLs.
std::string Printer::listagg(const FunctionCall& f) {
    std::string directions, keys;
    for (const OrderItem& o : *f.withinGroup) {
        const bool nullsFirst = o.nulls == NullsOrder::First || (o.nulls == NullsOrder::Default && o.descending);
        directions += o.descending ? 'D' : 'A';
        directions += nullsFirst ? 'F' : 'L';
        keys += ", " + engineValue(expr(*o.expr)).sql;
    }
    const std::string delimiter = f.args.size() > 1 ? asText(expr(*f.args[1])).sql : "NULL";
    const std::string value = asText(expr(*f.args[0])).sql;
    return std::string(f.distinct ? runtime::kListaggDistinct : runtime::kListagg) + "(" + value + ", " + delimiter +
           ", '" + directions + "'" + keys + ")" + (f.over ? window(*f.over) : "");
}

}  // namespace sql::detail
