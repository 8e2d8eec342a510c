// Queries: compound queries, query blocks, their select lists, sources and
// ORDER BY.
#include "parser.h"

namespace sql::detail {

QueryPtr Parser::query() {
    QueryPtr first = queryTerm();
    if (!isSetOp()) {
        if (cur().isWord("ORDER")) first->orderBy = orderBy();
        return measured(std::move(first));
    }
    auto q = std::make_unique<Query>();
    q->pos = first->pos;
    CompoundQuery compound;
    compound.parts.push_back(std::move(first));
    while (isSetOp()) {
        SetOp op = cur().isWord("MINUS")       ? SetOp::Minus
                   : cur().isWord("INTERSECT") ? SetOp::Intersect
                                               : SetOp::Union;
        next();
        if (op == SetOp::Union && acceptWord("ALL")) op = SetOp::UnionAll;
        compound.ops.push_back(op);
        compound.parts.push_back(queryTerm());
    }
    q->body = std::move(compound);
    if (cur().isWord("ORDER")) q->orderBy = orderBy();
    return measured(std::move(q));
}

bool Parser::isSetOp() const {
    return cur().isWord("UNION") || cur().isWord("MINUS") || cur().isWord("INTERSECT");
}

// A subquery after "(": SELECT or a parenthesized SELECT.
bool Parser::startsSubquery() const {
    return cur().isWord("SELECT") || (cur().isOp("(") && ahead().isWord("SELECT"));
}

QueryPtr Parser::queryTerm() {
    enter();
    QueryPtr q;
    if (acceptOp("(")) {
        q = query();
        expectOp(")");
    } else {
        q = selectCore();
    }
    leave();
    return q;
}

QueryPtr Parser::selectCore() {
    auto q = std::make_unique<Query>();
    q->pos = cur().pos;
    SelectBlock& b = q->body.emplace<SelectBlock>();
    expectWord("SELECT");
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) b.distinct = true;
    else acceptWord("ALL");
    do b.items.push_back(selectItem()); while (acceptOp(","));
    if (!acceptWord("FROM")) fail("ORA-00923: FROM keyword not found where expected");
    do b.from.push_back(fromItem()); while (acceptOp(","));
    if (cur().isWord("JOIN") || cur().isWord("LEFT") || cur().isWord("INNER") || cur().isWord("RIGHT") ||
        cur().isWord("FULL") || cur().isWord("CROSS") || cur().isWord("NATURAL"))
        unsupported("ANSI join syntax");
    if (acceptWord("WHERE")) b.where = expr();
    if (cur().isWord("CONNECT") || cur().isWord("START")) unsupported("hierarchical query");
    if (acceptWord("GROUP")) {
        expectWord("BY");
        do b.groupBy.push_back(expr()); while (acceptOp(","));
    }
    if (acceptWord("HAVING")) b.having = expr();
    return measured(std::move(q));
}

SelectItem Parser::selectItem() {
    SelectItem item;
    if (cur().isOp("*")) {
        item.expr = make(cur(), Star{});
        next();
        item.expr = finish(std::move(item.expr));
        return item;
    }
    item.expr = expr();
    if (acceptWord("AS")) {
        if (!isName(cur())) fail("column alias expected");
        item.alias = next().text;
        item.aliasGiven = true;
    } else if (isName(cur())) {
        item.alias = next().text;
        item.aliasGiven = true;
    }
    return item;
}

FromItem Parser::fromItem() {
    FromItem f;
    f.pos = cur().pos;
    if (acceptOp("(")) {
        f.sub = query();
        expectOp(")");
    } else {
        f.table = objectName("table name");
        if (cur().isOp("@")) unsupported("database link");
        size_t dot = f.table.rfind('.');
        f.alias = dot == std::string::npos ? f.table : f.table.substr(dot + 1);
    }
    if (isName(cur())) f.alias = next().text;
    else if (cur().isWord("AS")) unsupported("AS before a table alias");
    return f;
}

std::vector<OrderItem> Parser::orderBy() {
    expectWord("ORDER");
    expectWord("BY");
    std::vector<OrderItem> items;
    do {
        OrderItem o;
        o.expr = expr();
        if (acceptWord("DESC")) o.descending = true;
        else acceptWord("ASC");
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST")) o.nulls = NullsOrder::First;
            else if (acceptWord("LAST")) o.nulls = NullsOrder::Last;
            else fail("FIRST or LAST expected");
        }
        items.push_back(std::move(o));
    } while (acceptOp(","));
    return items;
}

}  // namespace sql::detail
