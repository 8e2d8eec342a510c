// Query blocks: sources, select items under Oracle's headings, "(+)" joins
// as LEFT JOIN, compound queries and ORDER BY.
#include <algorithm>
#include <utility>

#include "printer.h"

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

std::string tableSql(const FromItem& f) {
    if (f.table == "DUAL") return "(SELECT 'X' AS \"DUMMY\") AS " + quoteIdent(f.alias);
    return quoteIdent(sqliteObjectName(f.table)) + " AS " + quoteIdent(f.alias);
}

std::string inlineViewSql(const FromItem& f, const std::string& sub) {
    return "(" + sub + ")" + (f.alias.empty() ? "" : " AS " + quoteIdent(f.alias));
}

std::string viewTableSql(const FromItem& f) {
    return std::string("temp.") + quoteIdent(kViewRowsTable) + " AS " + quoteIdent(f.alias);
}

}  // namespace

std::string Printer::query(const Query& q) {
    if (const CompoundQuery* c = q.compound()) return compound(q, *c);
    return block(q, *q.block(), bound_[q]);
}

std::string Printer::compound(const Query& q, const CompoundQuery& c) {
    std::vector<std::string> terms;  // printed in the text's order: so are their binds
    for (const QueryPtr& part : c.parts) {
        const std::string sql = query(*part);
        const bool wrap = part->compound() || !part->orderBy.empty();
        terms.push_back(wrap ? "SELECT * FROM (" + sql + ")" : sql);
    }
    std::string out = c.regroupable() ? groupedTerms(terms, setOpSql(c.ops.front()), 0, terms.size())
                                      : leftToRight(terms, c.ops);
    if (!q.orderBy.empty()) out += " " + orderBy(q.orderBy);
    return out;
}

std::string Printer::groupedTerms(const std::vector<std::string>& terms, const char* op, size_t from, size_t to) {
    std::string out;
    if (to - from <= kTermsPerSelect) {
        for (size_t i = from; i < to; ++i) out += (i > from ? op : "") + terms[i];
        return out;
    }
    // As few groups as will do, each within the limit where it can be.
    const size_t groups = std::min(kTermsPerSelect, (to - from + kTermsPerSelect - 1) / kTermsPerSelect);
    const size_t group = (to - from + groups - 1) / groups;
    for (size_t at = from; at < to; at += group)
        out += (at > from ? op : "") + ("SELECT * FROM (" + groupedTerms(terms, op, at, std::min(to, at + group)) + ")");
    return out;
}

std::string Printer::leftToRight(const std::vector<std::string>& terms, const std::vector<SetOp>& ops) {
    std::string out;
    size_t inSelect = 0;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (inSelect == kTermsPerSelect) {
            out = "SELECT * FROM (" + out + ")";
            inSelect = 1;
        }
        out += (i > 0 ? setOpSql(ops[i - 1]) : "") + terms[i];
        ++inSelect;
    }
    return out;
}

std::string Printer::block(const Query& q, const SelectBlock& b, const QueryBinding& bound) {
    // Inline views first: their binds come first, as in the text.
    std::vector<std::string> subs(b.from.size());
    for (size_t i = 0; i < b.from.size(); ++i) {
        if (!b.from[i].sub) continue;
        subs[i] = query(*b.from[i].sub);
        if (&b.from[i] != viewAsTable_) continue;
        viewSql_ = std::exchange(subs[i], {});
        viewParams_ = params_.size();
    }

    std::string items;
    size_t column = 0;
    for (const auto& item : b.items) {
        if (!items.empty()) items += ", ";
        if (const Star* star = item.expr->as<Star>()) {
            items += starItem(*star, bound, column);
            continue;
        }
        Printed v = expr(*item.expr);
        if (bound.engineResults) v = engineValue(v);
        items += v.sql + " AS " + quoteIdent(bound.columns[column++].name);
    }
    std::string out = std::string("SELECT ") + (b.distinct ? "DISTINCT " : "") + items;
    std::string from;
    for (const JoinStep& step : bound.plan.steps) {
        const FromItem& f = b.from[step.fromIndex];
        const std::string source = &f == viewAsTable_ ? viewTableSql(f)
                                   : f.sub            ? inlineViewSql(f, subs[step.fromIndex])
                                                      : tableSql(f);
        if (!step.optional) {
            from += (from.empty() ? "" : ", ") + source;
            continue;
        }
        std::vector<std::string> conditions;
        for (const Expr* c : step.onConditions) conditions.push_back(expr(*c).sql);
        from += " LEFT JOIN " + source + " ON " + conjunction(conditions);
    }
    out += " FROM " + from;
    if (!bound.plan.whereConditions.empty()) {
        std::vector<std::string> conditions;
        for (const Expr* c : bound.plan.whereConditions) conditions.push_back(expr(*c).sql);
        out += " WHERE " + conjunction(conditions);
    }
    if (!b.groupBy.empty()) {
        out += " GROUP BY ";
        for (size_t i = 0; i < b.groupBy.size(); ++i) out += (i ? ", " : "") + engineValue(expr(*b.groupBy[i])).sql;
    }
    if (b.having) out += " HAVING " + expr(*b.having).sql;
    if (!q.orderBy.empty()) out += " " + orderBy(q.orderBy);
    return out;
}

// A source's columns as "alias".*, or one by one when some of them must
// leave the runtime's decimal form.
std::string Printer::starItem(const Star& star, const QueryBinding& bound, size_t& column) {
    auto mustSpell = [&bound](const Source& s) {
        for (const ResultColumn& c : s.columns)
            if (bound.engineResults && c.decimal) return true;
        return false;
    };
    auto columnsOf = [&](const Source& s) {
        column += s.columns.size();
        const std::string prefix = s.alias.empty() ? "" : quoteIdent(s.alias) + ".";
        if (!mustSpell(s)) return prefix + "*";
        std::string sql;
        for (const ResultColumn& c : s.columns)
            sql += (sql.empty() ? "" : ", ") + engineValue({prefix + quoteIdent(c.name), c.type, c.decimal}).sql +
                   " AS " + quoteIdent(c.name);
        return sql;
    };
    const std::vector<Source>& sources = bound.scope.sources;
    if (!star.qualifier.empty()) {
        for (const auto& s : sources)
            if (s.alias == star.qualifier) return columnsOf(s);
    }
    std::string sql;
    bool spelled = false;
    for (const auto& s : sources) {
        spelled = spelled || mustSpell(s);
        sql += (sql.empty() ? "" : ", ") + columnsOf(s);
    }
    return spelled ? sql : "*";
}

}  // namespace sql::detail
