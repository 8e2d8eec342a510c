// Query blocks: sources, select items with Oracle's headings, "(+)" joins,
// compound queries and ORDER BY.
#include "emitter_class.h"
#include "outer_join.h"

namespace sql::detail {

namespace {

const char* setOpSql(SetOp op) {
    switch (op) {
    case SetOp::UnionAll: return " UNION ALL ";
    case SetOp::Union: return " UNION ";
    case SetOp::Intersect: return " INTERSECT ";
    case SetOp::Minus: return " EXCEPT ";
    }
    return " UNION ALL ";
}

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

Source Emitter::tableSource(const FromItem& f) {
    Source s;
    s.alias = f.alias;
    if (f.table == "DUAL") {
        s.columns = {{"DUMMY", ColumnType::Text, {}}};
        s.known = true;
    } else if (auto cols = catalog_.table(f.table)) {
        for (const auto& c : *cols) s.columns.push_back({c.name, c.type, {}});
        s.known = true;
    }
    return s;
}

std::string Emitter::fromItemSql(const FromItem& f, const QueryOut* sub) const {
    if (sub) return "(" + sub->sql + ")" + (f.alias.empty() ? "" : " AS " + quoteIdent(f.alias));
    if (f.table == "DUAL") return "(SELECT 'X' AS \"DUMMY\") AS " + quoteIdent(f.alias);
    return quoteIdent(sqliteObjectName(f.table)) + " AS " + quoteIdent(f.alias);
}

QueryOut Emitter::query(const Query& q, const Scope* parent, bool engineResults) {
    bool outerMarks = marksAllowed_;
    marksAllowed_ = false;
    QueryOut out = compoundOrCore(q, parent, engineResults);
    marksAllowed_ = outerMarks;
    return out;
}

QueryOut Emitter::compoundOrCore(const Query& q, const Scope* parent, bool engineResults) {
    if (!q.isCompound()) return selectCore(q, parent, engineResults);
    QueryOut out;
    for (size_t i = 0; i < q.parts.size(); ++i) {
        QueryOut part = query(*q.parts[i], parent, engineResults);
        if (i == 0) {
            out.columns = part.columns;
            out.known = part.known;
        } else {
            out.sql += setOpSql(q.ops[i - 1]);
            if (part.known && out.known && part.columns.size() != out.columns.size())
                fail("query blocks have different numbers of columns", q.parts[i]->pos);
            for (size_t c = 0; c < out.columns.size() && c < part.columns.size(); ++c) {
                if (out.columns[c].type == ColumnType::Unknown) out.columns[c].type = part.columns[c].type;
                out.columns[c].decimal = out.columns[c].decimal || part.columns[c].decimal;
            }
        }
        bool wrap = q.parts[i]->isCompound() || !q.parts[i]->orderBy.empty();
        out.sql += wrap ? "SELECT * FROM (" + part.sql + ")" : part.sql;
    }
    if (!q.orderBy.empty()) {
        Scope names;
        names.parent = parent;
        names.sources.push_back({"", out.columns, false});
        out.sql += " " + orderBy(q.orderBy, names);
    }
    return out;
}

QueryOut Emitter::selectCore(const Query& q, const Scope* parent, bool engineResults) {
    Scope scope;
    scope.parent = parent;
    std::vector<QueryOut> subs(q.from.size());
    for (size_t i = 0; i < q.from.size(); ++i) {
        const FromItem& f = q.from[i];
        if (f.sub) {
            subs[i] = query(*f.sub, parent);
            scope.sources.push_back({f.alias, subs[i].columns, subs[i].known});
        } else {
            scope.sources.push_back(tableSource(f));
        }
    }
    auto resolve = [&scope](const std::string& column) -> std::string {
        for (const auto& s : scope.sources)
            if (findColumn(s, column)) return s.alias;
        return std::string();
    };
    JoinPlan plan = planOuterJoins(q, resolve);

    QueryOut out;
    std::string items;
    for (const auto& item : q.items) {
        if (!items.empty()) items += ", ";
        if (const Star* star = item.expr->as<Star>()) {
            items += starItem(*star, item.expr->pos, scope, out, engineResults);
            continue;
        }
        Emitted v = expr(*item.expr, scope);
        if (engineResults) v = engineValue(v);
        ResultColumn col;
        const ColumnRef* column = item.expr->as<ColumnRef>();
        if (item.aliasGiven) col.name = item.alias;
        else if (column) col.name = column->names.back();
        else col.name = expressionHeading(src_, item.expr->begin, item.expr->end);
        col.type = v.type;
        col.decimal = v.decimal;
        if (const BindRef* b = item.expr->as<BindRef>()) col.bindName = b->name;
        if (column) {
            // A column of an inline view that passes a bind on keeps its name.
            if (const Source* src = sourceOf(scope, *column))
                if (const ResultColumn* rc = columnOf(*src, column->names.back())) col.bindName = rc->bindName;
        }
        items += v.sql + " AS " + quoteIdent(col.name);
        out.columns.push_back(std::move(col));
    }
    out.sql = std::string("SELECT ") + (q.distinct ? "DISTINCT " : "") + items;
    std::string from;
    for (const JoinStep& step : plan.steps) {
        const FromItem& f = q.from[step.fromIndex];
        const QueryOut* sub = f.sub ? &subs[step.fromIndex] : nullptr;
        if (!step.optional) {
            from += (from.empty() ? "" : ", ") + fromItemSql(f, sub);
            continue;
        }
        from += " LEFT JOIN " + fromItemSql(f, sub) + " ON ";
        marksAllowed_ = true;
        std::vector<std::string> conditions;
        for (const Expr* c : step.onConditions) conditions.push_back(expr(*c, scope).sql);
        from += balanced(conditions, " AND ", 0, conditions.size());
        marksAllowed_ = false;
    }
    out.sql += " FROM " + from;
    if (!plan.whereConditions.empty()) {
        // Marks left here are correlations to an outer query: plain predicates.
        marksAllowed_ = true;
        std::vector<std::string> conditions;
        for (const Expr* c : plan.whereConditions) conditions.push_back(expr(*c, scope).sql);
        out.sql += " WHERE " + balanced(conditions, " AND ", 0, conditions.size());
        marksAllowed_ = false;
    }
    if (!q.groupBy.empty()) {
        out.sql += " GROUP BY ";
        for (size_t i = 0; i < q.groupBy.size(); ++i)
            out.sql += (i ? ", " : "") + engineValue(expr(*q.groupBy[i], scope)).sql;
    }
    if (q.having) out.sql += " HAVING " + expr(*q.having, scope).sql;
    if (!q.orderBy.empty()) {
        // ORDER BY may name the select list's aliases as well as the sources.
        Scope withAliases = scope;
        withAliases.sources.insert(withAliases.sources.begin(), Source{"", out.columns, false});
        out.sql += " " + orderBy(q.orderBy, withAliases);
    }
    return out;
}

std::string Emitter::starItem(const Star& star, SourcePos pos, const Scope& scope, QueryOut& out,
                              bool engineResults) {
    // A source's columns as "alias".*, or one by one when some of them must
    // leave the runtime's decimal form.
    bool spelled = false;
    auto columnsOf = [&out, &spelled, engineResults](const Source& s) {
        if (!s.known) out.known = false;
        bool spell = false;
        for (const ResultColumn& c : s.columns) spell = spell || (engineResults && c.decimal);
        std::string prefix = s.alias.empty() ? "" : quoteIdent(s.alias) + ".";
        std::string sql;
        for (ResultColumn c : s.columns) {
            if (spell) {
                sql += (sql.empty() ? "" : ", ") +
                       engineValue({prefix + quoteIdent(c.name), c.type, c.decimal}).sql + " AS " + quoteIdent(c.name);
                c.decimal = false;
            }
            out.columns.push_back(std::move(c));
        }
        spelled = spelled || spell;
        return spell ? sql : prefix + "*";
    };
    if (star.qualifier.empty()) {
        std::string sql;
        for (const auto& s : scope.sources) sql += (sql.empty() ? "" : ", ") + columnsOf(s);
        return spelled ? sql : "*";
    }
    const std::string& alias = star.qualifier;
    for (const auto& s : scope.sources)
        if (s.alias == alias) return columnsOf(s);
    fail("unknown table alias " + alias, pos);
}

}  // namespace sql::detail
