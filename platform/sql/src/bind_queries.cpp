// Binding of queries: the sources each block sees, its "(+)" joins, the
// names and types of its output columns, compound queries and ORDER BY.
#include "binder.h"

namespace sql::detail {

namespace {

// Oracle's heading for an unaliased expression: its text without blanks
// outside quotes, upper-cased.
std::string expressionHeading(const std::string& source, size_t begin, size_t end) {
    std::string out;
    char quote = 0;
    for (size_t i = begin; i < end && i < source.size(); ++i) {
        char c = source[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return out;
}

}  // namespace

const QueryBinding& Binder::query(const Query& q, const Scope* parent, bool engineResults) {
    const bool outerMarks = marksAllowed_;
    marksAllowed_ = false;
    QueryBinding& out = out_[q];
    out.engineResults = engineResults;
    if (const CompoundQuery* c = q.compound()) compound(q, *c, parent, out);
    else block(q, *q.block(), parent, out);
    out.scope.parent = nullptr;  // the enclosing scope may be a temporary one of the binder
    marksAllowed_ = outerMarks;
    return out;
}

// The columns are the first part's names, with the first known type and the
// decimal form of any part.
void Binder::compound(const Query& q, const CompoundQuery& c, const Scope* parent, QueryBinding& out) {
    if (!c.regroupable() && c.parts.size() > kMaxMixedCompoundTerms)
        fail("compound query too long: more than " + std::to_string(kMaxMixedCompoundTerms) +
                 " queries joined by different set operators or MINUS",
             q.pos);
    for (size_t i = 0; i < c.parts.size(); ++i) {
        const QueryBinding& part = query(*c.parts[i], parent, out.engineResults);
        if (i == 0) {
            out.columns = part.columns;
            out.known = part.known;
            continue;
        }
        if (part.known && out.known && part.columns.size() != out.columns.size())
            fail("query blocks have different numbers of columns", c.parts[i]->pos);
        for (size_t k = 0; k < out.columns.size() && k < part.columns.size(); ++k) {
            if (out.columns[k].type == ColumnType::Unknown) out.columns[k].type = part.columns[k].type;
            out.columns[k].decimal = out.columns[k].decimal || part.columns[k].decimal;
        }
    }
    if (!q.orderBy.empty()) {
        Scope names;
        names.parent = parent;
        names.sources.push_back({"", out.columns, false});
        orderBy(q.orderBy, names);
    }
}

void Binder::block(const Query& q, const SelectBlock& b, const Scope* parent, QueryBinding& out) {
    Scope& scope = out.scope;
    scope.parent = parent;
    for (const FromItem& f : b.from) {
        if (f.sub) {
            const QueryBinding& sub = query(*f.sub, parent);
            scope.sources.push_back({f.alias, sub.columns, sub.known});
        } else {
            scope.sources.push_back(tableSource(f));
        }
    }
    auto resolve = [&scope](const std::string& column) -> std::string {
        for (const auto& s : scope.sources)
            if (findColumn(s, column)) return s.alias;
        return std::string();
    };
    out.plan = planOuterJoins(b, resolve);
    for (const SelectItem& item : b.items) {
        if (const Star* star = item.expr->as<Star>()) starItem(*star, item.expr->pos, scope, out);
        else out.columns.push_back(selectItem(item, scope, out.engineResults));
    }
    for (const JoinStep& step : out.plan.steps)
        if (step.optional) conditions(step.onConditions, scope);
    conditions(out.plan.whereConditions, scope);
    for (const ExprPtr& g : b.groupBy) expr(*g, scope);
    if (b.having) expr(*b.having, scope);
    if (!q.orderBy.empty()) {
        // ORDER BY may name the select list's aliases as well as the sources.
        Scope withAliases = scope;
        withAliases.sources.insert(withAliases.sources.begin(), Source{"", out.columns, false});
        orderBy(q.orderBy, withAliases);
    }
}

// Conditions of ON or WHERE, where "(+)" may stand: marks left in WHERE are
// correlations to an outer query, plain predicates.
void Binder::conditions(const std::vector<const Expr*>& list, const Scope& scope) {
    marksAllowed_ = true;
    for (const Expr* c : list) expr(*c, scope);
    marksAllowed_ = false;
}

ResultColumn Binder::selectItem(const SelectItem& item, const Scope& scope, bool engineResults) {
    const ValueType v = expr(*item.expr, scope);
    const ColumnRef* column = item.expr->as<ColumnRef>();
    ResultColumn col;
    if (item.aliasGiven) col.name = item.alias;
    else if (column) col.name = column->names.back();
    else col.name = expressionHeading(src_, item.expr->begin, item.expr->end);
    col.type = v.type;
    col.decimal = v.decimal && !engineResults;
    if (const BindRef* b = item.expr->as<BindRef>()) col.bindName = b->name;
    if (column) {
        // A column of an inline view that passes a bind on keeps its name.
        if (const Source* src = sourceOf(scope, *column))
            if (const ResultColumn* rc = columnOf(*src, column->names.back())) col.bindName = rc->bindName;
    }
    return col;
}

// "*" or "alias.*": the columns of every source or of one.
void Binder::starItem(const Star& star, SourcePos pos, const Scope& scope, QueryBinding& out) {
    auto columnsOf = [&out](const Source& s) {
        if (!s.known) out.known = false;
        for (ResultColumn c : s.columns) {
            c.decimal = c.decimal && !out.engineResults;
            out.columns.push_back(std::move(c));
        }
    };
    if (star.qualifier.empty()) {
        for (const auto& s : scope.sources) columnsOf(s);
        return;
    }
    for (const auto& s : scope.sources)
        if (s.alias == star.qualifier) return columnsOf(s);
    fail("unknown table alias " + star.qualifier, pos);
}

}  // namespace sql::detail
