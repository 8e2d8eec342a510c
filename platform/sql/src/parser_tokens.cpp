// The parser's token helpers, its nesting bound and the height of the nodes
// it builds; the entry point for a whole text.
#include <algorithm>

#include "ast_children.h"
#include "parser.h"
#include "sql/translator.h"

namespace sql::detail {

std::vector<Stmt> Parser::parseText() {
    std::vector<Stmt> out;
    if (cur().isWord("BEGIN") || cur().isWord("DECLARE")) {
        if (cur().isWord("DECLARE")) unsupported("DECLARE section");
        next();
        while (!cur().isWord("END")) {
            if (cur().kind == Tok::End) fail("END of block expected");
            if (cur().isWord("BEGIN")) unsupported("nested block");
            Stmt s = blockStatement();
            if (!s.as<NullStmt>()) out.push_back(std::move(s));
            expectOp(";");
        }
        next();
        if (isName(cur())) next();  // END label
        expectOp(";");
    } else {
        out.push_back(statement());
        acceptOp(";");
    }
    if (cur().kind != Tok::End) fail("ORA-00933: SQL command not properly ended at '" + cur().text + "'");
    return out;
}

void Parser::fail(const std::string& what) const { throw TranslationError(what, cur().pos); }

void Parser::unsupported(const std::string& what) const {
    throw TranslationError("unsupported construct: " + what, cur().pos);
}

bool Parser::acceptWord(std::string_view w) {
    if (!cur().isWord(w)) return false;
    next();
    return true;
}

bool Parser::acceptOp(std::string_view o) {
    if (!cur().isOp(o)) return false;
    next();
    return true;
}

void Parser::expectWord(std::string_view w) {
    if (!acceptWord(w)) fail(std::string(w) + " expected");
}

void Parser::expectOp(std::string_view o) {
    if (acceptOp(o)) return;
    if (o == ")") fail("ORA-00907: missing right parenthesis");
    fail("'" + std::string(o) + "' expected");
}

bool Parser::isName(const Token& t) { return t.kind == Tok::QuotedIdent || (t.kind == Tok::Ident && !t.reserved); }

std::string Parser::expectName(const char* what) {
    if (!isName(cur())) fail(std::string(what) + " expected");
    return next().text;
}

std::string Parser::objectName(const char* what) {
    std::string name = expectName(what);
    while (cur().isOp(".") && isName(ahead())) {
        next();
        name += "." + next().text;
    }
    return name;
}

std::vector<std::string> Parser::nameList(const char* what) {
    std::vector<std::string> names;
    do names.push_back(expectName(what)); while (acceptOp(","));
    return names;
}

void Parser::enter() {
    if (++depth_ > kMaxNestingDepth) fail(tooDeep());
}

std::string Parser::tooDeep() {
    return "text nested too deeply (more than " + std::to_string(kMaxNestingDepth) + " levels)";
}

ExprPtr Parser::finish(ExprPtr e) {
    e->end = toks_[i_ > 0 ? i_ - 1 : 0].end;
    return measured(std::move(e));
}

namespace {

int heightOf(const Query* q) { return q ? q->height : 0; }
int heightOf(const Expr* e) { return e ? e->height : 0; }

int heightOf(const std::vector<OrderItem>& items) {
    int h = 0;
    for (const auto& o : items) h = std::max(h, heightOf(o.expr.get()));
    return h;
}

template <class T>
int heightOf(const std::vector<std::unique_ptr<T>>& items) {
    int h = 0;
    for (const auto& x : items) h = std::max(h, heightOf(x.get()));
    return h;
}

}  // namespace

ExprPtr Parser::measured(ExprPtr e) {
    int h = 0;
    forEachChild(
        *e, [&h](const Expr& child) { h = std::max(h, child.height); },
        [&h](const Query& sub) { h = std::max(h, sub.height); });
    e->height = h + 1;
    if (e->height > kMaxNestingDepth) throw TranslationError(tooDeep(), e->pos);
    return e;
}

QueryPtr Parser::measured(QueryPtr q) {
    int h = heightOf(q->orderBy);
    if (const CompoundQuery* c = q->compound()) h = std::max(h, heightOf(c->parts));
    if (const SelectBlock* b = q->block()) {
        h = std::max({h, heightOf(b->where.get()), heightOf(b->having.get()), heightOf(b->groupBy)});
        for (const auto& item : b->items) h = std::max(h, heightOf(item.expr.get()));
        for (const auto& f : b->from) h = std::max(h, heightOf(f.sub.get()));
    }
    q->height = h + 1;
    if (q->height > kMaxNestingDepth) throw TranslationError(tooDeep(), q->pos);
    return q;
}

std::vector<Stmt> parseOracle(std::vector<Token> tokens) { return Parser(std::move(tokens)).parseText(); }

}  // namespace sql::detail
