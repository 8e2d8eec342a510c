// Conditions: OR, AND, NOT and the predicates (comparisons, IS NULL, LIKE,
// BETWEEN, IN, EXISTS).
#include "parser.h"
#include "sql/translator.h"

namespace sql::detail {

namespace {

bool compareOp(const Token& t, CompareOp& op) {
    if (t.kind != Tok::Op) return false;
    if (t.text == "=") op = CompareOp::Equal;
    else if (t.text == "<>" || t.text == "!=" || t.text == "^=") op = CompareOp::NotEqual;
    else if (t.text == "<") op = CompareOp::Less;
    else if (t.text == ">") op = CompareOp::Greater;
    else if (t.text == "<=") op = CompareOp::LessOrEqual;
    else if (t.text == ">=") op = CompareOp::GreaterOrEqual;
    else return false;
    return true;
}

}  // namespace

ExprPtr Parser::expr() {
    enter();
    ExprPtr e = logical(LogicalOp::Or);
    leave();
    return e;
}

// A chain of OR (of AND) as one node with every condition as a term.
ExprPtr Parser::logical(LogicalOp op) {
    const char* word = op == LogicalOp::Or ? "OR" : "AND";
    auto operand = [this, op] { return op == LogicalOp::Or ? logical(LogicalOp::And) : notExpr(); };
    ExprPtr first = operand();
    if (!cur().isWord(word)) return first;
    const Expr& start = *first;
    Logical chain{op, {}};
    chain.terms.push_back(std::move(first));
    while (acceptWord(word)) chain.terms.push_back(operand());
    const size_t end = chain.terms.back()->end;
    ExprPtr e = makeAfter(start, std::move(chain));
    e->end = end;
    return measured(std::move(e));
}

ExprPtr Parser::notExpr() {
    std::vector<const Token*> nots;
    while (cur().isWord("NOT") && !ahead().isWord("EXISTS")) {
        nots.push_back(&next());
        if (nots.size() > static_cast<size_t>(kMaxNestingDepth)) fail(tooDeep());
    }
    ExprPtr e = predicate();
    for (auto t = nots.rbegin(); t != nots.rend(); ++t) {
        const size_t end = e->end;
        ExprPtr n = make(**t, Not{std::move(e)});
        n->end = end;
        e = measured(std::move(n));
    }
    return e;
}

ExprPtr Parser::exists() {
    const Token& t = cur();
    Exists node;
    if (acceptWord("NOT")) node.negated = true;
    next();
    expectOp("(");
    node.query = query();
    expectOp(")");
    return finish(make(t, std::move(node)));
}

ExprPtr Parser::predicate() {
    if (cur().isWord("EXISTS") || (cur().isWord("NOT") && ahead().isWord("EXISTS"))) return exists();
    ExprPtr l = concatExpr();
    for (;;) {
        const Token& t = cur();
        CompareOp op;
        if (compareOp(t, op)) {
            next();
            if (cur().isWord("ANY") || cur().isWord("SOME") || cur().isWord("ALL"))
                unsupported("comparison with " + cur().text);
            const Expr& first = *l;
            ExprPtr r = concatExpr();
            const size_t end = r->end;
            ExprPtr e = makeAfter(first, Compare{op, std::move(l), std::move(r)});
            e->end = end;
            l = measured(std::move(e));
            continue;
        }
        bool negated = false;
        if (t.isWord("NOT") && (ahead().isWord("IN") || ahead().isWord("LIKE") || ahead().isWord("BETWEEN"))) {
            next();
            negated = true;
        }
        const Expr& first = *l;
        if (acceptWord("IS")) {
            IsNull node{std::move(l), acceptWord("NOT")};
            expectWord("NULL");
            l = finish(makeAfter(first, std::move(node)));
            continue;
        }
        if (acceptWord("LIKE")) {
            Like node{std::move(l), concatExpr(), nullptr, negated};
            if (acceptWord("ESCAPE")) node.escape = concatExpr();
            l = finish(makeAfter(first, std::move(node)));
            continue;
        }
        if (acceptWord("BETWEEN")) {
            Between node{std::move(l), concatExpr(), nullptr, negated};
            expectWord("AND");
            node.high = concatExpr();
            l = finish(makeAfter(first, std::move(node)));
            continue;
        }
        if (acceptWord("IN")) {
            l = inPredicate(std::move(l), negated);
            continue;
        }
        if (negated) fail("IN, LIKE or BETWEEN expected");
        return l;
    }
}

// value [NOT] IN (subquery) or value [NOT] IN (list), after "IN".
ExprPtr Parser::inPredicate(ExprPtr value, bool negated) {
    const Expr& first = *value;
    expectOp("(");
    ExprPtr e;
    if (startsSubquery()) {
        InQuery node{std::move(value), query(), negated};
        e = makeAfter(first, std::move(node));
    } else {
        InList node{std::move(value), {}, negated};
        do node.items.push_back(expr()); while (acceptOp(","));
        e = makeAfter(first, std::move(node));
    }
    expectOp(")");
    return finish(std::move(e));
}

}  // namespace sql::detail
